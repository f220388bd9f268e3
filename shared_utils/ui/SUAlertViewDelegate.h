#pragma once

#include <cstdint>
#include <optional>

class SUAlertView;

// Decides on and hears the buttons of a library-drawn alert; every call is optional. An alert
// whose delegate does not answer suAlertViewWillSelectButtonIndex stays open on every button.
class SUAlertViewDelegate {
public:
    virtual ~SUAlertViewDelegate() = default;
    virtual void suAlertViewDidSelectButtonIndex(SUAlertView&, std::int64_t) { }
    // true lets the alert act on the button; nullopt: the delegate does not answer.
    virtual std::optional<bool> suAlertViewWillSelectButtonIndex(SUAlertView&, std::int64_t) { return std::nullopt; }
};

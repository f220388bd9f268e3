#pragma once

#include <optional>
#include <string>

// Hears how a mail sent through SUEmailUtil ended.
class SUEmailDelegate {
public:
    virtual ~SUEmailDelegate() = default;
    // Success or not, with the error's text on failure, or the sent message's description after
    // a silent send.
    virtual void didSendEmailFinish(bool success, const std::optional<std::string>& result) = 0;
    // The navigation-bar class the composer should use; nullopt: no answer.
    virtual std::optional<std::string> emailNavigationBarClassName() { return std::nullopt; }
};

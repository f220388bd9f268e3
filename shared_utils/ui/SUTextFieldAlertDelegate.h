#pragma once

#include "platform/foundation/NSRange.h"
#include "shared_utils/ui/SUAlertViewDelegate.h"

#include <optional>
#include <string>

class SUTextFieldAlertView;

// Hears a text-input alert: its edits, the save with the typed text and the cancel; every call
// is optional. Pass it as the alert's delegate.
class SUTextFieldAlertDelegate : public SUAlertViewDelegate {
public:
    // Whether the save button (index 1) may be used with the text; nullopt: no answer.
    virtual std::optional<bool> suTextFieldAlertViewSaveButtonEnabledForChangeText(SUTextFieldAlertView&, const std::string&)
    {
        return std::nullopt;
    }
    // Whether the characters in the range (UTF-16 units) of the current text may become the
    // replacement; nullopt: no answer, the change is allowed.
    virtual std::optional<bool> suTextFieldAlertViewShouldChangeCharactersInRange(SUTextFieldAlertView&, NSRange,
        const std::string&, const std::string&)
    {
        return std::nullopt;
    }
    virtual void suTextFieldAlertViewDidSaveForText(SUTextFieldAlertView&, const std::string&) { }
    virtual void suTextFieldAlertViewDidCancelSaveForText(SUTextFieldAlertView&) { }
};

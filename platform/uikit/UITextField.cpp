/*
 * Implements a single-line editable text field. Beginning and ending editing first ask the
 * delegate, which is held weakly and locked on each use. Only then do they change the editing
 * flag, notify the delegate and send the matching control event. Keyboard edits all go through
 * replaceCharactersInRange, which counts in UTF-16 units, asks the delegate, stores the new text
 * through setText, and then sends the editing-changed event and the text-did-change notification.
 * Secure entry hides the text in both screenText and drawRect, with one mark per UTF-16 unit.
 */
#include "platform/uikit/UITextField.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/PrintableText.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UIGraphics.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kSecureBullet = "•";

}

void UITextField::setText(std::string text)
{
    text_ = std::move(text);
    setNeedsDisplay();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder)
{
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

bool UITextField::canBecomeFirstResponder() const
{
    return isEnabled();
}

bool UITextField::becomeFirstResponder()
{
    // A field that is already editing reports success without asking the delegate again or sending
    // the begin events twice.
    if (editing_)
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // Holds a strong reference so the field outlives delegate callbacks even if they drop every
    // other owner.
    auto self = sharedView();
    // A delegate that is unset or already released counts as approving.
    if (auto delegate = liveDelegate(); delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    // If the base responder refuses, editing stays off and no begin events go out, even though the
    // delegate approved.
    if (!UIControl::becomeFirstResponder())
        return false;
    editing_ = true;
    if (auto delegate = liveDelegate())
        delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder()
{
    // When not editing, there are no delegate questions and no end events; only the base responder
    // resigns.
    if (!editing_)
        return UIControl::resignFirstResponder();
    auto self = sharedView();
    if (auto delegate = liveDelegate(); delegate && !delegate->textFieldShouldEndEditing(*this))
        return false;
    // The base result is not checked: once the delegate agrees, editing ends.
    UIControl::resignFirstResponder();
    editing_ = false;
    if (auto delegate = liveDelegate())
        delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

bool UITextField::replaceCharactersInRange(NSRange range, const std::string& replacement)
{
    if (!isEnabled())
        return false;
    // Ranges count UTF-16 units, as the delegate's contract says; for example, "é" is one unit but
    // two UTF-8 bytes.
    std::u16string units = kovaline::toUtf16(text_);
    // A location equal to the length is allowed and inserts at the end; any location beyond it is
    // refused.
    if (range.location > units.size())
        return false;
    // The length is clamped before the delegate sees it; for example, a range of {1, 10} on "abc"
    // becomes {1, 2}.
    range.length = std::min(range.length, units.size() - range.location);
    if (auto delegate = liveDelegate(); delegate && !delegate->textField(*this, range, replacement))
        return false;
    units.replace(range.location, range.length, kovaline::toUtf16(replacement));
    auto self = sharedView();
    setText(kovaline::toUtf8(units));
    sendActionsForControlEvents(UIControlEventEditingChanged);
    // The notification is posted after the control event, with the field as its object.
    NSNotificationCenter::defaultCenter()->postNotificationName(UITextFieldTextDidChangeNotification, self);
    return true;
}

bool UITextField::insertText(const std::string& text)
{
    // Appends by replacing an empty range at the end; for "ab", typing "c" asks the delegate about
    // range {2, 0}.
    return replaceCharactersInRange(NSMakeRange(kovaline::utf16Length(text_), 0), text);
}

void UITextField::pressReturn()
{
    // While the return key is disabled by an empty field, neither the delegate nor any target
    // hears of the press.
    if (enablesReturnKeyAutomatically_ && text_.empty())
        return;
    auto self = sharedView();
    // The delegate's answer is ignored; the did-end-on-exit event is sent either way.
    if (auto delegate = liveDelegate())
        delegate->textFieldShouldReturn(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

void UITextField::touchUp(bool inside)
{
    UIControl::touchUp(inside);
    if (inside)
        becomeFirstResponder();
}

UIView::ScreenText UITextField::screenText() const
{
    // One '*' per UTF-16 unit, so the reading shows the length but not the characters.
    std::string shown = isSecureTextEntry() ? std::string(kovaline::utf16Length(text()), '*') : text();
    std::string line = "text field " + kovaline::quotedText(shown);
    if (placeholder())
        line += " placeholder " + kovaline::quotedText(*placeholder());
    if (!isEnabled())
        line += " disabled";
    return { line, false };
}

std::optional<std::string> UITextField::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    // Without an explicit label, the placeholder is read out, or nothing if there is none.
    return placeholder_;
}

void UITextField::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    // The placeholder is drawn only while the text is empty, in gray and in the field's font.
    if (text_.empty()) {
        if (placeholder_)
            context->drawText(*placeholder_, rect, font_, UIColor::grayColor());
        return;
    }
    std::string shown;
    if (secureTextEntry_) {
        // One bullet per UTF-16 unit, so a character outside the Basic Multilingual Plane shows as
        // two bullets.
        for (size_t i = 0; i < kovaline::utf16Length(text_); ++i)
            shown += kSecureBullet;
    } else {
        shown = text_;
    }
    context->drawText(shown, rect, font_, textColor_);
}

bool UITextField::canPerformAction(const std::string& action) const
{
    // Built once on first use; any other action name returns false.
    static const std::set<std::string> kEditActions { "cut:", "copy:", "paste:", "select:", "selectAll:", "delete:" };
    return kEditActions.contains(action);
}

/*
 * Runs a text-input alert. setDelegate routes button decisions to the alert itself, and show
 * builds the input before the alert appears. Each layout pass focuses the input, refreshes the
 * counter and starts a single text-change observation. While text is typed, textField refuses
 * edits that would grow the text past the limit, textDidChange trims text that is already too
 * long, and verifyName asks the caller about the save button. The limit, the input and the warning
 * label are shared by all these steps.
 */
#include "shared_utils/ui/SUTextFieldAlertView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::int64_t kCentred = 1;
constexpr unsigned kEditingEvents = UIControlEventEditingDidBegin | UIControlEventEditingChanged | UIControlEventEditingDidEnd
    | UIControlEventEditingDidEndOnExit;
constexpr CGFloat kWarningFontSize = 16;

CGRect inputFrame() { return CGRectMake(16, 75, 252, 31); }
CGRect warningFrame() { return CGRectMake(14, 45, 256, 20); }

std::int64_t utf8Length(const std::string& text)
{
    return SUStringUtils::lengthOfFormated(text);
}

std::int64_t characterLength(const std::string& text)
{
    return static_cast<std::int64_t>(kovaline::utf16Length(text));
}

}

SUTextFieldAlertView::~SUTextFieldAlertView()
{
    // This drops every observation registered for this object, including the one made by
    // observeTextChanges.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void SUTextFieldAlertView::initialize()
{
    SUAlertView::initialize();
    setTextAlignment(kCentred);
}

void SUTextFieldAlertView::setDelegate(const std::shared_ptr<SUAlertViewDelegate>& delegate)
{
    // A null delegate clears only the base delegate; textFieldAlertDelegate_ keeps its last value.
    if (!delegate) {
        SUAlertView::setDelegate(nullptr);
        return;
    }
    // A delegate that is not an SUTextFieldAlertDelegate leaves the weak pointer empty, so no text
    // reports are sent.
    textFieldAlertDelegate_ = std::dynamic_pointer_cast<SUTextFieldAlertDelegate>(delegate);
    // The alert is its own base delegate, so the button rules in suAlertViewWillSelectButtonIndex
    // and suAlertViewDidSelectButtonIndex run here.
    SUAlertView::setDelegate(sharedAs<SUTextFieldAlertView>());
}

void SUTextFieldAlertView::setMessage(const std::string& message)
{
    message_ = message;
    setDescribeItems({ message });
}

void SUTextFieldAlertView::show()
{
    // This records whether a message or description was given before showing. Without one, an
    // empty message is set as the single description item.
    defaultHadMessage_ = message_ || !describeItems().empty();
    if (!defaultHadMessage_)
        setMessage("");
    // The input must exist before the alert is shown so that it sits in the custom view.
    inputTextField();
    SUAlertView::show();
}

std::shared_ptr<UITextField> SUTextFieldAlertView::inputTextField()
{
    // The input is made once; later calls return the same field.
    if (textField_)
        return textField_;
    auto self = sharedAs<SUTextFieldAlertView>();
    textField_ = UIView::create<UITextField>(inputFrame());
    textField_->setBackgroundColor(UIColor::whiteColor());
    textField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
    textField_->addTarget(self, &SUTextFieldAlertView::verifyName, kEditingEvents);
    textField_->setEnablesReturnKeyAutomatically(doActionDidReturnBtn_);
    setCustomView(textField_);
    // This applies a default text that was given before the input existed, cut to the limit.
    setDefaultText(defaultText_);
    return textField_;
}

void SUTextFieldAlertView::layoutSubviews()
{
    SUAlertView::layoutSubviews();
    if (!textField_)
        return;
    textField_->becomeFirstResponder();
    showLeftCount(lengthLimit_ - characterLength(textField_->text()));
    observeTextChanges();
}

void SUTextFieldAlertView::observeTextChanges()
{
    // The flag keeps repeated layout passes from adding more observers.
    if (observingTextChanges_)
        return;
    observingTextChanges_ = true;
    // The closure captures the alert weakly, so the notification center does not keep it alive.
    std::weak_ptr<SUTextFieldAlertView> weakSelf = sharedAs<SUTextFieldAlertView>();
    NSNotificationCenter::defaultCenter()->addObserver(shared_from_this(), UITextFieldTextDidChangeNotification,
        [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->textDidChange();
        });
}

void SUTextFieldAlertView::setDefaultText(const std::optional<std::string>& text)
{
    defaultText_ = text;
    if (!textField_)
        return;
    std::string shown = text.value_or("");
    // Example: with a limit of 10 and a default counting 14, the text is cut to 10. If the cut
    // returns nothing, the input is left empty.
    if (lengthLimit_ > 0 && utf8Length(shown) > lengthLimit_)
        shown = SUStringUtils::subFormatedstring(shown, lengthLimit_).value_or("");
    textField_->setText(shown);
    contentViewEditChange(*textField_);
}

void SUTextFieldAlertView::contentViewEditChange(UITextField& field)
{
    if (lengthLimit_ > 0)
        showLeftCount(lengthLimit_ - utf8Length(field.text()));
}

void SUTextFieldAlertView::setLengthLimit(std::int32_t limit)
{
    // A negative limit becomes 0, which means no limit. The default text is then reapplied under
    // the new limit.
    lengthLimit_ = std::max(limit, 0);
    setDefaultText(defaultText_);
    if (warningLabel_)
        warningLabel_->setHidden(lengthLimit_ == 0);
}

void SUTextFieldAlertView::setDoActionDidReturnBtn(bool act)
{
    if (act == doActionDidReturnBtn_)
        return;
    doActionDidReturnBtn_ = act;
    if (textField_)
        textField_->setEnablesReturnKeyAutomatically(act);
}

void SUTextFieldAlertView::showLeftCount(std::int64_t count)
{
    // Example: with a limit of 10 and a count of −3, the label shows "(0 left)". Nothing is shown
    // when there is no limit.
    if (lengthLimit_ > 0)
        setWarningText(fmt::format("({} left)", std::max<std::int64_t>(count, 0)));
}

std::shared_ptr<UILabel> SUTextFieldAlertView::warningLabel()
{
    if (!warningLabel_) {
        warningLabel_ = UIView::create<UILabel>(warningFrame());
        warningLabel_->setBackgroundColor(UIColor::clearColor());
        warningLabel_->setTextColor(UIColor::redColor());
        warningLabel_->setFont(UIFont::boldSystemFontOfSize(kWarningFontSize));
    }
    return warningLabel_;
}

void SUTextFieldAlertView::setWarningText(const std::optional<std::string>& text)
{
    // Setting the same text does no work. Nullopt removes and drops the label, so the next text
    // builds a new one.
    if (text == warningText_)
        return;
    warningText_ = text;
    if (!text) {
        if (warningLabel_)
            warningLabel_->removeFromSuperview();
        warningLabel_.reset();
        return;
    }
    auto line = warningLabel();
    line->setText(text);
    addSubview(line);
    line->setHidden(lengthLimit_ == 0);
}

void SUTextFieldAlertView::textDidChange()
{
    if (!textField_)
        return;
    const std::string text = textField_->text();
    // Example: with a limit of 5, a pasted text of 7 UTF-16 units sets the counter to 0 and keeps
    // only the first 5 units.
    if (lengthLimit_ > 0 && characterLength(text) > lengthLimit_) {
        showLeftCount(0);
        textField_->setText(kovaline::utf16Substring(text, NSMakeRange(0, static_cast<std::size_t>(lengthLimit_))));
        return;
    }
    showLeftCount(lengthLimit_ - characterLength(text));
}

void SUTextFieldAlertView::verifyName(UIControl&)
{
    auto delegate = textFieldAlertDelegate_.lock();
    if (!delegate || !textField_)
        return;
    auto enabled = delegate->suTextFieldAlertViewSaveButtonEnabledForChangeText(*this, textField_->text());
    // A nullopt answer, or a missing button 1, leaves the save button as it was.
    if (enabled && buttonArray().size() > static_cast<std::size_t>(kSaveButton))
        buttonArray()[kSaveButton]->setEnabled(*enabled);
}

bool SUTextFieldAlertView::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    const std::string before = field.text();
    std::u16string units = kovaline::toUtf16(before);
    // The text after the edit is built in UTF-16 units, with the location clamped to the text's
    // length.
    units.replace(std::min(range.location, units.size()), range.length, kovaline::toUtf16(replacement));
    const std::int64_t bytesBefore = utf8Length(before);
    const std::int64_t bytesAfter = utf8Length(kovaline::toUtf8(units));
    // Only an edit that grows the text past the limit is refused; shortening edits always go on to
    // the delegate. Example: with a limit of 10, 9 before and 11 after, the edit is refused and
    // the counter shows "(1 left)".
    if (bytesAfter > bytesBefore && lengthLimit_ > 0 && bytesAfter > lengthLimit_) {
        showLeftCount(lengthLimit_ - bytesBefore);
        return false;
    }
    if (auto delegate = textFieldAlertDelegate_.lock()) {
        if (auto answer = delegate->suTextFieldAlertViewShouldChangeCharactersInRange(*this, range, before, replacement))
            return *answer;
    }
    return true;
}

bool SUTextFieldAlertView::textFieldShouldReturn(UITextField& field)
{
    // The keyboard is always dismissed, and return is always accepted.
    field.resignFirstResponder();
    if (doActionDidReturnBtn_)
        dismissWithClickedButtonIndex(kSaveButton, true);
    return true;
}

std::optional<bool> SUTextFieldAlertView::suAlertViewWillSelectButtonIndex(SUAlertView&, std::int64_t index)
{
    // When isNotNull_ is set, save is refused while the text is empty and the warning line is
    // shown. Every other button passes.
    if (index == kSaveButton && isNotNull_ && text().empty()) {
        if (warningLabel_)
            warningLabel_->setHidden(false);
        return false;
    }
    return true;
}

void SUTextFieldAlertView::suAlertViewDidSelectButtonIndex(SUAlertView&, std::int64_t index)
{
    auto delegate = textFieldAlertDelegate_.lock();
    if (!delegate)
        return;
    // Any index other than 1 counts as cancel.
    if (index == kSaveButton)
        delegate->suTextFieldAlertViewDidSaveForText(*this, text());
    else
        delegate->suTextFieldAlertViewDidCancelSaveForText(*this);
}

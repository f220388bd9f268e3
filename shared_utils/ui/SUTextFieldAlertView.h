#pragma once

#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUAlertView.h"
#include "shared_utils/ui/SUTextFieldAlertDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A library-drawn alert with a one-line text input, a length limit shown as a "(n left)"
// counter, and save (button 1) and cancel (any other button) reports. The caller's
// SUTextFieldAlertDelegate, given as the alert's delegate, hears them; the alert decides on
// its own buttons.
//
//   auto alert = std::make_shared<SUTextFieldAlertView>();
//   alert->initWithTitle("修改昵称", form, { "取消", "保存" });
//   alert->setLengthLimit(10);
//   alert->show();
class SUTextFieldAlertView : public SUAlertView, public SUAlertViewDelegate, public UITextFieldDelegate {
public:
    ~SUTextFieldAlertView() override;

    // The preparation, then centred texts.
    void initialize() override;
    // The caller's delegate becomes the text-field alert's delegate and the alert decides on its
    // buttons itself; none clears only that decision.
    void setDelegate(const std::shared_ptr<SUAlertViewDelegate>& delegate) override;
    std::shared_ptr<SUTextFieldAlertDelegate> textFieldAlertDelegate() const { return textFieldAlertDelegate_.lock(); }
    void setTextFieldAlertDelegate(const std::shared_ptr<SUTextFieldAlertDelegate>& delegate) { textFieldAlertDelegate_ = delegate; }

    // The one description line.
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(const std::string& message);
    // Makes the input, then shows the alert.
    void show() override;
    // The input, made on first use below the title.
    std::shared_ptr<UITextField> inputTextField();
    std::string text() const { return textField_ ? textField_->text() : std::string(); }

    // Put into the input, cut to the limit's UTF-8 bytes.
    const std::optional<std::string>& defaultText() const { return defaultText_; }
    void setDefaultText(const std::optional<std::string>& text);
    // 0: no limit.
    std::int32_t lengthLimit() const { return lengthLimit_; }
    void setLengthLimit(std::int32_t limit);
    const std::optional<std::string>& warningText() const { return warningText_; }
    void setWarningText(const std::optional<std::string>& text);
    // The return key acts as the save button.
    bool doActionDidReturnBtn() const { return doActionDidReturnBtn_; }
    void setDoActionDidReturnBtn(bool act);
    // The save button is refused while the input is empty.
    bool isNotNull() const { return isNotNull_; }
    void setIsNotNull(bool notNull) { isNotNull_ = notNull; }
    bool defaultHadMessage() const { return defaultHadMessage_; }

    // The counter: "(n left)", never below 0, only with a limit.
    void showLeftCount(std::int64_t count);
    // The red counter or warning line, made when absent.
    std::shared_ptr<UILabel> warningLabel();
    // Re-counts after a default text.
    void contentViewEditChange(UITextField& field);
    // The after-change rule: a text longer than the limit (in characters) is cut.
    void textDidChange();
    // Each editing event asks the caller whether the save button may be used.
    void verifyName(UIControl& field);

    // Its own button rules and its input's delegate.
    std::optional<bool> suAlertViewWillSelectButtonIndex(SUAlertView& alert, std::int64_t index) override;
    void suAlertViewDidSelectButtonIndex(SUAlertView& alert, std::int64_t index) override;
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

    void layoutSubviews() override;

private:
    static constexpr std::int64_t kSaveButton = 1;

    void observeTextChanges();

    std::shared_ptr<UITextField> textField_;
    bool defaultHadMessage_ = false;
    std::shared_ptr<UILabel> warningLabel_;
    bool doActionDidReturnBtn_ = false;
    bool isNotNull_ = false;
    std::int32_t lengthLimit_ = 0;
    std::weak_ptr<SUTextFieldAlertDelegate> textFieldAlertDelegate_;
    std::optional<std::string> defaultText_;
    std::optional<std::string> warningText_;
    std::optional<std::string> message_;
    bool observingTextChanges_ = false;
};

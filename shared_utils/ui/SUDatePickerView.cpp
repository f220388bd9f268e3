/*
 * Builds the date panel: three 100-point buttons across the top and a zh_CN date picker below, all
 * wired to this view's handlers. When past dates are refused, each wheel change enables or
 * disables the done button, and the done button checks again, showing an alert instead of
 * reporting. Each button reaches the weakly held delegate only while it still exists.
 */
#include "shared_utils/ui/SUDatePickerView.h"

#include "platform/uikit/UIAlertView.h"

namespace {

constexpr CGFloat kDateButtonWidth = 100;
constexpr CGFloat kDateButtonHeight = 70;
constexpr CGFloat kPickerTop = 120;
constexpr CGFloat kButtonFontSize = 22;
constexpr const char* kDateCancelTitle = "取消";
constexpr const char* kDateClearTitle = "清除选择";
constexpr const char* kDateDoneTitle = "确定";
constexpr const char* kPickerLocale = "zh_CN";
constexpr const char* kWarningTitle = "警告";
constexpr const char* kTooEarlyMessage = "所选时间必须晚于当前时间！";
constexpr const char* kWarningButton = "好的";

}

void SUDatePickerView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    const CGFloat width = frame.size.width;
    btnCancel_ = makeButton(CGRectMake(0, 0, kDateButtonWidth, kDateButtonHeight), kDateCancelTitle, &SUDatePickerView::onCancelClicked);
    // The clear button is centred and the done button right-aligned: with a 320-point width they
    // start at (320 − 100) / 2 = 110 and 220.
    btnClear_ = makeButton(CGRectMake((width - kDateButtonWidth) / 2, 0, kDateButtonWidth, kDateButtonHeight), kDateClearTitle, &SUDatePickerView::onClearClicked);
    btnDone_ = makeButton(CGRectMake(width - kDateButtonWidth, 0, kDateButtonWidth, kDateButtonHeight), kDateDoneTitle, &SUDatePickerView::onDoneClicked);
    // The picker starts 120 points down, below the 70-point buttons, and takes the remaining
    // height; a 268-point panel leaves it 148 points.
    datePicker_ = UIView::create<UIDatePicker>(CGRectMake(0, kPickerTop, width, frame.size.height - kPickerTop));
    datePicker_->setLocale(NSLocale::localeWithLocaleIdentifier(kPickerLocale));
    datePicker_->addTarget(sharedAs<SUDatePickerView>(), &SUDatePickerView::dateChange,
        UIControlEventValueChanged);
    addSubview(datePicker_);
}

std::shared_ptr<UIButton> SUDatePickerView::makeButton(const CGRect& frame, const char* title,
    void (SUDatePickerView::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    changeButton(*button);
    button->addTarget(sharedAs<SUDatePickerView>(), action, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

void SUDatePickerView::changeButton(UIButton& button)
{
    button.titleLabel()->setFont(UIFont::boldSystemFontOfSize(kButtonFontSize));
    // Components are fractions of 255: normal titles are orange (255, 121, 0), while pressed and
    // selected titles share the lighter (255, 193, 129).
    button.setTitleColor(UIColor::colorWithRed(255.0 / 255, 121.0 / 255, 0, 1), UIControlStateNormal);
    const UIColor pressed = UIColor::colorWithRed(255.0 / 255, 193.0 / 255, 129.0 / 255, 1);
    button.setTitleColor(pressed, UIControlStateHighlighted);
    button.setTitleColor(pressed, UIControlStateSelected);
}

void SUDatePickerView::setDatePickerMode(UIDatePickerMode mode)
{
    datePicker_->setDatePickerMode(mode);
}

void SUDatePickerView::setSelectedDate(const std::optional<NSDate>& date)
{
    // An empty optional leaves the wheels on whatever date they already show.
    if (date)
        datePicker_->setDate(*date);
}

bool SUDatePickerView::isPickedDateTooEarly() const
{
    // Compares against the current moment on each call, so a date that was acceptable can become
    // too early while the panel stays open.
    return isTheDateMustAfterNow_ && datePicker_->date() < NSDate::date();
}

void SUDatePickerView::dateChange(UIControl&)
{
    btnDone_->setEnabled(!isPickedDateTooEarly());
}

void SUDatePickerView::onDoneClicked(UIControl&)
{
    // Checked again because time may have passed since the last wheel change; the alert replaces
    // the delegate call, and the panel stays.
    if (isPickedDateTooEarly()) {
        UIAlertView::create(kWarningTitle, kTooEarlyMessage, {}, kWarningButton)->show();
        return;
    }
    if (auto delegate = delegate_.lock())
        delegate->datePickerDidSelectDate(datePicker_->date());
}

void SUDatePickerView::onCancelClicked(UIControl&)
{
    if (auto delegate = delegate_.lock())
        delegate->datePickerDidCancel();
}

void SUDatePickerView::onClearClicked(UIControl&)
{
    if (auto delegate = delegate_.lock())
        delegate->datePickerDidClear();
}

#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUDatePickerViewDelegate.h"

#include <memory>
#include <optional>

// A panel for picking a date: "取消", "清除选择" and "确定" above a zh_CN date picker. It can
// refuse dates earlier than now. It never removes itself; its delegate does.
//
//   auto panel = UIView::create<SUDatePickerView>(CGRectMake(0, 300, 320, 268));
//   panel->setDelegate(form);
//   panel->setIsTheDateMustAfterNow(true);
class SUDatePickerView : public UIView {
public:
    void initWithFrame(const CGRect& frame) override;

    void setDatePickerMode(UIDatePickerMode mode);
    // The date the wheels show; nothing for no date.
    void setSelectedDate(const std::optional<NSDate>& date);
    // The panel's button look: bold 22-point orange titles, lighter when pressed or selected.
    static void changeButton(UIButton& button);

    std::shared_ptr<SUDatePickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUDatePickerViewDelegate>& delegate) { delegate_ = delegate; }
    bool isTheDateMustAfterNow() const { return isTheDateMustAfterNow_; }
    void setIsTheDateMustAfterNow(bool must) { isTheDateMustAfterNow_ = must; }

    const std::shared_ptr<UIButton>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<UIButton>& btnClear() const { return btnClear_; }
    const std::shared_ptr<UIButton>& btnDone() const { return btnDone_; }
    const std::shared_ptr<UIDatePicker>& datePicker() const { return datePicker_; }

    // The controls' actions: the wheels' value change and the three buttons.
    void dateChange(UIControl& picker);
    void onDoneClicked(UIControl& button);
    void onCancelClicked(UIControl& button);
    void onClearClicked(UIControl& button);

private:
    std::shared_ptr<UIButton> makeButton(const CGRect& frame, const char* title, void (SUDatePickerView::*action)(UIControl&));
    bool isPickedDateTooEarly() const;

    std::shared_ptr<UIButton> btnCancel_;
    std::shared_ptr<UIButton> btnClear_;
    std::shared_ptr<UIButton> btnDone_;
    std::shared_ptr<UIDatePicker> datePicker_;
    bool isTheDateMustAfterNow_ = false;
    std::weak_ptr<SUDatePickerViewDelegate> delegate_;
};

#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "shared_utils/ui/SUTablePickerViewDelegate.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A panel listing items in one section with a check mark on the chosen one. Type 0 reports a
// tapped row at once; type 1 has "取消", "清除选择" and "确定" above the list and reports the
// last tapped row on "确定". Each row shows its item's description text.
//
//   auto panel = UIView::create<SUTablePickerView>(CGRectMake(0, 200, 320, 368));
//   panel->setViewType(1);
//   panel->setTitle("选择流量类型");
//   panel->setData({ "本地流量", "国内流量" });
class SUTablePickerView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
public:
    void initWithFrame(const CGRect& frame) override;

    std::int32_t viewType() const { return viewType_; }
    void setViewType(std::int32_t type);
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::vector<nlohmann::json>& data() const { return data_; }
    void setData(std::vector<nlohmann::json> data);
    std::int64_t selIndex() const { return selIndex_; }
    void setSelectedIndex(std::int32_t index);
    void setClearButtonTitle(const std::optional<std::string>& title);

    std::shared_ptr<SUTablePickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUTablePickerViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<UITableView>& dataView() const { return dataView_; }
    const std::shared_ptr<UIButton>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<UIButton>& btnClear() const { return btnClear_; }
    const std::shared_ptr<UIButton>& btnDone() const { return btnDone_; }

    // The buttons' actions.
    void onDoneClicked(UIControl& button);
    void onCancelClicked(UIControl& button);
    void onClearClicked(UIControl& button);

    // The list's data source and delegate.
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // What a row shows of an item: a text as it is, numbers in their decimal form.
    static std::string descriptionOf(const nlohmann::json& item);

private:
    std::shared_ptr<UIButton> makeButton(const CGRect& frame, const char* title, void (SUTablePickerView::*action)(UIControl&));
    void removeButtons();
    void reportDone();

    std::shared_ptr<UITableView> dataView_;
    std::shared_ptr<UIButton> btnCancel_;
    std::shared_ptr<UIButton> btnClear_;
    std::shared_ptr<UIButton> btnDone_;
    std::int64_t selIndex_ = -1;
    std::int32_t viewType_ = 0;
    std::weak_ptr<SUTablePickerViewDelegate> delegate_;
    std::optional<std::string> title_;
    std::vector<nlohmann::json> data_;
};

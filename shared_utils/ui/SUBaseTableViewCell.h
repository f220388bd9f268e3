#pragma once

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"

#include <memory>
#include <optional>
#include <string>

// The base of the application's table cells: a one-time set-up hook (onUiInit), run at
// creation in code or, for a cell from a nib, at its first layout.
class SUBaseTableViewCell : public UITableViewCell {
public:
    // The cell from the nib named after class T, with the reuse identifier.
    template <class T>
    static std::shared_ptr<T> initFromNibWithReuseIdentifier(const std::string& reuseIdentifier)
    {
        auto cell = SUViewCategory::initFromNib<T>();
        if (cell)
            cell->setReuseIdentifier(reuseIdentifier);
        return cell;
    }

    void initWithStyle(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier) override;
    void setSelected(bool selected, bool animated) override;
    void awakeFromNib() override { }
    void layoutSubviews() override;
    void initBaseUi();
    virtual void onUiInit() { }
    // The table the cell is in: its superview or the superview's superview; nil otherwise.
    std::shared_ptr<UITableView> getContainerTableView() const;

    bool isLoaded() const { return isLoaded_; }

private:
    bool isLoaded_ = false;
};

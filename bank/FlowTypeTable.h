#pragma once

#include "core/model/SUTableTreeDataWrap.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableViewCell.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace kovaline {

// What the per-type tables of the bank detail and the usable data share: which row is a type's
// and which an entry's, the type of a group, and the button that opens or closes a type's row.
//
//     if (auto group = FlowTypeTable::groupAt(*dataWrap_, indexPath.row))
//         FlowTypeTable::connectExpandButton(*button, *dataWrap_, *group, screen, &Screen::onExpendClicked);
class FlowTypeTable {
public:
    static constexpr const char* kOpenedTitle = "收起详情 △";
    static constexpr const char* kClosedTitle = "查看详情 ▽";

    // The group whose row this is; none for an entry's row or a row outside the list.
    static std::optional<long> groupAt(const SUTableTreeDataWrap& wrap, long row);
    // The entry whose row this is, as the screen's kind; nullptr for a group's row.
    template <class Entry>
    static std::shared_ptr<Entry> entryAt(const SUTableTreeDataWrap& wrap, long row)
    {
        auto entry = wrap.objectAtIndex(row);
        const auto* found = entry ? std::get_if<SUTableTreeDataWrap::Row>(&*entry) : nullptr;
        return found ? std::dynamic_pointer_cast<Entry>(*found) : nullptr;
    }
    // The position of the group's flow type among the seven; none outside the groups.
    static std::optional<std::size_t> typePosition(const SUTableTreeDataWrap& wrap, long group);

    // Titles the button by whether the group is open and hangs the group's index on it; a tap
    // calls the owner's action once, however often the cell was shown before.
    template <class Owner>
    static void connectExpandButton(UIButton& button, const SUTableTreeDataWrap& wrap, long group,
        const std::shared_ptr<Owner>& owner, void (Owner::*action)(UIControl&))
    {
        prepareExpandButton(button, wrap, group, *owner);
        button.addTarget(owner, action, UIControlEventTouchUpInside);
    }
    // Opens or closes the group whose index the button carries; false when it carries none.
    static bool toggleGroup(const UIControl& button, SUTableTreeDataWrap& wrap);

    // The subview of the cell with the tag, as the prototype made it.
    template <class View>
    static std::shared_ptr<View> tagged(UITableViewCell& cell, long tag)
    {
        return std::dynamic_pointer_cast<View>(cell.viewWithTag(tag));
    }

private:
    static void prepareExpandButton(UIButton& button, const SUTableTreeDataWrap& wrap, long group, const NSObject& owner);
};

}

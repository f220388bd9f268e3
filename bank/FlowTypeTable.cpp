/*
 * Reads the bank wraps' mixed rows, where a long is a group's index and a Row is an entry, and
 * hangs a group's index on its expand button through the button's dump object, so toggleGroup can
 * flip that same group when the button is tapped.
 */
#include "bank/FlowTypeTable.h"

#include "shared_utils/foundation/NSObject+SUObjectCategory.h"

#include <any>

namespace kovaline {

std::optional<long> FlowTypeTable::groupAt(const SUTableTreeDataWrap& wrap, long row)
{
    auto entry = wrap.objectAtIndex(row);
    // get_if yields null for an entry's row, so only a group's row gives an index.
    const long* group = entry ? std::get_if<long>(&*entry) : nullptr;
    return group ? std::optional(*group) : std::nullopt;
}

std::optional<std::size_t> FlowTypeTable::typePosition(const SUTableTreeDataWrap& wrap, long group)
{
    const auto& types = wrap.types();
    if (group < 0 || static_cast<std::size_t>(group) >= types.size())
        return std::nullopt;
    return ZAVFlowType::indexInAllFlowTypes(types[static_cast<std::size_t>(group)]);
}

void FlowTypeTable::prepareExpandButton(UIButton& button, const SUTableTreeDataWrap& wrap, long group, const NSObject& owner)
{
    button.setTitle(wrap.datasAtIndexIsOpened(group) ? kOpenedTitle : kClosedTitle, UIControlStateNormal);
    SUObjectCategory::setDumpObject(button, group);
    // A reused cell keeps its old target; removing it before connectExpandButton adds one keeps
    // each tap to a single call.
    button.removeTarget(&owner, UIControlEventTouchUpInside);
}

bool FlowTypeTable::toggleGroup(const UIControl& button, SUTableTreeDataWrap& wrap)
{
    auto carried = SUObjectCategory::dumpObject(button);
    // A button carrying nothing, or a value of another kind, yields null here.
    const long* group = std::any_cast<long>(&carried);
    if (!group)
        return false;
    wrap.setDatasAtIndex(*group, !wrap.datasAtIndexIsOpened(*group));
    return true;
}

}

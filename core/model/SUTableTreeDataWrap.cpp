/*
 * Keeps the flattened table list in step with the groups: adding a group, opening one or closing
 * one rebuilds the whole list from the groups and the map of open groups.
 */
#include "core/model/SUTableTreeDataWrap.h"

void SUTableTreeDataWrap::addGroup(Rows rows)
{
    arrayDatas_.push_back(std::move(rows));
    resetArrayList();
}

bool SUTableTreeDataWrap::datasAtIndexIsOpened(long index) const
{
    return openedDatas_.contains(index);
}

void SUTableTreeDataWrap::setDatasAtIndex(long index, bool isOpen)
{
    if (index < 0 || index >= static_cast<long>(arrayDatas_.size()))
        return;
    if (isOpen)
        openedDatas_[index] = arrayDatas_[index];
    else
        openedDatas_.erase(index);
    resetArrayList();
}

std::optional<SUTableTreeDataWrap::Entry> SUTableTreeDataWrap::objectAtIndex(long index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    return realDatas_[index];
}

void SUTableTreeDataWrap::resetArrayList()
{
    realDatas_.clear();
    // With group 0 open with two rows and group 1 closed, the list is [0, row, row, 1], so count
    // is 4.
    for (long index = 0; index < static_cast<long>(arrayDatas_.size()); ++index) {
        realDatas_.emplace_back(index);
        const auto open = openedDatas_.find(index);
        if (open != openedDatas_.end())
            realDatas_.insert(realDatas_.end(), open->second.begin(), open->second.end());
    }
}

#include "redpacket/PacketLists.h"

#include "redpacket/DataGiftViewController.h"

namespace kovaline {

void PacketLists::attach(const std::shared_ptr<DataGiftViewController>& screen, const std::shared_ptr<UITableView>& table)
{
    screen_ = screen;
    table_ = table;
}

void PacketLists::willShowTab(long)
{
}

void PacketLists::didShowTab(long)
{
    if (auto table = table_.lock())
        table->reloadData();
}

void PacketLists::willAppear()
{
    if (auto table = table_.lock())
        table->reloadData();
}

long PacketLists::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return 0;
}

std::shared_ptr<UITableViewCell> PacketLists::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return nullptr;
}

}

/*
 * Builds the flow-records view. It holds the received/sent segments, the total's caption and
 * value, and a table whose cells carry four labels reached by tag. The controller gets its outlets
 * before its title and view.
 */
#include "resources/RecordScenes.h"

#include "bank/DataRecordViewController.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

using Records = DataRecordViewController;

constexpr CGFloat kRecordsTop = 80;

}

void RecordScenes::buildRecordsView(UIViewController& owner)
{
    auto& records = dynamic_cast<Records&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    Records::Outlets outlets;
    outlets.scDataType = segments(view, "scDataType", CGRectMake(20, 10, 280, 30), { "收到", "送出" }, Records::kReceived);
    // The screen starts on the received records; a change of segment sets the title of its own.
    outlets.lblDataLabel = label(view, "lblDataLabel", CGRectMake(20, 50, 140, 20), "总收到流量共计");
    outlets.lblData = outlet<UILabel>(view, "lblData", CGRectMake(160, 50, 140, 20));
    CGRect bounds = view->bounds();
    // The table fills the screen from y 80 down, below the segments and the total line.
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, kRecordsTop, bounds.size.width, bounds.size.height - kRecordsTop));
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerCellPrototype(Records::kCellIdentifier, [] {
        // Kind and time stack on the left (15 to 195), and amount and rest on the right (195 to
        // 305). The upper line is 18 high and the lower one 16.
        return prototypeCell(Records::kCellIdentifier, { { Records::kKindTag, UIView::create<UILabel>(CGRectMake(15, 4, 180, 18)) },
            { Records::kTimeTag, UIView::create<UILabel>(CGRectMake(15, 24, 180, 16)) },
            { Records::kRestTag, UIView::create<UILabel>(CGRectMake(195, 24, 110, 16)) },
            { Records::kAmountTag, UIView::create<UILabel>(CGRectMake(195, 4, 110, 18)) } });
    });
    outlets.tableView = table;
    records.setOutlets(std::move(outlets));
    records.setTitle(kRecordsTitle);
    records.setView(view);
}

}

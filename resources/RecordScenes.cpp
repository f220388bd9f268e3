#include "resources/RecordScenes.h"

#include "bank/DataRecordViewController.h"
#include "resources/ControllerScene.h"

#include <utility>

namespace kovaline {
namespace {

constexpr CGRect kSegmentsFrame { { 20, 10 }, { 280, 30 } };
constexpr CGRect kTotalTitleFrame { { 20, 50 }, { 140, 20 } };
constexpr CGRect kTotalFrame { { 160, 50 }, { 140, 20 } };
constexpr CGFloat kRecordsTop = 80;
constexpr CGRect kRecordKindFrame { { 15, 4 }, { 180, 18 } };
constexpr CGRect kRecordTimeFrame { { 15, 24 }, { 180, 16 } };
constexpr CGRect kRecordRestFrame { { 195, 24 }, { 110, 16 } };
constexpr CGRect kRecordAmountFrame { { 195, 4 }, { 110, 18 } };

std::shared_ptr<UITableViewCell> recordCell()
{
    auto cell = UITableViewCell::create(UITableViewCellStyle::Default, DataRecordViewController::kCellIdentifier);
    for (auto [tag, frame] : { std::pair { DataRecordViewController::kKindTag, kRecordKindFrame },
             std::pair { DataRecordViewController::kTimeTag, kRecordTimeFrame },
             std::pair { DataRecordViewController::kRestTag, kRecordRestFrame },
             std::pair { DataRecordViewController::kAmountTag, kRecordAmountFrame } }) {
        auto label = UIView::create<UILabel>(frame);
        label->setTag(tag);
        cell->contentView()->addSubview(label);
    }
    return cell;
}

}

void RecordScenes::buildRecordsView(UIViewController& owner)
{
    auto& records = dynamic_cast<DataRecordViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    DataRecordViewController::Outlets outlets;
    auto segments = UISegmentedControl::createWithItems({ "收到", "送出" });
    segments->setFrame(kSegmentsFrame);
    segments->setSelectedSegmentIndex(DataRecordViewController::kReceived);
    segments->setAccessibilityIdentifier("scDataType");
    view->addSubview(segments);
    outlets.scDataType = segments;
    auto totalTitle = addOutlet<UILabel>(view, "lblDataLabel", kTotalTitleFrame);
    // The screen starts on the received records; a change of segment sets the title of its own.
    totalTitle->setText("总收到流量共计");
    outlets.lblDataLabel = totalTitle;
    outlets.lblData = addOutlet<UILabel>(view, "lblData", kTotalFrame);
    CGRect bounds = view->bounds();
    auto table = addOutlet<UITableView>(view, "tableView", CGRectMake(0, kRecordsTop, bounds.size.width, bounds.size.height - kRecordsTop));
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerCellPrototype(DataRecordViewController::kCellIdentifier, recordCell);
    outlets.tableView = table;
    records.setOutlets(std::move(outlets));
    records.setTitle(kRecordsTitle);
    records.setView(view);
}

}

#include "resources/BankScenes.h"

#include "bank/BankNewViewController.h"
#include "bank/DataRecordViewController.h"
#include "platform/uikit/UIScreen.h"

namespace kovaline {
namespace {

constexpr CGRect kReceivedTitleFrame { { 20, 10 }, { 130, 18 } };
constexpr CGRect kReceivedFrame { { 20, 30 }, { 130, 40 } };
constexpr CGRect kGivenTitleFrame { { 170, 10 }, { 130, 18 } };
constexpr CGRect kGivenFrame { { 170, 30 }, { 130, 40 } };
constexpr CGRect kBdllTitleFrame { { 20, 90 }, { 130, 18 } };
constexpr CGRect kBdllFrame { { 20, 110 }, { 130, 44 } };
constexpr CGRect kGnllTitleFrame { { 170, 90 }, { 130, 18 } };
constexpr CGRect kGnllFrame { { 170, 110 }, { 130, 44 } };
constexpr CGRect kBdllValidFrame { { 20, 158 }, { 110, 18 } };
constexpr CGRect kBdllHelpFrame { { 130, 158 }, { 20, 18 } };
constexpr CGRect kGnllValidFrame { { 170, 158 }, { 110, 18 } };
constexpr CGRect kGnllHelpFrame { { 280, 158 }, { 20, 18 } };
constexpr CGRect kEndDayFrame { { 20, 190 }, { 280, 18 } };
constexpr CGRect kDrawFrame { { 20, 230 }, { 130, 40 } };
constexpr CGRect kSendFrame { { 170, 230 }, { 130, 40 } };
constexpr CGRect kRefreshFrame { { 20, 290 }, { 280, 40 } };
constexpr CGRect kSegmentsFrame { { 20, 10 }, { 280, 30 } };
constexpr CGRect kTotalTitleFrame { { 20, 50 }, { 140, 20 } };
constexpr CGRect kTotalFrame { { 160, 50 }, { 140, 20 } };
constexpr CGFloat kRecordsTop = 80;
constexpr CGRect kRecordKindFrame { { 15, 4 }, { 180, 18 } };
constexpr CGRect kRecordTimeFrame { { 15, 24 }, { 180, 16 } };
constexpr CGRect kRecordRestFrame { { 195, 24 }, { 110, 16 } };
constexpr CGRect kRecordAmountFrame { { 195, 4 }, { 110, 18 } };

template <class View>
std::shared_ptr<View> add(const std::shared_ptr<UIView>& parent, const std::string& identifier, const CGRect& frame)
{
    auto view = UIView::create<View>(frame);
    view->setAccessibilityIdentifier(identifier);
    parent->addSubview(view);
    return view;
}

void title(const std::shared_ptr<UIView>& parent, const CGRect& frame, const std::string& text)
{
    auto label = UIView::create<UILabel>(frame);
    label->setText(text);
    parent->addSubview(label);
}

std::shared_ptr<UIButton> button(const std::shared_ptr<UIView>& parent, const std::string& identifier, const CGRect& frame,
    const std::string& text)
{
    auto control = UIButton::buttonWithType(UIButtonType::Custom);
    control->setFrame(frame);
    control->setTitle(text, UIControlStateNormal);
    control->setAccessibilityIdentifier(identifier);
    parent->addSubview(control);
    return control;
}

// A control whose tap triggers the owner's segue, asking the owner first.
void connectSegue(const std::shared_ptr<UIButton>& control, const std::shared_ptr<UIViewController>& owner, const std::string& identifier)
{
    control->addTarget(owner, [identifier](NSObject& target, UIControl& sender) {
        static_cast<UIViewController&>(target).triggerSegueWithIdentifier(identifier, sender.shared_from_this());
    }, UIControlEventTouchUpInside);
}

// A rich-text amount that is also the control of an action, as the storyboard covers it with a button.
template <class Action>
std::shared_ptr<SURichTextView> tappableAmount(const std::shared_ptr<UIView>& parent, const std::string& identifier, const CGRect& frame,
    const std::shared_ptr<BankNewViewController>& owner, Action action)
{
    auto amount = add<SURichTextView>(parent, identifier, frame);
    auto cover = button(parent, identifier + "Button", frame, "");
    cover->addTarget(owner, action, UIControlEventTouchUpInside);
    return amount;
}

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

void BankScenes::buildRecordsView(UIViewController& owner)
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
    auto totalTitle = add<UILabel>(view, "lblDataLabel", kTotalTitleFrame);
    totalTitle->setText("流量共计");
    outlets.lblDataLabel = totalTitle;
    outlets.lblData = add<UILabel>(view, "lblData", kTotalFrame);
    CGRect bounds = view->bounds();
    auto table = add<UITableView>(view, "tableView", CGRectMake(0, kRecordsTop, bounds.size.width, bounds.size.height - kRecordsTop));
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerCellPrototype(DataRecordViewController::kCellIdentifier, recordCell);
    outlets.tableView = table;
    records.setOutlets(std::move(outlets));
    records.setTitle(kRecordsTitle);
    records.setView(view);
}

void BankScenes::buildBankView(UIViewController& owner)
{
    auto& bank = dynamic_cast<BankNewViewController&>(owner);
    auto self = std::static_pointer_cast<BankNewViewController>(bank.shared_from_this());
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    BankNewViewController::Outlets outlets;
    title(view, kReceivedTitleFrame, "累计获赠");
    outlets.rtTotalGetData = tappableAmount(view, "rtTotalGetData", kReceivedFrame, self, &BankNewViewController::onTotalGetClicked);
    title(view, kGivenTitleFrame, "累计赠送");
    outlets.rtTotalSendData = tappableAmount(view, "rtTotalSendData", kGivenFrame, self, &BankNewViewController::onTotalSendClicked);
    title(view, kBdllTitleFrame, "本地流量");
    outlets.rtBdll = add<SURichTextView>(view, "rtBdll", kBdllFrame);
    title(view, kGnllTitleFrame, "国内流量");
    outlets.rtGnll = add<SURichTextView>(view, "rtGnll", kGnllFrame);

    auto bdllValid = add<UILabel>(view, "lblBdllValid", kBdllValidFrame);
    outlets.lblBdllValid = bdllValid;
    outlets.widthBdllValid = NSLayoutConstraint::constraintWithItem(bdllValid, NSLayoutAttribute::Width, kBdllValidFrame.size.width);
    auto bdllHelp = button(view, "btnBdllValid", kBdllHelpFrame, "?");
    bdllHelp->addTarget(self, &BankNewViewController::onValidBdllClicked, UIControlEventTouchUpInside);
    outlets.btnBdllValid = bdllHelp;
    auto gnllValid = add<UILabel>(view, "lblGnllValid", kGnllValidFrame);
    outlets.lblGnllValid = gnllValid;
    outlets.widthGnllValid = NSLayoutConstraint::constraintWithItem(gnllValid, NSLayoutAttribute::Width, kGnllValidFrame.size.width);
    auto gnllHelp = button(view, "btnGnllValid", kGnllHelpFrame, "?");
    gnllHelp->addTarget(self, &BankNewViewController::onValidGnllClicked, UIControlEventTouchUpInside);
    outlets.btnGnllValid = gnllHelp;
    outlets.lblEndDay = add<UILabel>(view, "lblEndDay", kEndDayFrame);

    connectSegue(button(view, "btnDrawData", kDrawFrame, "取流量"), self, BankNewViewController::kDrawSegue);
    connectSegue(button(view, "btnSendData", kSendFrame, "送流量"), self, BankNewViewController::kSendSegue);
    button(view, "btnRefresh", kRefreshFrame, "刷新")->addTarget(self, &BankNewViewController::refreshButtonClicked, UIControlEventTouchUpInside);

    bank.setOutlets(std::move(outlets));
    bank.setTitle(kTitle);
    bank.setView(view);
}

}

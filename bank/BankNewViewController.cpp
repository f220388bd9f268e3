/*
 * Fills the bank summary from a ZAVFlowBank. getData fetches the bank and stores it both in the
 * shared context and on the screen. loadBankView then writes the four amounts, the expiry date and
 * the two giftable lines. Font sizes are decided once, in viewDidLoad, from whether the view is
 * exactly 320 points wide. The account-switch observer holds the screen weakly and is removed in
 * the destructor.
 */
#include "bank/BankNewViewController.h"

#include "account/AccountRules.h"
#include "account/LoginViewController.h"
#include "bank/DataRecordViewController.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlow.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <fmt/format.h>

namespace {

constexpr CGFloat kNarrowWidth = 320;
constexpr CGFloat kUnitFontSize = 14;
constexpr CGFloat kTotalNarrowSize = 22;
constexpr CGFloat kTotalSize = 32;
constexpr CGFloat kBalanceNarrowSize = 26;
constexpr CGFloat kBalanceSize = 36;
constexpr const char* kNoData = "无数据";
constexpr const char* kEndDayFormat = "到期时间：{}";
constexpr const char* kGiftableFormat = "可用于赠送{}";
constexpr const char* kGiftHelp = "1、他人赠送的流量暂时不可用于转赠\n2、红包获取的流量暂时不可用于转赠\n3、从上月剩余流量中结转而来的流量可用于转增";

// The amount as its number in the large font and its unit in 14 points.
void showAmount(const std::weak_ptr<SURichTextView>& weak, double kilobytes, CGFloat numberSize)
{
    // Outlets are weak; once the label is gone the amount is silently skipped.
    auto label = weak.lock();
    if (!label)
        return;
    ZAVFlow flow = ZAVFlow::getFlowWithKFlow(kilobytes);
    auto number = SUStringUtils::getDoubleStringWithoutMeaninglessZero(flow.flow());
    label->setFont(UIFont::systemFontOfSize(kUnitFontSize));
    label->setBoldFont(UIFont::systemFontOfSize(numberSize));
    label->setText(number + flow.unit());
    // Only the number is listed as bold text, so it alone takes numberSize while the unit keeps
    // the 14-point font.
    label->setBoldTextArray({ number });
}

void showGiftable(const std::weak_ptr<UILabel>& weakLabel, const std::weak_ptr<NSLayoutConstraint>& weakWidth, double kilobytes)
{
    auto label = weakLabel.lock();
    if (!label)
        return;
    label->setText(fmt::format(kGiftableFormat, ZAVFlow::getFlowWithKFlow(kilobytes).description()));
    // The label is first fitted to its new text; the width constraint then copies that fitted
    // width, so the layout follows the text length.
    label->sizeToFit();
    if (auto width = weakWidth.lock())
        width->setConstant(label->frame().size.width);
}

}

BankNewViewController::~BankNewViewController()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void BankNewViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // An exact comparison: only a view that is precisely 320 points wide gets the smaller fonts.
    isWidthLimit_ = view()->bounds().size.width == kNarrowWidth;
    std::weak_ptr<BankNewViewController> weakSelf = sharedAs<BankNewViewController>();
    // The closure captures only a weak pointer, so the notification center does not keep the
    // screen alive.
    NSNotificationCenter::defaultCenter()->addObserver(sharedAs<BankNewViewController>(), LoginViewController::kSwitchAccountNotification, [weakSelf](auto&) {
        if (auto screen = weakSelf.lock())
            screen->getData();
    });
    getData();
}

// A draw or a gift lowered the held bank while another screen was on top: show it as it is now.
void BankNewViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    // The bank is replaced only when the context holds one; otherwise the previous bank stays, and
    // loadBankView returns early if there was none.
    if (auto held = ZAVContext::sharedContext()->userBank())
        bank_ = held;
    loadBankView();
}

void BankNewViewController::getData()
{
    // The callback holds the screen strongly, keeping it alive until the response arrives.
    auto screen = sharedAs<BankNewViewController>();
    std::make_shared<ZAVApi>()->get_flowbank([screen](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVFlowBank> bank) {
        // A code below 1 counts as failure and shows the server message. A success code with no
        // bank shows the no-data text instead.
        if (code < 1) {
            kovaline::AccountRules::showOverTabs(message);
            return;
        }
        if (!bank) {
            kovaline::AccountRules::showOverTabs(kNoData);
            return;
        }
        // Stored in the context so that viewWillAppear here, and other screens, see the same bank.
        ZAVContext::sharedContext()->setUserBank(bank);
        screen->bank_ = bank;
        screen->loadBankView();
    });
}

void BankNewViewController::loadBankView()
{
    if (!bank_)
        return;
    CGFloat totalSize = isWidthLimit_ ? kTotalNarrowSize : kTotalSize;
    CGFloat balanceSize = isWidthLimit_ ? kBalanceNarrowSize : kBalanceSize;
    // given() fills the received total and giving() fills the sent total.
    showAmount(outlets_.rtTotalGetData, bank_->given(), totalSize);
    showAmount(outlets_.rtTotalSendData, bank_->giving(), totalSize);
    // Each balance adds the two totals of its kind, for example totalBdll plus totalBdhmll.
    showAmount(outlets_.rtBdll, bank_->totalBdll() + bank_->totalBdhmll(), balanceSize);
    showAmount(outlets_.rtGnll, bank_->totalGnll() + bank_->totalGnhmll(), balanceSize);
    if (auto endDay = outlets_.lblEndDay.lock()) {
        const auto& list = bank_->list();
        // The expiry is taken from the last entry of the list; an empty list passes 0 to the date
        // conversion.
        int64_t end = list.empty() ? 0 : list.back()->endTime();
        endDay->setText(fmt::format(kEndDayFormat, ZAVApiUtil::getDateFromApiDate(end)));
    }
    showGiftable(outlets_.lblBdllValid, outlets_.widthBdllValid, bank_->presentBdll());
    showGiftable(outlets_.lblGnllValid, outlets_.widthGnllValid, bank_->presentGnll());
}

void BankNewViewController::showGiftHelp()
{
    // Both giftable buttons open this same alert.
    SUAlertUtils::alert(kGiftHelp, std::nullopt);
}

void BankNewViewController::onValidBdllClicked(UIControl&)
{
    showGiftHelp();
}

void BankNewViewController::onValidGnllClicked(UIControl&)
{
    showGiftHelp();
}

void BankNewViewController::openRecords(int startType)
{
    // If the pushed controller is not a DataRecordViewController, the cast yields null and no
    // start type is set.
    auto records = std::dynamic_pointer_cast<DataRecordViewController>(
        ZAVPageFlow::sharedPageflow()->pushViewControllerWithName(kRecordsScene, navigationController(), storyboard(), true));
    if (records)
        records->setStartType(startType);
}

void BankNewViewController::onTotalGetClicked(UIControl&)
{
    openRecords(DataRecordViewController::kReceived);
}

void BankNewViewController::onTotalSendClicked(UIControl&)
{
    openRecords(DataRecordViewController::kSent);
}

void BankNewViewController::refreshButtonClicked(UIControl&)
{
    getData();
}

bool BankNewViewController::shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>&)
{
    return kovaline::SpendingSegues::allows(identifier);
}

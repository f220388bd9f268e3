/*
 * Runs the red-packet screen: tab switching between the make form and the PacketLists that serve
 * the received and sent tabs through one table. viewDidLoad wires the controls, lays out for the
 * screen height and resets the form. Sending passes through checkedMegabytes, which alerts on the
 * first failing check, then the trade-password popup. pwdVC turns its confirmation into one make
 * request. answered then records the spend, pushes the made-packet screen and resets the form, or
 * hands the failure to TradePasswordOwner. The count, megabytes, type and greeting are taken when
 * the request starts, so edits made while it is in flight change nothing sent or recorded.
 */
#include "redpacket/DataGiftViewController.h"

#include "account/AccountRules.h"
#include "account/PasswordViewController.h"
#include "account/TradePasswordOwner.h"
#include "bank/ChoiceSheet.h"
#include "bank/TypedAmount.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/JsonValue.h"
#include "core/model/RedPaperInfo.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVUiUtils.h"
#include "core/session/HeldBankSpend.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UINavigationController.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "redpacket/PacketLists.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using kovaline::AccountRules;
using kovaline::ChoiceSheet;
using kovaline::HeldBankSpend;
using kovaline::TradePasswordOwner;
using kovaline::TypedAmount;

// Texts of the form's alerts and labels. The Format ones take one argument through fmt::format.
constexpr const char* kCountKeyword = "红包个数";
constexpr const char* kAmountKeyword = "流量";
constexpr const char* kWrongAmountText = "填入流量不正确";
constexpr const char* kWrongCountText = "红包个数不正确，最多为100个";
constexpr const char* kNotEnoughFormat = "流量不足，最多只能送{}MB";
constexpr const char* kShareMinimumFormat = "流量最少应为{}MB";
constexpr const char* kLimitFormat = "共计可赠流量{}";
constexpr const char* kCostFormat = "支付流量{}MB";
constexpr const char* kOneShare = "1";
// The only characters a replacement typed into the amount field may contain; textField refuses any
// other.
constexpr const char* kAmountCharacters = "0.123456789\n";
// Most characters the amount and count fields may hold, enforced by AccountRules::allowsEdit.
constexpr size_t kAmountLength = 6;
constexpr size_t kCountLength = 3;
// At most 100 shares, and each share needs at least 10 MB: 3 shares need an amount of 30 or more.
constexpr int64_t kMostShares = 100;
constexpr int64_t kMegabytesPerShare = 10;
// Converts megabytes into the kilobytes that currentPresentData_ and the recorded spend use.
constexpr double kKilobytesPerMegabyte = 1024.0;
// Answer code on which the password popup is dismissed and the server's message is alerted.
constexpr int32_t kLimitReachedCode = -231;
// Layout is designed for a 480-point height; layOutForScreenHeight stretches it for taller
// screens.
constexpr CGFloat kDesignHeight = 480;
constexpr CGFloat kButtonRaiseShare = 6;
constexpr CGFloat kDesignInterval = 40;

// Empty text when the field no longer exists.
std::string textOf(const std::weak_ptr<UITextField>& field)
{
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

}

void DataGiftViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // Starts with bdll, the type onRPDataTypeChanged picks for selection 0, which resetRPUi
    // selects.
    redPapertype_ = ZAVFlowType::bdll();
    getCurrentMax(redPapertype_);
    layOutForScreenHeight();
    auto screen = sharedAs<DataGiftViewController>();
    lists_ = std::make_shared<kovaline::PacketLists>();
    if (auto segments = outlets_.scType.lock())
        segments->addTarget(screen, &DataGiftViewController::onDataTypechanged, UIControlEventValueChanged);
    if (auto count = outlets_.lblRedPaperCount.lock()) {
        count->setDelegate(screen);
        count->addTarget(screen, &DataGiftViewController::lblRedPaperCountDidChanged, UIControlEventEditingChanged);
    }
    if (auto amount = outlets_.lblData.lock()) {
        amount->setDelegate(screen);
        amount->addTarget(screen, &DataGiftViewController::dataSizeTextFieldDidChanged, UIControlEventEditingChanged);
    }
    if (auto table = outlets_.tableView.lock()) {
        table->setDataSource(lists_);
        table->setTableDelegate(lists_);
        lists_->attach(screen, table);
    }
    // dataType_ already starts at MakeTab, so setTabIndex would return early; the make form's
    // views are shown directly instead.
    if (startTabIndex_ != MakeTab) {
        setStartTabIndex(startTabIndex_);
    } else {
        if (auto table = outlets_.tableView.lock())
            table->setHidden(true);
        if (auto form = outlets_.viewRedPaper.lock())
            form->setHidden(false);
        if (auto background = outlets_.imgRpBg.lock())
            background->setHidden(false);
    }
    for (const auto& field : { outlets_.lblRedPaperCount.lock(), outlets_.lblData.lock() }) {
        if (field)
            ZAVUiUtils::updateTextFieldWithDone(*field);
    }
    // The radio handlers are attached only after this reset.
    resetRPUi();
    // Only now: the reset above must not run the change handlers.
    if (auto group = outlets_.radioRPType.lock())
        group->onSelectValueChangedTarget(screen, &DataGiftViewController::onRPTypeChanged);
    if (auto group = outlets_.radioDataType.lock())
        group->onSelectValueChangedTarget(screen, &DataGiftViewController::onRPDataTypeChanged);
    if (auto group = outlets_.radioSendType.lock())
        group->onSelectValueChangedTarget(screen, &DataGiftViewController::onRPSendTypeChanged);
}

// On a 568-point screen the bottom constraint rises by (568 - 480) / 6 ≈ 14.7 and the interval
// becomes 568 × 40 / 480 ≈ 47.3. Screens of 480 points or less keep both constants.
void DataGiftViewController::layOutForScreenHeight()
{
    CGFloat height = view()->bounds().size.height;
    if (height <= kDesignHeight)
        return;
    if (auto bottom = outlets_.btnButtom.lock())
        bottom->setConstant(bottom->constant() + (height - kDesignHeight) / kButtonRaiseShare);
    if (auto interval = outlets_.rpInterval.lock())
        interval->setConstant(height * kDesignInterval / kDesignHeight);
}

void DataGiftViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    if (lists_)
        lists_->willAppear();
}

void DataGiftViewController::setStartTabIndex(long index)
{
    startTabIndex_ = index;
    // Before the view loads, only the index is stored; viewDidLoad applies it.
    if (!isViewLoaded())
        return;
    if (auto segments = outlets_.scType.lock())
        segments->setSelectedSegmentIndex(index);
    setTabIndex(index);
}

void DataGiftViewController::setTabIndex(long index)
{
    if (index == dataType_)
        return;
    // willShowTab sees the old tab still in dataType_ and didShowTab sees the new one. Form views
    // and table swap visibility in between.
    lists_->willShowTab(index);
    dataType_ = index;
    bool form = index == MakeTab;
    if (auto container = outlets_.viewRedPaper.lock())
        container->setHidden(!form);
    if (auto background = outlets_.imgRpBg.lock())
        background->setHidden(!form);
    if (auto table = outlets_.tableView.lock())
        table->setHidden(form);
    lists_->didShowTab(index);
}

void DataGiftViewController::onDataTypechanged(UIControl& sender)
{
    // Senders that are not segmented controls are ignored.
    if (auto* segments = dynamic_cast<UISegmentedControl*>(&sender))
        setTabIndex(segments->selectedSegmentIndex());
}

void DataGiftViewController::resetRPUi()
{
    for (const auto& group : { outlets_.radioRPType.lock(), outlets_.radioDataType.lock(), outlets_.radioSendType.lock() }) {
        if (group)
            group->setSelectValue(0);
    }
    // Called directly so the count field matches kind 0 even on the first reset, before the radio
    // handlers are attached.
    onRPTypeChanged();
    if (auto amount = outlets_.lblData.lock())
        amount->setText("");
    if (auto button = outlets_.btnDetail.lock())
        button->setTitle(kGreetings.front(), UIControlStateNormal);
    // The cost label starts at 0 MB because the amount field was just cleared.
    showCost("0");
}

void DataGiftViewController::getCurrentMax(const std::shared_ptr<ZAVFlowType>& type)
{
    // Stored in kilobytes: checkedMegabytes compares it with megabytes × 1024.
    currentPresentData_ = ChoiceSheet::bankPresent(type);
    if (auto label = outlets_.lblLimit.lock())
        label->setText(fmt::format(kLimitFormat, ZAVApiUtil::getFlowStringWithKFlow(currentPresentData_)));
}

void DataGiftViewController::onRPTypeChanged()
{
    auto count = outlets_.lblRedPaperCount.lock();
    if (!count)
        return;
    bool oneShare = isOneShareKind();
    // A one-share packet fixes the count at 1 and locks the field. Other kinds clear it for
    // typing.
    count->setText(oneShare ? kOneShare : "");
    count->setEnabled(!oneShare);
}

bool DataGiftViewController::isOneShareKind() const
{
    auto group = outlets_.radioRPType.lock();
    return group && group->selectValue() == 0;
}

void DataGiftViewController::onRPDataTypeChanged()
{
    auto group = outlets_.radioDataType.lock();
    // Any nonzero selection picks gnll; selection 0 or a missing group picks bdll.
    redPapertype_ = group && group->selectValue() != 0 ? ZAVFlowType::gnll() : ZAVFlowType::bdll();
    getCurrentMax(redPapertype_);
}

void DataGiftViewController::onRPSendTypeChanged()
{
    if (auto group = outlets_.radioSendType.lock())
        selectedRedPaperType_ = static_cast<int32_t>(group->selectValue());
}

void DataGiftViewController::showCost(const std::string& amountText)
{
    if (auto label = outlets_.lblDataResult.lock())
        label->setText(fmt::format(kCostFormat, amountText));
}

bool DataGiftViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // The count field is limited only by length.
    if (&field == outlets_.lblRedPaperCount.lock().get())
        return AccountRules::allowsEdit(field, range, replacement, kCountLength);
    // Fields other than the two form fields accept every edit.
    if (&field != outlets_.lblData.lock().get())
        return true;
    if (!AccountRules::allowsEdit(field, range, replacement, kAmountLength))
        return false;
    if (replacement.find_first_not_of(kAmountCharacters) != std::string::npos)
        return false;
    // The range is applied to the text as UTF-16 units and clamped to it. For text "12", range {2,
    // 0} and replacement "5", the cost label shows 125 before the field itself changes.
    auto units = kovaline::toUtf16(field.text());
    auto location = std::min<size_t>(range.location, units.size());
    auto length = std::min<size_t>(range.length, units.size() - location);
    units.replace(location, length, kovaline::toUtf16(replacement));
    showCost(kovaline::toUtf8(units));
    return true;
}

void DataGiftViewController::lblRedPaperCountDidChanged(UIControl&)
{
    // Runs after the edit, stripping non-digits that the length check let through.
    if (auto count = outlets_.lblRedPaperCount.lock())
        AccountRules::filterDigits(*count);
}

void DataGiftViewController::dataSizeTextFieldDidChanged(UIControl&)
{
    if (auto amount = outlets_.lblData.lock())
        AccountRules::filterDigits(*amount);
}

void DataGiftViewController::textFieldDidEndEditing(UITextField& field)
{
    // Refreshes the cost from the amount's final text once editing ends.
    if (&field == outlets_.lblData.lock().get())
        showCost(field.text());
}

bool DataGiftViewController::textFieldShouldReturn(UITextField&)
{
    // Lets Return proceed with no further action.
    return true;
}

std::string DataGiftViewController::countText() const
{
    return textOf(outlets_.lblRedPaperCount);
}

std::string DataGiftViewController::amountText() const
{
    return textOf(outlets_.lblData);
}

std::string DataGiftViewController::greeting() const
{
    auto button = outlets_.btnDetail.lock();
    auto title = button ? button->titleForState(UIControlStateNormal) : std::nullopt;
    return title.value_or("");
}

void DataGiftViewController::onDescClicked(UIControl&)
{
    std::vector<std::string> greetings(kGreetings.begin(), kGreetings.end());
    // A greeting not in the list marks index 4, one past the last choice.
    long marked = std::find(greetings.begin(), greetings.end(), greeting()) - greetings.begin();
    ChoiceSheet::show(greetings, marked, sharedAs<DataGiftViewController>(), view(), kGreetingSheetTag);
}

void DataGiftViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index)
{
    // Answers from other sheets, and indexes outside the greeting list, change nothing.
    if (sheet.tag() != kGreetingSheetTag || index < 0 || index >= static_cast<long>(kGreetings.size()))
        return;
    if (auto button = outlets_.btnDetail.lock())
        button->setTitle(kGreetings[static_cast<size_t>(index)], UIControlStateNormal);
}

// Checks run in order: both fields filled, amount above 0, count 1 to 100, amount within the bank,
// 10 MB per share. With 51200 KB held, 60 MB (61440 KB) alerts 50 MB as the most. With 3 shares,
// 25 MB alerts a minimum of 30.
std::optional<int64_t> DataGiftViewController::checkedMegabytes()
{
    auto count = outlets_.lblRedPaperCount.lock();
    auto amount = outlets_.lblData.lock();
    if (!count || !amount || !SUAlertUtils::check({ count, amount }, { kCountKeyword, kAmountKeyword }))
        return std::nullopt;
    int64_t megabytes = TypedAmount::cutDecimal(amount->text());
    if (megabytes <= 0) {
        SUAlertUtils::alert(kWrongAmountText, std::string());
        return std::nullopt;
    }
    int64_t shares = kovaline::JsonValue::longLongOfText(count->text());
    if (shares < 1 || shares > kMostShares) {
        SUAlertUtils::alert(kWrongCountText, std::string());
        return std::nullopt;
    }
    if (static_cast<double>(megabytes) * kKilobytesPerMegabyte > currentPresentData_) {
        auto most = SUStringUtils::getDoubleStringWithoutMeaninglessZero(currentPresentData_ / kKilobytesPerMegabyte);
        SUAlertUtils::alert(fmt::format(kNotEnoughFormat, most), std::string());
        return std::nullopt;
    }
    if (megabytes < kMegabytesPerShare * shares) {
        SUAlertUtils::alert(fmt::format(kShareMinimumFormat, kMegabytesPerShare * shares), std::string());
        return std::nullopt;
    }
    return megabytes;
}

void DataGiftViewController::onSendRedpaperClicked(UIControl&)
{
    // Spending rules are checked before any field, so a refused user sees no form alerts.
    if (!TradePasswordOwner::allowsSpending())
        return;
    auto megabytes = checkedMegabytes();
    if (!megabytes)
        return;
    // Kept so pwdVC pays exactly the amount that passed the checks.
    checked_ = *megabytes;
    ZAVUiUtils::dismissKeyBoard();
    TradePasswordOwner::present(sharedAs<DataGiftViewController>(), sharedAs<DataGiftViewController>());
}

void DataGiftViewController::pwdVC(PasswordViewController& controller, const std::string& password)
{
    // A second confirmation while a request is in flight sends nothing.
    if (making_)
        return;
    making_ = true;
    auto screen = sharedAs<DataGiftViewController>();
    SUProcessView::showProcessViewToView(screen);
    // The count as typed; the megabytes as checked: what is paid is what the bank loses and what
    // the made-packet screen shows.
    auto count = countText();
    int64_t megabytes = checked_;
    auto type = redPapertype_;
    // Held weakly, so the answer does not keep the password popup alive.
    std::weak_ptr<PasswordViewController> popup = controller.sharedAs<PasswordViewController>();
    // The callback holds the screen strongly until the answer arrives. The HeldBankSpend is
    // created as the request starts and is used only on success.
    std::make_shared<ZAVApi>()->make_redpaper(password, count, std::to_string(megabytes), type->name(), greeting(),
        selectedRedPaperType_,
        [screen, popup, megabytes, count, type, spend = HeldBankSpend()](int32_t code, const std::optional<std::string>& message,
            const std::optional<std::string>& packetId) {
            screen->answered(code, message, packetId, popup, megabytes, count, type, spend);
        });
}

void DataGiftViewController::answered(int32_t code, const std::optional<std::string>& message,
    const std::optional<std::string>& packetId, const std::weak_ptr<PasswordViewController>& popup, int64_t megabytes,
    const std::string& count, const std::shared_ptr<ZAVFlowType>& type, const HeldBankSpend& spend)
{
    // Cleared first so any answer, success or failure, allows the next request.
    making_ = false;
    SUProcessView::hideProcessView(*this);
    // Codes of 1 or more succeed. The spend is recorded in kilobytes, for example 30 MB as 30720.
    if (code >= 1) {
        TradePasswordOwner::succeeded(*this);
        double kilobytes = static_cast<double>(megabytes) * kKilobytesPerMegabyte;
        spend.succeeded(kilobytes, type);
        showMade(packetId.value_or(""), count, kilobytes);
        resetRPUi();
        return;
    }
    // TradePasswordOwner gets the first chance at a failure; when it handles it, nothing else is
    // shown.
    if (TradePasswordOwner::answerRefusal(sharedAs<DataGiftViewController>(), code, popup))
        return;
    if (code == kLimitReachedCode) {
        TradePasswordOwner::dismiss(*this);
        SUAlertUtils::alert(message, std::nullopt);
        return;
    }
    // Any other failure shows the message over the tabs, then dismisses the password popup.
    AccountRules::showOverTabs(message);
    TradePasswordOwner::dismiss(*this);
}

void DataGiftViewController::showMade(const std::string& packetId, const std::string& count, double kilobytes)
{
    // Falls back to the page flow's main storyboard when this screen has none.
    auto board = storyboard() ? storyboard() : ZAVPageFlow::sharedPageflow()->mainStoryboard();
    auto navigation = navigationController();
    auto made = std::dynamic_pointer_cast<MadeRedPaperViewController>(
        board ? board->instantiateViewControllerWithIdentifier(kMadeScene) : nullptr);
    // Without the made-packet scene or a navigation controller, the success shows nothing more.
    if (!made || !navigation)
        return;
    made->setRpInfo(RedPaperInfo::RedPaperWithId(packetId, count, kilobytes));
    navigation->pushViewController(made, true);
}

void DataGiftViewController::pwdVCDidClickForgetPwd()
{
    TradePasswordOwner::forgotPassword(*this);
}

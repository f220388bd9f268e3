/*
 * Draws a flow type's bank amount. viewDidLoad takes the bank types the context holds, picks the
 * first and reads its maximum through ChoiceSheet::bankTotal, and the type sheet's answer changes
 * both. The take-all button sets isAllFlow_ and field edits clear it; that flag decides both the
 * maximum check and the number sent. Submit runs checkAmount and then the trade password popup,
 * whose answer pwdVC sends to the API. answered shows a refusal or a failure, or on success lowers
 * the held bank through HeldBankSpend and shows an alert whose tap pops the screen.
 */
#include "bank/DrawDataViewController.h"

#include "account/AccountRules.h"
#include "account/PasswordViewController.h"
#include "account/TradePasswordOwner.h"
#include "bank/ChoiceSheet.h"
#include "bank/TypedAmount.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "core/session/HeldBankSpend.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <fmt/format.h>

namespace {

using kovaline::AccountRules;
using kovaline::ChoiceSheet;
using kovaline::HeldBankSpend;
using kovaline::TradePasswordOwner;
using kovaline::TypedAmount;

constexpr const char* kMinimumText = "最少取出10MB";
constexpr const char* kOverMaximumText = "流量超过最大值";
constexpr const char* kDrawnFormat = "成功取出{}流量{}MB";
constexpr int32_t kLimitReachedCode = -231;
constexpr double kKilobytesPerMegabyte = 1024.0;

}

void DrawDataViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    dataWrap_ = ZAVContext::sharedContext()->bankDataWrap();
    // With no wrap or no types, type_ stays null and the maximum 0, and submit opens the sheet
    // instead of sending.
    if (dataWrap_ && !dataWrap_->types().empty())
        type_ = dataWrap_->types().front();
    if (auto button = outlets_.btnType.lock())
        button->setTitle(type_ ? type_->title() : std::string(), UIControlStateNormal);
    getCurrentMax(type_);
    showTotal();
    if (auto field = outlets_.tfDataSize.lock())
        field->setDelegate(sharedAs<DrawDataViewController>());
}

void DrawDataViewController::getCurrentMax(const std::shared_ptr<ZAVFlowType>& type)
{
    // A type the bank doesn't hold gives 0, so every typed amount of 10 MB or more then fails the
    // maximum check unless take-all is on.
    currentMax_ = ChoiceSheet::bankTotal(type);
}

void DrawDataViewController::showTotal()
{
    if (auto label = outlets_.lblTotalData.lock())
        label->setText(ZAVApiUtil::getFlowStringWithKFlow(currentMax_));
}

std::string DrawDataViewController::typedText() const
{
    auto field = outlets_.tfDataSize.lock();
    return field ? field->text() : std::string();
}

void DrawDataViewController::onDataTypeClicked(UIControl&)
{
    showTypeSheet();
}

void DrawDataViewController::showTypeSheet()
{
    // Static, so the reference the sheet gets stays valid when there is no wrap; the sheet then
    // offers no choices.
    static const std::vector<std::shared_ptr<ZAVFlowType>> none;
    ChoiceSheet::showTypes(dataWrap_ ? dataWrap_->types() : none, type_, sharedAs<DrawDataViewController>(), view());
}

void DrawDataViewController::actionSheetClickedButtonAtIndex(UIActionSheet&, long index)
{
    // The sheet's cancel index equals the number of types, so cancel falls outside the range and
    // changes nothing.
    if (!dataWrap_ || index < 0 || index >= static_cast<long>(dataWrap_->types().size()))
        return;
    auto chosen = dataWrap_->types()[static_cast<size_t>(index)];
    if (!chosen || (type_ && chosen->isEqual(type_.get())))
        return;
    type_ = chosen;
    // The typed number stays but take-all is cleared, since it would otherwise send 0 and draw the
    // new type's whole amount.
    isAllFlow_ = false;
    if (auto button = outlets_.btnType.lock())
        button->setTitle(type_->title(), UIControlStateNormal);
    getCurrentMax(type_);
    showTotal();
}

void DrawDataViewController::onAllDataClicked(UIControl&)
{
    isAllFlow_ = true;
    // Shows the maximum in megabytes, e.g. 15360 kilobytes as 15; the check and the draw then use
    // currentMax_ itself, not this text.
    if (auto field = outlets_.tfDataSize.lock())
        field->setText(SUStringUtils::getDoubleStringWithoutMeaninglessZero(currentMax_ / kKilobytesPerMegabyte));
}

bool DrawDataViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // Cleared before the field test, so an edit in any field this screen delegates ends take-all.
    isAllFlow_ = false;
    if (&field != outlets_.tfDataSize.lock().get())
        return true;
    return AccountRules::allowsEdit(field, range, replacement, kAmountLength);
}

bool DrawDataViewController::checkAmount()
{
    if (!type_) {
        showTypeSheet();
        SUAlertUtils::alert(ChoiceSheet::kNoTypeText, std::string());
        return false;
    }
    double amount = TypedAmount::decimal(typedText());
    if (amount < kMinimumMegabytes) {
        SUAlertUtils::alert(kMinimumText, std::string());
        return false;
    }
    // Worked case: with a maximum of 20480 kilobytes, typing 25 gives 25600 and fails; with
    // take-all the typed number is not compared.
    if (!isAllFlow_ && amount * kKilobytesPerMegabyte > currentMax_) {
        SUAlertUtils::alert(kOverMaximumText, std::string());
        return false;
    }
    return true;
}

void DrawDataViewController::onSubmitClicked(UIControl&)
{
    if (!checkAmount() || !TradePasswordOwner::allowsSpending())
        return;
    TradePasswordOwner::present(sharedAs<DrawDataViewController>(), sharedAs<DrawDataViewController>());
}

void DrawDataViewController::pwdVC(PasswordViewController& controller, const std::string& password)
{
    auto screen = sharedAs<DrawDataViewController>();
    SUProcessView::showProcessViewToView(screen);
    // The number checked, cut to whole megabytes: a text such as "0.5e2" must not send 0, which
    // asks for the whole bank.
    int64_t typed = TypedAmount::cutDecimal(typedText());
    // Taking all sends 0, and the service then draws the type's whole bank amount.
    int64_t sent = isAllFlow_ ? 0 : typed;
    // Typing "12.7" is cut to 12, so 12 is sent and 12288 kilobytes are counted as drawn; take-all
    // sends 0 and counts the whole maximum.
    double drawn = isAllFlow_ ? currentMax_ : static_cast<double>(typed) * kKilobytesPerMegabyte;
    // The type is copied, so a type change during the request alters neither the message nor the
    // amount lowered.
    auto type = type_;
    // Held weakly, so the reply doesn't keep alive a popup that was closed meanwhile.
    std::weak_ptr<PasswordViewController> popup = controller.sharedAs<PasswordViewController>();
    std::make_shared<ZAVApi>()->flow_extraction(sent, type, password,
        [screen, popup, typed, drawn, type, spend = HeldBankSpend()](int32_t code, const std::optional<std::string>& message, std::nullptr_t) {
            screen->answered(code, message, popup, typed, drawn, type, spend);
        });
}

void DrawDataViewController::answered(int32_t code, const std::optional<std::string>& message,
    const std::weak_ptr<PasswordViewController>& popup, int64_t typed, double drawn, const std::shared_ptr<ZAVFlowType>& type,
    const HeldBankSpend& spend)
{
    SUProcessView::hideProcessView(*this);
    // Codes of 0 and above are successes.
    if (code >= 0) {
        TradePasswordOwner::succeeded(*this);
        spend.succeeded(drawn, type);
        auto alert = SUAlertUtils::alert(fmt::format(kDrawnFormat, type ? type->title() : std::string(), typed), std::string());
        alert->setDelegate(sharedAs<DrawDataViewController>());
        return;
    }
    // When TradePasswordOwner::answerRefusal takes the code, nothing else runs here.
    if (TradePasswordOwner::answerRefusal(sharedAs<DrawDataViewController>(), code, popup))
        return;
    AccountRules::showOverTabs(message);
    TradePasswordOwner::dismiss(*this);
    // The limit code gets a second alert with the service's message on top of showOverTabs.
    if (code == kLimitReachedCode)
        SUAlertUtils::alert(message, std::nullopt);
}

void DrawDataViewController::alertViewClickedButtonAtIndex(UIAlertView&, long)
{
    // The success alert is the only alert this screen makes itself the delegate of, so its tap
    // returns to the previous screen.
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void DrawDataViewController::pwdVCDidClickForgetPwd()
{
    TradePasswordOwner::forgotPassword(*this);
}

/*
 * Runs the give-data form. The recipient comes either from a user or from a name and phone. The
 * data type and message are picked from action sheets. The typed amount is checked against the
 * minimum, the length and the type's present limit before the trade password popup is shown. The
 * password sends the gift with the amount, type and message read at that moment. On success the
 * spend is recorded, the recipient is stored and this screen is replaced by the result screen; a
 * failure code goes to the popup, a registration offer or an alert. Amounts are typed in MB and
 * multiplied by 1024 for the limit, the spend and the record.
 */
#include "bank/SendToViewController.h"

#include "account/AccountRules.h"
#include "account/PasswordViewController.h"
#include "account/TradePasswordOwner.h"
#include "bank/ChoiceSheet.h"
#include "bank/SendResultViewController.h"
#include "bank/TypedAmount.h"
#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "core/shell/ZAVUiUtils.h"
#include "core/session/HeldBankSpend.h"
#include "platform/foundation/Utf16.h"
#include "platform/kits/ImageLoader.h"
#include "shared_utils/foundation/SUDateUtils.h"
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

constexpr const char* kRecipientFormat = "你确定转赠给 {} {}";
constexpr CGFloat kRecipientFontSize = 12;
constexpr CGFloat kRecipientBoldSize = 14;
constexpr const char* kAmountKeyword = "流量";
constexpr const char* kWrongAmountText = "填入流量不正确";
constexpr const char* kGiftMinimumText = "流量必须大于10MB";
constexpr const char* kTooLongText = "流量数额最长为6位";
constexpr const char* kNotEnoughFormat = "流量不足，最多只能送{}MB";
constexpr const char* kLimitFormat = "共计可赠流量{}";
constexpr const char* kTimeBilledText = "对方上网流量以时长计算，暂限制赠送给对方流量。";
constexpr int64_t kMinimumMegabytes = 10;
constexpr int32_t kWrongPasswordCode = -204;
constexpr int32_t kGiftLimitReachedCode = -231;
constexpr int32_t kTimeBilledCode = -266;
// The record kind of a gift of data.
constexpr int32_t kGiftPoolResource = 10;
constexpr double kGiftKilobytesPerMegabyte = 1024.0;

}

// The recipient is shown now only when the user is set and the view is loaded; otherwise
// viewDidLoad shows it.
void SendToViewController::setUser(std::shared_ptr<ZAVUser> user)
{
    user_ = std::move(user);
    if (user_ && isViewLoaded())
        showRecipient();
}

void SendToViewController::setUserName(const std::optional<std::string>& name, const std::optional<std::string>& phone,
    bool isRegisterUser)
{
    // A missing name becomes empty. isRegisterUser sets the gift's new-user flag whenever a phone
    // is set.
    userName_ = name.value_or("");
    phone_ = phone;
    isRegisterUser_ = isRegisterUser;
    if (phone_ && isViewLoaded())
        showRecipient();
}

bool SendToViewController::checkNumbersInString(const std::string& text)
{
    return AccountRules::holdsOnlyDigits(text);
}

void SendToViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto loader = kovaline::ImageLoader::shared();
    // Both image caches are cleared on every load, before the pictures below are set.
    loader->clearDisk();
    loader->clearMemory();
    auto screen = sharedAs<SendToViewController>();
    if (auto field = outlets_.tfDataSize.lock()) {
        // Being the field's delegate routes edits through textField for the length rule. The
        // editing-changed target then filters the text to digits after each change.
        field->setDelegate(screen);
        field->addTarget(screen, &SendToViewController::dataSizeTextFieldDidChanged, UIControlEventEditingChanged);
    }
    ZAVUiUtils::upgradeToScrollView(*this);
    // The bank data is read once. The first type is chosen by default and its limit is shown. With
    // no types, flowType_ stays empty and checkAmount opens the type sheet instead of sending.
    dataWrap_ = ZAVContext::sharedContext()->bankDataWrap();
    if (dataWrap_ && !dataWrap_->types().empty())
        flowType_ = dataWrap_->types().front();
    if (auto button = outlets_.btnDataType.lock())
        button->setTitle(flowType_ ? flowType_->title() : std::string(), UIControlStateNormal);
    getCurrentMax(flowType_);
    // A recipient set in either form before the view loaded is shown now.
    if (user_ || phone_)
        showRecipient();
    if (auto button = outlets_.btnDesc.lock())
        button->setTitle(kMessages.front(), UIControlStateNormal);
}

void SendToViewController::showRecipient()
{
    auto own = ZAVContext::sharedContext()->user();
    // The left picture is always the logged-in user's head picture.
    if (auto from = outlets_.imgFrom.lock())
        kovaline::ImageLoader::shared()->setImageWithURL(from, own ? own->head_image() : std::nullopt, ZAVApiUtil::defaultHeader());
    std::string name;
    std::string phone;
    if (user_) {
        name = user_->name().value_or("");
        phone = user_->phonenumber().value_or("");
        if (auto to = outlets_.imgTo.lock())
            kovaline::ImageLoader::shared()->setImageWithURL(to, user_->pic(), ZAVApiUtil::defaultHeader());
    } else {
        name = userName_;
        phone = phone_.value_or("");
        // Without a user, the recipient picture is the default header image.
        if (auto to = outlets_.imgTo.lock())
            to->setImage(ZAVApiUtil::defaultHeader());
    }
    auto line = outlets_.rtSendTo.lock();
    if (!line)
        return;
    line->setFont(UIFont::systemFontOfSize(kRecipientFontSize));
    line->setBoldFont(UIFont::boldSystemFontOfSize(kRecipientBoldSize));
    line->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
    line->setText(fmt::format(kRecipientFormat, name, phone));
    // The name and the phone are both bold inside the confirmation line.
    line->setBoldTextArray({ name, phone });
}

void SendToViewController::getCurrentMax(const std::shared_ptr<ZAVFlowType>& type)
{
    // The limit is in the units that checkAmount compares against MB × 1024, and it is shown
    // formatted.
    currentPresentData_ = ChoiceSheet::bankPresent(type);
    if (auto label = outlets_.lblDataLimit.lock())
        label->setText(fmt::format(kLimitFormat, ZAVApiUtil::getFlowStringWithKFlow(currentPresentData_)));
}

void SendToViewController::onChangeDataTypeClicked(UIControl&)
{
    showTypeSheet();
}

void SendToViewController::showTypeSheet()
{
    // A static empty list, so a missing bank still passes a valid reference.
    static const std::vector<std::shared_ptr<ZAVFlowType>> none;
    ChoiceSheet::showTypes(dataWrap_ ? dataWrap_->types() : none, flowType_, sharedAs<SendToViewController>(), view(), kTypeSheetTag);
}

void SendToViewController::onDescClicked(UIControl&)
{
    std::vector<std::string> messages(kMessages.begin(), kMessages.end());
    auto current = message();
    // A title that is not among the messages gives messages.size() as the mark.
    long marked = std::find(messages.begin(), messages.end(), current) - messages.begin();
    ChoiceSheet::show(messages, marked, sharedAs<SendToViewController>(), view(), kDescSheetTag);
}

void SendToViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index)
{
    // A negative index is ignored.
    if (index < 0)
        return;
    if (sheet.tag() == kTypeSheetTag) {
        // An index past the bank's types is ignored. A valid one changes the type, its title and
        // the shown limit.
        if (!dataWrap_ || index >= static_cast<long>(dataWrap_->types().size()))
            return;
        flowType_ = dataWrap_->types()[static_cast<size_t>(index)];
        if (auto button = outlets_.btnDataType.lock())
            button->setTitle(flowType_ ? flowType_->title() : std::string(), UIControlStateNormal);
        getCurrentMax(flowType_);
        return;
    }
    if (sheet.tag() == kDescSheetTag && index < static_cast<long>(kMessages.size())) {
        if (auto button = outlets_.btnDesc.lock())
            button->setTitle(kMessages[static_cast<size_t>(index)], UIControlStateNormal);
    }
}

bool SendToViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // Other fields edit freely; only the amount field is held to kAmountLength.
    if (&field != outlets_.tfDataSize.lock().get())
        return true;
    return AccountRules::allowsEdit(field, range, replacement, kAmountLength);
}

void SendToViewController::dataSizeTextFieldDidChanged(UIControl&)
{
    if (auto field = outlets_.tfDataSize.lock())
        AccountRules::filterDigits(*field);
}

std::string SendToViewController::typedText() const
{
    auto field = outlets_.tfDataSize.lock();
    return field ? field->text() : std::string();
}

std::string SendToViewController::message() const
{
    auto button = outlets_.btnDesc.lock();
    auto title = button ? button->titleForState(UIControlStateNormal) : std::nullopt;
    return title.value_or("");
}

bool SendToViewController::checkAmount()
{
    auto field = outlets_.tfDataSize.lock();
    // The emptiness check on the amount field comes first, with 流量 naming it in the alert.
    if (!field || !SUAlertUtils::check({ field }, { kAmountKeyword }))
        return false;
    if (!flowType_) {
        showTypeSheet();
        SUAlertUtils::alert(ChoiceSheet::kNoTypeText, std::string());
        return false;
    }
    // The typed text becomes an integer amount. Zero or less is refused, then anything under 10
    // MB.
    int64_t amount = TypedAmount::cutDecimal(field->text());
    if (amount <= 0) {
        SUAlertUtils::alert(kWrongAmountText, std::string());
        return false;
    }
    if (amount < kMinimumMegabytes) {
        SUAlertUtils::alert(kGiftMinimumText, std::string());
        return false;
    }
    // The length is counted in UTF-16 units and checked after the value checks.
    if (kovaline::utf16Length(field->text()) > kAmountLength) {
        SUAlertUtils::alert(kTooLongText, std::nullopt);
        return false;
    }
    // For example, 50 MB is 51200. Against a limit of 40960 it is refused, and the alert offers at
    // most 40960 / 1024 = 40, with meaningless zeros cut.
    if (static_cast<double>(amount) * kGiftKilobytesPerMegabyte > currentPresentData_) {
        auto most = SUStringUtils::getDoubleStringWithoutMeaninglessZero(currentPresentData_ / kGiftKilobytesPerMegabyte);
        SUAlertUtils::alert(fmt::format(kNotEnoughFormat, most), std::string());
        return false;
    }
    return true;
}

void SendToViewController::onSendClicked(UIControl&)
{
    // The popup appears only when the amount passes and spending is allowed.
    if (!checkAmount() || !TradePasswordOwner::allowsSpending())
        return;
    TradePasswordOwner::present(sharedAs<SendToViewController>(), sharedAs<SendToViewController>());
}

void SendToViewController::pwdVC(PasswordViewController& controller, const std::string& password)
{
    auto screen = sharedAs<SendToViewController>();
    SUProcessView::showProcessViewToView(screen);
    // The checked amount is the one sent and the one taken off the held bank.
    int64_t amount = TypedAmount::cutDecimal(typedText());
    auto text = message();
    auto type = flowType_;
    // A phone from setUserName wins over the user's number. With neither, an empty phone is sent.
    auto phone = phone_ ? *phone_ : (user_ ? user_->phonenumber().value_or("") : std::string());
    // With a phone set, the flag is the opposite of isRegisterUser. Otherwise it is true unless
    // the user is registered.
    bool isNewBee = phone_ ? !isRegisterUser_ : !(user_ && user_->isRegist());
    // The popup is held weakly, so a reply after the popup has closed touches nothing there.
    std::weak_ptr<PasswordViewController> popup = controller.sharedAs<PasswordViewController>();
    std::make_shared<ZAVApi>()->flow_give(phone, password, amount, type ? type->name() : std::string(), text, isNewBee,
        [screen, popup, amount, text, type, spend = HeldBankSpend()](int32_t code, const std::optional<std::string>& reply, std::nullptr_t) {
            screen->answered(code, reply, popup, amount, text, type, spend);
        });
}

void SendToViewController::answered(int32_t code, const std::optional<std::string>& text,
    const std::weak_ptr<PasswordViewController>& popup, int64_t amount, const std::string& message,
    const std::shared_ptr<ZAVFlowType>& type, const HeldBankSpend& spend)
{
    SUProcessView::hideProcessView(*this);
    // Only codes of 1 and above count as success. A user recipient is then stored with storeUser,
    // the store that restoreUsers reads for the recent pickers.
    if (code >= 1) {
        TradePasswordOwner::succeeded(*this);
        if (user_)
            ApiService::storeUser(user_);
        spend.succeeded(static_cast<double>(amount) * kGiftKilobytesPerMegabyte, type);
        showResult(amount, message, type);
        return;
    }
    // A wrong password leaves the popup up and shows the error on it.
    if (code == kWrongPasswordCode) {
        if (auto shown = popup.lock())
            shown->showPasswordError();
        return;
    }
    if (code == AccountRules::kNotRegisteredCode) {
        TradePasswordOwner::offerRegistration(sharedAs<SendToViewController>());
        return;
    }
    // On the time-billed code the popup is told the spend was answered, and the alert explains the
    // limit.
    if (code == kTimeBilledCode) {
        if (auto shown = popup.lock())
            shown->spendAnswered();
        SUAlertUtils::alert(kTimeBilledText, std::nullopt);
        return;
    }
    // Every other failure dismisses the password flow. The gift-limit code shows the reply as a
    // plain alert, and everything else shows it over the tabs.
    TradePasswordOwner::dismiss(*this);
    if (code == kGiftLimitReachedCode)
        SUAlertUtils::alert(text, std::nullopt);
    else
        AccountRules::showOverTabs(text);
}

void SendToViewController::showResult(int64_t amount, const std::string& message, const std::shared_ptr<ZAVFlowType>& type)
{
    auto storyboard = this->storyboard() ? this->storyboard() : ZAVPageFlow::sharedPageflow()->mainStoryboard();
    // If the replacing scene is not a SendResultViewController, the cast fails and nothing more is
    // filled.
    auto result = std::dynamic_pointer_cast<SendResultViewController>(
        ZAVPageFlow::sharedPageflow()->replaceViewController(sharedAs<SendToViewController>(), kResultScene, navigationController(), storyboard, true));
    if (!result)
        return;
    // The record is built here rather than fetched: pool resource 10, flow in MB × 1024, and the
    // current time.
    auto record = std::make_shared<ZAVFlowRecord>();
    record->setContent(message);
    record->setFlowType(type);
    record->setPoolResource(kGiftPoolResource);
    record->setFlowNumber(static_cast<double>(amount) * kGiftKilobytesPerMegabyte);
    record->setTime(SUDateUtils::getCurrentDateTimeString());
    auto recipient = user_;
    // Without a user, a ZAVUser is made from the typed name and phone so the result screen can
    // name the recipient.
    if (!recipient) {
        recipient = std::make_shared<ZAVUser>();
        recipient->setName(userName_);
        recipient->setPhonenumber(phone_);
    }
    // The user is set before the record because setRecord fills the screen, and filling reads the
    // user.
    result->setUser(recipient);
    result->setRecord(record, true);
}

void SendToViewController::pwdVCDidClickForgetPwd()
{
    // A forgotten password is handed to TradePasswordOwner with this screen.
    TradePasswordOwner::forgotPassword(*this);
}

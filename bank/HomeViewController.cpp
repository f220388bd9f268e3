/*
 * Runs the home screen. It scales its layout from a 320×480 design to the screen, fills a carousel
 * of six actions, places the bank and data gauges inside their tap areas, and may log in
 * automatically with stored credentials. Each appearance shows the logged-in or logged-out state
 * and, when logged in, requests the flow bank and the flow account separately. Each reply is
 * stored in the shared context, updates its own total and gauge, and retries the per-day figure,
 * which needs both replies. Carousel selections open a scene for the action and send logged-out
 * users to login.
 */
#include "bank/HomeViewController.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlow.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/TipsViewController.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace {

constexpr CGFloat kDesignWidth = 320;
constexpr CGFloat kDesignHeight = 480;
// Points added to the action row for each point the screen is taller than 480; a 568-high screen
// adds 88 × 0.125 = 11.
constexpr CGFloat kActHeightPerPoint = 0.125;
// Points added to the description height in the same way; 568 high adds 88 / 30 ≈ 2.93.
constexpr CGFloat kActDescPointsPerPoint = 1.0 / 30;
// Icon width as a share of the view width; a 320-wide view gives 80-point icons.
constexpr float kIconShare = 0.25f;
constexpr float kItemMargin = 10;
constexpr CGFloat kScrollSpeed = 0.1;
// Scale of every item one or more positions from the centre.
constexpr CGFloat kSmallestScale = 0.8;
// Horizontal distance per carousel position, as a multiple of the item width.
constexpr CGFloat kItemSpacing = 1.4;
constexpr int32_t kLoginSucceeded = 200;
constexpr const char* kNoSession = "KOVA";
constexpr const char* kZeroTotal = "0MB";
constexpr const char* kZeroUnit = "MB";
constexpr CGFloat kTotalFontSize = 24;
constexpr CGFloat kTotalUnitFontSize = 16;
constexpr CGFloat kValidFontSize = 18;
constexpr CGFloat kValidUnitFontSize = 12;
constexpr const char* kPhoneFormat = "当前手机号：{}";
constexpr const char* kNoPhone = "无法查询到当前手机号";
constexpr const char* kRuleTipFormat = "恭喜您，获得{}赠送的流量{}，已存入您的银行！";
constexpr const char* kLastMonthTipFormat = "上月剩余{}流量已经帮您存入银行";
constexpr const char* kTipsScene = "TipsViewController";
constexpr const char* kHighlightedIconFormat = "{}_hi";
constexpr int kBankTab = 1;
constexpr int kDataTab = 2;
constexpr int kSettingsTab = 3;

// One row of the action table: the HomeAction fields plus the storyboard scene that opens when the
// action is chosen.
struct ActionLine {
    int32_t index;
    const char* name;
    const char* desc;
    const char* icon;
    const char* scene;
};

// In carousel order.
constexpr ActionLine kDraw { 2, "取流量", "银行转流量到可用流量", "icon_action_3", "DrawDataViewController" };
constexpr ActionLine kGive { 3, "送流量", "将流量赠予好友", "icon_action_4", "SendListAllViewController" };
constexpr ActionLine kRedPaper { 8, "流量红包", "土豪点这里", "icon_action_9", "DataGiftViewController" };
constexpr ActionLine kFriends { 4, "我的好友", "查看好友列表", "icon_action_5", "FriendsViewController" };
// Records is the only action opened without the hasLogin check in openAction.
constexpr ActionLine kRecords { 0, "流量记录", "查询流量记录", "icon_action_1", "DataRecordViewController" };
constexpr ActionLine kPassword { 5, "密码设置", "修改一切密码", "icon_action_6", "ChangePwdViewController" };

std::shared_ptr<HomeAction> makeAction(const ActionLine& line)
{
    return HomeAction::getHomeAction(line.index, line.name, line.desc, line.icon);
}

// A constraint outlet that is not connected is skipped.
void scaleConstraint(const std::weak_ptr<NSLayoutConstraint>& weak, CGFloat factor)
{
    if (auto constraint = weak.lock())
        constraint->setConstant(constraint->constant() * factor);
}

// Adds rather than multiplies, so a screen shorter than 480 makes the constant smaller.
void growConstraint(const std::weak_ptr<NSLayoutConstraint>& weak, CGFloat added)
{
    if (auto constraint = weak.lock())
        constraint->setConstant(constraint->constant() + added);
}

void showAmount(const std::weak_ptr<SURichTextView>& weak, double kilobytes)
{
    auto label = weak.lock();
    if (!label)
        return;
    // The kilobyte count is formatted by ZAVFlow, and its unit part is drawn in the bold font.
    ZAVFlow flow = ZAVFlow::getFlowWithKFlow(kilobytes);
    label->setText(flow.description());
    label->setBoldTextArray({ flow.unit() });
}

void showZero(const std::weak_ptr<SURichTextView>& weak)
{
    if (auto label = weak.lock()) {
        label->setText(kZeroTotal);
        label->setBoldTextArray({ kZeroUnit });
    }
}

void setUpTotal(const std::weak_ptr<SURichTextView>& weak, CGFloat size, CGFloat unitSize)
{
    auto label = weak.lock();
    if (!label)
        return;
    // The number uses the larger size and the unit the smaller bold size; the label starts at the
    // zero amount.
    label->setFont(UIFont::systemFontOfSize(size));
    label->setBoldFont(UIFont::systemFontOfSize(unitSize));
    showZero(weak);
}

// Days left in the month of a yyyyMMdd date, the date's own day included; none for a text that
// is no such date.
std::optional<int> remainingDays(int64_t date)
{
    // Values outside the eight-digit range are rejected before the value is split into year, month
    // and day.
    if (date < 10000101 || date > 99991231)
        return std::nullopt;
    std::chrono::year_month_day day { std::chrono::year(static_cast<int>(date / 10000)),
        std::chrono::month(static_cast<unsigned>(date / 100 % 100)), std::chrono::day(static_cast<unsigned>(date % 100)) };
    // Rejects impossible parts such as month 13, day 0 or day 31 in a 30-day month.
    if (!day.ok())
        return std::nullopt;
    std::chrono::year_month_day_last last { day.year(), std::chrono::month_day_last(day.month()) };
    // Last day minus this day plus one: in a 30-day month, day 30 gives 1 and day 1 gives 30. The
    // result is never 0, and loadAlternateView divides by it.
    return static_cast<int>(static_cast<unsigned>(last.day())) + 1 - static_cast<int>(static_cast<unsigned>(day.day()));
}

}

void HomeViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // Runs before heightOfAct is read below, so carousel items take the already grown height.
    adjustToScreenSize();
    makeActions();
    imgRadius_ = static_cast<float>(view()->bounds().size.width) * kIconShare;
    // The item size is known before the carousel first asks for items.
    if (auto height = outlets_.heightOfAct.lock())
        crlItemHeight_ = static_cast<float>(height->constant());
    // Ten points wider than tall, so a height h gives an item width of h + 10.
    crlItemWidth_ = crlItemHeight_ + kItemMargin;
    setUpCarousel();
    setUpTotals();
    if (auto bank = outlets_.viewBank.lock())
        UITapGestureRecognizer::addToView(bank, UITapGestureRecognizer::create(sharedAs<HomeViewController>(), &HomeViewController::onTapBank));
    if (auto data = outlets_.viewData.lock())
        UITapGestureRecognizer::addToView(data, UITapGestureRecognizer::create(sharedAs<HomeViewController>(), &HomeViewController::onTapData));
    insertGauges();
    checkAutoLogin();
}

void HomeViewController::adjustToScreenSize()
{
    CGSize size = view()->bounds().size;
    CGFloat widthFactor = size.width / kDesignWidth;
    // The bank and data areas scale by width only; a 375-wide screen multiplies them by 1.171875.
    for (const auto* constraint : { &outlets_.widthOfBankView, &outlets_.heightOfBankView, &outlets_.widthOfDataView, &outlets_.heightOfDataView })
        scaleConstraint(*constraint, widthFactor);
    growConstraint(outlets_.heightOfAct, (size.height - kDesignHeight) * kActHeightPerPoint);
    growConstraint(outlets_.heigthOfActDesc, (size.height - kDesignHeight) * kActDescPointsPerPoint);
}

void HomeViewController::makeActions()
{
    drawAction_ = makeAction(kDraw);
    giveAction_ = makeAction(kGive);
    redPaperAction_ = makeAction(kRedPaper);
    friendsAction_ = makeAction(kFriends);
    recordsAction_ = makeAction(kRecords);
    passwordAction_ = makeAction(kPassword);
    // This order is the carousel order and gives the item indices; openAction identifies actions
    // by these pointers.
    actions_ = { drawAction_, giveAction_, redPaperAction_, friendsAction_, recordsAction_, passwordAction_ };
}

void HomeViewController::setUpCarousel()
{
    auto carousel = outlets_.crlActions.lock();
    if (!carousel)
        return;
    carousel->setDelegate(sharedAs<HomeViewController>());
    carousel->setType(kovaline::CarouselType::Custom);
    carousel->setScrollSpeed(kScrollSpeed);
    carousel->setItemWidth(crlItemWidth_);
    carousel->setDataSource(sharedAs<HomeViewController>());
    carousel->scrollToItemAtIndex(kFirstCentredAction, false);
}

void HomeViewController::setUpTotals()
{
    setUpTotal(outlets_.lblTotalData, kTotalFontSize, kTotalUnitFontSize);
    setUpTotal(outlets_.lblValidData, kValidFontSize, kValidUnitFontSize);
}

void HomeViewController::insertGauges()
{
    // A gauge whose nib fails to load stays null; the insert and the later loads skip it.
    bankView_ = SUViewCategory::initFromNib<ZAVBankView>();
    dataView_ = SUViewCategory::initFromNib<ZAVDataView>();
    auto bankArea = outlets_.viewBank.lock();
    if (bankView_ && bankArea) {
        bankView_->setFrame(bankArea->bounds());
        // Index 0 places the gauge below the area's other subviews, such as its labels.
        bankArea->insertSubviewAtIndex(bankView_, 0);
    }
    auto dataArea = outlets_.viewData.lock();
    if (dataView_ && dataArea) {
        dataView_->setFrame(dataArea->bounds());
        dataArea->insertSubviewAtIndex(dataView_, 0);
    }
}

void HomeViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    // Refreshes the state and data on every appearance, including a return from login.
    checkMainData();
}

void HomeViewController::checkAutoLogin()
{
    auto context = ZAVContext::sharedContext();
    auto phone = context->loginPhone();
    auto password = context->loginPwd();
    // Auto-login needs the setting on, a full login, and a phone and password that are not blank.
    if (!context->autoLogin() || !context->isFullLogin() || !SUStringUtils::isStringNotBlank(phone)
        || !SUStringUtils::isStringNotBlank(password))
        return;
    SUProcessView::showProcessViewToWindow(sharedAs<HomeViewController>());
    std::weak_ptr<HomeViewController> weakSelf = sharedAs<HomeViewController>();
    std::make_shared<ZAVApi>()->login(*phone, password, false, false, kNoSession,
        [weakSelf](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> user) {
            auto screen = weakSelf.lock();
            if (screen)
                SUProcessView::hideProcessView(*screen);
            if (code == kLoginSucceeded && user && SUStringUtils::isStringNotBlank(user->phone())) {
                auto context = ZAVContext::sharedContext();
                ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, context->loginPwd(), true);
                context->setHasLogin(true);
                if (screen)
                    screen->checkMainData();
                return;
            }
            // A time-billed status gets its own alert; any other failure shows the server's
            // message.
            if (code == kovaline::AccountRules::kTimeBilledStatus) {
                kovaline::AccountRules::alertTimeBilled();
                return;
            }
            SUAlertUtils::alert(message, std::nullopt);
        });
}

void HomeViewController::checkMainData()
{
    if (ZAVContext::sharedContext()->isLogined())
        showLoggedIn();
    else
        showLoggedOut();
    // Runs after the labels are set; it returns at once when not logged in.
    getData();
}

void HomeViewController::showLoggedIn()
{
    auto context = ZAVContext::sharedContext();
    auto user = context->user();
    if (auto phone = outlets_.lblPhone.lock())
        phone->setText(fmt::format(kPhoneFormat, user->phone().value_or("")));
    if (auto title = outlets_.lblValidTitle.lock())
        title->setHidden(false);
    if (auto valid = outlets_.lblValidData.lock())
        valid->setHidden(false);
    if (auto login = outlets_.btnLogin.lock())
        login->setHidden(true);
    // Each tip shows at most once per context: the flag is set even when there is nothing to show.
    if (!context->hasShowRule()) {
        context->setHasShowRule(true);
        if (user->ruleFlag())
            showTip(fmt::format(kRuleTipFormat, user->ruleName().value_or(""), ZAVApiUtil::getFlowStringWithKFlow(user->ruleValue())));
    }
    if (!context->hasShowLastMonth()) {
        context->setHasShowLastMonth(true);
        // Only a positive carried-over total is announced.
        if (user->transFlag() && user->transTotal() > 0)
            showTip(fmt::format(kLastMonthTipFormat, ZAVApiUtil::getFlowStringWithKFlow(user->transTotal())));
    }
}

void HomeViewController::showLoggedOut()
{
    if (auto phone = outlets_.lblPhone.lock())
        phone->setText(kNoPhone);
    showZero(outlets_.lblTotalData);
    if (auto title = outlets_.lblValidTitle.lock())
        title->setHidden(true);
    // Reset to zero before hiding, so an old amount does not reappear on the next login.
    showZero(outlets_.lblValidData);
    if (auto valid = outlets_.lblValidData.lock())
        valid->setHidden(true);
    if (auto login = outlets_.btnLogin.lock())
        login->setHidden(false);
}

void HomeViewController::showTip(const std::string& text)
{
    auto board = storyboard();
    // Nothing is shown when the storyboard, the tips scene or the navigation controller is
    // missing.
    auto tips = board ? std::dynamic_pointer_cast<TipsViewController>(board->instantiateViewControllerWithIdentifier(kTipsScene)) : nullptr;
    auto navigation = navigationController();
    if (!tips || !navigation)
        return;
    tips->setTips(text);
    SUPopupViewController::presentPopupViewController(navigation, tips, SUPopupViewController::AnimationType::Fade);
}

void HomeViewController::getData()
{
    if (!ZAVContext::sharedContext()->isLogined())
        return;
    // Captured strongly, so the screen stays alive until both replies arrive.
    auto screen = sharedAs<HomeViewController>();
    std::make_shared<ZAVApi>()->get_flowbank(
        [screen](int32_t, const std::optional<std::string>& message, std::shared_ptr<ZAVFlowBank> bank) {
            if (!bank) {
                // On failure the message is shown over the tabs, and the context keeps its earlier
                // bank.
                kovaline::AccountRules::showOverTabs(message);
                return;
            }
            ZAVContext::sharedContext()->setUserBank(bank);
            screen->loadBankDataView();
            // Runs after each reply; it does nothing until the context holds both a bank and
            // flows.
            screen->loadAlternateView();
        });
    std::make_shared<ZAVApi>()->get_flowaccount(
        [screen](int32_t, const std::optional<std::string>& message, std::shared_ptr<ZAVFlows> flows) {
            if (!flows) {
                kovaline::AccountRules::showOverTabs(message);
                return;
            }
            ZAVContext::sharedContext()->setUserFlows(flows);
            screen->loadAccountView();
            screen->loadAlternateView();
        });
}

void HomeViewController::loadBankDataView()
{
    auto bank = ZAVContext::sharedContext()->userBank();
    if (!bank)
        return;
    showAmount(outlets_.lblTotalData, bank->totalData());
    if (bankView_) {
        // The flag is set before startAnimation, so the image plays in with the right look.
        bankView_->setIsLow(bank->totalData() < kLowLimit);
        bankView_->startAnimation();
    }
}

void HomeViewController::loadAccountView()
{
    auto flows = ZAVContext::sharedContext()->userFlows();
    if (!flows)
        return;
    showAmount(outlets_.lblValidData, flows->totalValidData());
    if (dataView_) {
        dataView_->setIsLow(flows->totalValidData() < kLowLimit);
        dataView_->startAnimation();
    }
}

void HomeViewController::loadAlternateView()
{
    auto context = ZAVContext::sharedContext();
    auto bank = context->userBank();
    auto flows = context->userFlows();
    if (!bank || !flows)
        return;
    // bank->time() is read as a yyyyMMdd date; the days counted include that day.
    auto days = remainingDays(bank->time());
    auto label = outlets_.lblDataPerDay.lock();
    // An invalid date or a missing label leaves the per-day text unchanged.
    if (!days || !label)
        return;
    // The valid total is spread over the days left; 3,000,000 KB with 10 days left shows the
    // string for 300,000 KB.
    label->setText(ZAVApiUtil::getFlowStringWithKFlow(flows->totalValidData() / *days));
}

void HomeViewController::onTapBank(UITapGestureRecognizer&)
{
    openTabOrLogin(kBankTab);
}

void HomeViewController::onTapData(UITapGestureRecognizer&)
{
    openTabOrLogin(kDataTab);
}

void HomeViewController::openTabOrLogin(int tab)
{
    // Tab 1 or 2 when logged in; otherwise the login page.
    if (ZAVContext::sharedContext()->isLogined())
        ZAVPageFlow::sharedPageflow()->turnToTabByIndex(tab);
    else
        ZAVPageFlow::sharedPageflow()->showLogin();
}

void HomeViewController::onLoginClicked(UIControl&)
{
    ZAVPageFlow::sharedPageflow()->showLogin();
}

long HomeViewController::numberOfItemsInCarousel(kovaline::Carousel&)
{
    return static_cast<long>(actions_.size());
}

std::shared_ptr<UIView> HomeViewController::carouselViewForItemAtIndex(kovaline::Carousel& carousel, long index,
    std::shared_ptr<UIView> reusingView)
{
    auto item = std::move(reusingView);
    // A reused view is kept only when its tagged subview is an image view; otherwise a new item is
    // built.
    std::shared_ptr<UIImageView> icon = item ? std::dynamic_pointer_cast<UIImageView>(item->viewWithTag(kIconTag)) : nullptr;
    if (!item || !icon) {
        item = UIView::create(CGRectMake(0, 0, crlItemWidth_, crlItemHeight_));
        // The icon is centred horizontally: an item 70 wide with a 60-wide icon gives x = 5.
        icon = UIView::create<UIImageView>(CGRectMake((crlItemWidth_ - imgRadius_) / 2, 0, imgRadius_, crlItemHeight_));
        icon->setTag(kIconTag);
        icon->setContentMode(UIViewContentMode::ScaleAspectFit);
        item->addSubview(icon);
    }
    // at() throws on an index outside the six actions.
    const auto& action = actions_.at(static_cast<size_t>(index));
    // Not drawn: what a reader of the screen hears the item called.
    item->setAccessibilityLabel(action->name());
    // Only the centred item gets the _hi image and writes the description, so the description
    // follows the centre.
    if (index == carousel.currentItemIndex()) {
        icon->setImage(UIImage::imageNamed(fmt::format(kHighlightedIconFormat, action->icon())));
        if (auto desc = outlets_.lblActionDesc.lock())
            desc->setText(action->desc());
    } else {
        icon->setImage(UIImage::imageNamed(action->icon()));
    }
    return item;
}

void HomeViewController::carouselCurrentItemIndexDidChange(kovaline::Carousel& carousel)
{
    // Reloading on each change of centre moves the highlighted image and the description to the
    // new centre item.
    carousel.reloadData();
}

CGAffineTransform HomeViewController::carouselItemTransformForOffset(kovaline::Carousel& carousel, CGFloat offset,
    const CGAffineTransform& base)
{
    CGFloat distance = std::fabs(offset);
    // Linear between the centre and one position away: offset 0 gives 1.0, 0.5 gives 0.9, and 1 or
    // more gives 0.8.
    CGFloat scale = distance <= 1 ? kSmallestScale + (1 - kSmallestScale) * (1 - distance) : kSmallestScale;
    // The translation is applied in the scaled space. An item 70 wide at offset 1 moves 70 × 1.4 =
    // 98 before the 0.8 scale, so 78.4 points.
    return CGAffineTransformTranslate(CGAffineTransformScale(base, scale, scale), carousel.itemWidth() * offset * kItemSpacing, 0);
}

void HomeViewController::carouselDidSelectItemAtIndex(kovaline::Carousel&, long index)
{
    if (index < 0 || static_cast<size_t>(index) >= actions_.size())
        return;
    // Logged-out users go to login; openAction also checks hasLogin for every action except
    // records.
    if (!ZAVContext::sharedContext()->isLogined()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    openAction(actions_[static_cast<size_t>(index)]);
}

void HomeViewController::openAction(const std::shared_ptr<HomeAction>& action)
{
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    if (action == recordsAction_) {
        pageFlow->pushViewControllerWithName(kRecords.scene, navigationController(), storyboard(), true);
        return;
    }
    if (!ZAVContext::sharedContext()->hasLogin()) {
        pageFlow->showLogin();
        return;
    }
    if (action == passwordAction_) {
        // The password page opens inside the settings tab instead of being pushed.
        pageFlow->turnToViewControllerWithName(kPassword.scene, kSettingsTab, false, storyboard());
        return;
    }
    // The remaining actions are matched to their table row by icon name. The four icons differ, so
    // at most one scene is pushed, and an action that matches none does nothing.
    for (const auto* line : { &kDraw, &kGive, &kRedPaper, &kFriends }) {
        if (action->icon() == line->icon)
            pageFlow->pushViewControllerWithName(line->scene, navigationController(), storyboard(), true);
    }
}

/*
 * Shows the month's usable data. Each load asks ZAVApi for the flow accounts, stores the reply in
 * the shared context and in bank_, and builds a fresh tree wrap with each flow type's accounts in
 * kAccountGroups order. loadBankView then writes the total and reloads the table. Group rows show
 * a type's used against usable amounts and a progress bar and can open and close. Account rows
 * show one account. Loads run when the view loads, on the switch-account notification and on a
 * pull-to-refresh.
 */
#include "bank/ValidDataViewController.h"

#include "account/AccountRules.h"
#include "account/LoginViewController.h"
#include "bank/FlowTypeTable.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIProgressView.h"
#include "shared_utils/foundation/HtmlReader.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/ui/UIScrollView+SUPullRefresh.h"

#include <fmt/format.h>

using kovaline::FlowTypeTable;

namespace {

// The total shown before the first reply, with its unit in bold.
constexpr const char* kTotalBeforeReply = "0MB";
constexpr const char* kUnitBeforeReply = "MB";
constexpr CGFloat kAccountsTotalFontSize = 28;
constexpr CGFloat kAccountsUnitFontSize = 14;
constexpr CGFloat kAccountsGroupRowHeight = 60;
constexpr CGFloat kAccountRowHeight = 45;
// What was used in the first colour, what is left in the second.
constexpr const char* kUsageTemplate
    = "{}（已用流量 <font color='#2CD0A1'>{}</font> / 可用流量 <font color='#222F3F'>{}</font>）";
// The bank's own account: data drawn out of the bank into this month.
constexpr const char* kLedgerName = "账本";
constexpr const char* kDrawnName = "取出的流量";

// One flow type's part of the month's accounts, in the fixed order of the table.
struct AccountGroup {
    // Member pointers into ZAVFlows, so that one loop and one cell builder serve every flow type.
    std::shared_ptr<ZAVFlowType> (*type)();
    const ZAVFlows::Accounts& (ZAVFlows::*list)() const;
    double (ZAVFlows::*total)() const;
    double (ZAVFlows::*valid)() const;
    double (ZAVFlows::*used)() const;
};

// loadData adds the types to the wrap in this order. groupCell reads a type's amounts at the index
// FlowTypeTable::typePosition returns, checked against this table's size.
constexpr AccountGroup kAccountGroups[] = {
    { ZAVFlowType::bdll, &ZAVFlows::bdllList, &ZAVFlows::totalBdll, &ZAVFlows::totalValidBdll, &ZAVFlows::totalUsedBdll },
    { ZAVFlowType::gnll, &ZAVFlows::gnllList, &ZAVFlows::totalGnll, &ZAVFlows::totalValidGnll, &ZAVFlows::totalUsedGnll },
    { ZAVFlowType::gjll, &ZAVFlows::gjllList, &ZAVFlows::totalGjll, &ZAVFlows::totalValidGjll, &ZAVFlows::totalUsedGjll },
    { ZAVFlowType::gnhmll, &ZAVFlows::gnhmllList, &ZAVFlows::totalGnhmll, &ZAVFlows::totalValidGnhmll, &ZAVFlows::totalUsedGnhmll },
    { ZAVFlowType::dx, &ZAVFlows::dxList, &ZAVFlows::totalDx, &ZAVFlows::totalValidDx, &ZAVFlows::totalUsedDx },
    { ZAVFlowType::yy, &ZAVFlows::yyList, &ZAVFlows::totalYy, &ZAVFlows::totalValidYy, &ZAVFlows::totalUsedYy },
    { ZAVFlowType::bdhmll, &ZAVFlows::bdhmllList, &ZAVFlows::totalBdhmll, &ZAVFlows::totalValidBdhmll, &ZAVFlows::totalUsedBdhmll },
};

// The usage line of a type or an account as the label shows it: the name as typed (escaped, so
// that a name holding markup shows as text), the used and the usable amount in their colours.
std::shared_ptr<NSAttributedString> usageLine(const std::string& name, double used, double usable)
{
    auto html = fmt::format(kUsageTemplate, kovaline::HtmlReader::escape(name), ZAVApiUtil::getFlowStringWithKFlow(used),
        ZAVApiUtil::getFlowStringWithKFlow(usable));
    return SUStringCategory::htmlToAttributedString(html);
}

// A progress fraction. A zero whole divides by 1 instead, so 0 of 0 gives 0 rather than NaN; 30 of
// 120 gives 0.25.
float share(double part, double whole)
{
    return static_cast<float>(part / (whole == 0 ? 1 : whole));
}

}

ValidDataViewController::~ValidDataViewController()
{
    // Drops the switch-account observer added in viewDidLoad.
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void ValidDataViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // The shared pointer of this screen is handed to the table as its delegate, data source and
    // pull delegate.
    auto screen = sharedAs<ValidDataViewController>();
    if (auto total = outlets_.rtTotalData.lock()) {
        total->setText(kTotalBeforeReply);
        total->setFont(UIFont::systemFontOfSize(kAccountsTotalFontSize));
        total->setBoldTextArray({ kUnitBeforeReply });
        total->setBoldFont(UIFont::systemFontOfSize(kAccountsUnitFontSize));
    }
    if (auto table = outlets_.tableView.lock()) {
        table->setTableDelegate(screen);
        table->setDataSource(screen);
        table->setTableFooterView(UIView::create());
        SUPullRefresh::setCanPullToRefresh(*table, true);
        SUPullRefresh::setPullDelegate(*table, screen);
    }
    // A weak capture, so the observer does not keep the screen alive; a notification after release
    // does nothing.
    std::weak_ptr<ValidDataViewController> weakSelf = screen;
    NSNotificationCenter::defaultCenter()->addObserver(screen, LoginViewController::kSwitchAccountNotification, [weakSelf](auto&) {
        if (auto held = weakSelf.lock())
            held->loadData();
    });
    loadData();
}

void ValidDataViewController::loadData()
{
    auto screen = sharedAs<ValidDataViewController>();
    // The reply closure holds the screen strongly, so the screen lives until the reply arrives.
    std::make_shared<ZAVApi>()->get_flowaccount([screen](int32_t, const std::optional<std::string>& message, std::shared_ptr<ZAVFlows> flows) {
        // The refresh ends before anything else, so the pull indicator stops even when the load
        // fails.
        if (auto table = screen->outlets_.tableView.lock())
            SUPullRefresh::endRefreshAndSetLastUploadDate(*table, true);
        // When the reply has no accounts, the message is shown over the tabs, and bank_ and the
        // table keep the previous load.
        if (!flows) {
            kovaline::AccountRules::showOverTabs(message);
            return;
        }
        ZAVContext::sharedContext()->setUserFlows(flows);
        screen->bank_ = flows;
        // A new wrap, not a refilled one, so the opened state of groups from the previous load is
        // dropped.
        auto wrap = std::make_shared<SUTableTreeDataWrap>();
        wrap->setHideNoData(true);
        for (const auto& group : kAccountGroups)
            wrap->addDatas(((*flows).*group.list)(), group.type());
        screen->dataWrap_ = wrap;
        screen->loadBankView();
    });
}

void ValidDataViewController::loadBankView()
{
    if (auto total = outlets_.rtTotalData.lock()) {
        // With no reply yet the total shows 0, formatted by ZAVFlow.
        ZAVFlow flow = ZAVFlow::getFlowWithKFlow(bank_ ? bank_->totalValidData() : 0);
        total->setText(flow.description());
        total->setBoldTextArray({ flow.unit() });
    }
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

void ValidDataViewController::onExpendClicked(UIControl& sender)
{
    // Reloads only when toggleGroup reports a change.
    if (!FlowTypeTable::toggleGroup(sender, *dataWrap_))
        return;
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

void ValidDataViewController::scrollViewPullToRefreshDidChangeState(UIScrollView&, std::int32_t state, std::int32_t type)
{
    // Only the loading state of a refresh pull reloads; other states and pull types are ignored.
    if (state == kSUPullStateLoading && type == kSUPullTypeRefresh)
        loadData();
}

std::optional<CGFloat> ValidDataViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Group rows are 60 tall, account rows 45.
    return FlowTypeTable::groupAt(*dataWrap_, indexPath.row) ? kAccountsGroupRowHeight : kAccountRowHeight;
}

long ValidDataViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return dataWrap_->count();
}

std::shared_ptr<UITableViewCell> ValidDataViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (auto group = FlowTypeTable::groupAt(*dataWrap_, indexPath.row))
        return groupCell(tableView, *group);
    auto entry = FlowTypeTable::entryAt<ZAVFlowAccount>(*dataWrap_, indexPath.row);
    // A row that is neither a group nor a ZAVFlowAccount gets no cell.
    return entry ? accountCell(tableView, *entry) : nullptr;
}

std::shared_ptr<UITableViewCell> ValidDataViewController::groupCell(UITableView& tableView, long group)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kGroupCell);
    auto position = FlowTypeTable::typePosition(*dataWrap_, group);
    // With no cell, no reply yet, or a type outside kAccountGroups, the dequeued cell is returned
    // unfilled.
    if (!cell || !bank_ || !position || *position >= std::size(kAccountGroups))
        return cell;
    const auto& type = dataWrap_->types()[static_cast<size_t>(group)];
    const AccountGroup& amounts = kAccountGroups[*position];
    double used = ((*bank_).*amounts.used)();
    bool opened = dataWrap_->datasAtIndexIsOpened(group);
    if (auto title = FlowTypeTable::tagged<UILabel>(*cell, kTitleTag))
        title->setAttributedText(usageLine(type->title(), used, ((*bank_).*amounts.valid)()));
    if (auto progress = FlowTypeTable::tagged<UIProgressView>(*cell, kProgressTag))
        progress->setProgress(share(used, ((*bank_).*amounts.total)()));
    if (auto expand = FlowTypeTable::tagged<UIButton>(*cell, kExpandTag))
        FlowTypeTable::connectExpandButton(*expand, *dataWrap_, group, sharedAs<ValidDataViewController>(), &ValidDataViewController::onExpendClicked);
    // The opened mark is visible only while the group is open.
    if (auto mark = cell->viewWithTag(kOpenedMarkTag))
        mark->setHidden(!opened);
    return cell;
}

std::shared_ptr<UITableViewCell> ValidDataViewController::accountCell(UITableView& tableView, ZAVFlowAccount& account)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAccountCell);
    if (!cell)
        return nullptr;
    // Renames the ledger account on the loaded model itself, so the new name stays until the next
    // load.
    if (account.name() == kLedgerName)
        account.setName(kDrawnName);
    if (auto title = FlowTypeTable::tagged<UILabel>(*cell, kTitleTag))
        title->setAttributedText(usageLine(account.name().value_or(""), account.useable(), account.available() - account.useable()));
    if (auto progress = FlowTypeTable::tagged<UIProgressView>(*cell, kAccountProgressTag))
        progress->setProgress(share(account.useable(), account.available()));
    return cell;
}

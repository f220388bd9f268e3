/*
 * Shows the bank as a two-page header above a tree table. Each fetch builds a fresh
 * SUTableTreeDataWrap, with one group per flow type taken from kGroups in table order. Rows are
 * read back through FlowTypeTable as either a group or an entry. BankGroup ties each type to its
 * list, balance and this-month amount through member pointers, and groupCell picks these by the
 * type's position in the wrap.
 */
#include "bank/BankViewController.h"

#include "account/AccountRules.h"
#include "bank/FlowTypeTable.h"
#include "bank/BankHeaderView.h"
#include "bank/SpendingSegues.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/session/ZAVContext.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIProgressView.h"
#include "shared_utils/ui/SUWizardWeakDataSource.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"

#include <fmt/format.h>

using kovaline::FlowTypeTable;

namespace {

// One page per BankHeaderView kind: page 0 shows received, page 1 shows given.
constexpr int64_t kHeaderPages = 2;
constexpr CGFloat kGroupRowHeight = 60;
constexpr CGFloat kEntryRowHeight = 35;
// The header grows on taller screens: a third of a third of the height above 480 points, or 100
// points once that third passes 100.
constexpr CGFloat kBaseScreenHeight = 480;
constexpr CGFloat kLargestGrowth = 100;
constexpr const char* kGroupTitleFormat = "{}（当月到期/未到期）";
constexpr const char* kAmountsFormat = "{}/{}";
constexpr const char* kEntryMonthFormat = "{}月到期流量";

// One flow type's part of the bank, in the fixed order of the table.
struct BankGroup {
    std::shared_ptr<ZAVFlowType> (*type)();
    const ZAVFlowBank::Details& (ZAVFlowBank::*list)() const;
    double (ZAVFlowBank::*balance)() const;
    double (ZAVFlowBank::*endingThisMonth)() const;
};

constexpr BankGroup kGroups[] = {
    { ZAVFlowType::bdll, &ZAVFlowBank::bdllList, &ZAVFlowBank::totalBdll, &ZAVFlowBank::dqBdll },
    { ZAVFlowType::gnll, &ZAVFlowBank::gnllList, &ZAVFlowBank::totalGnll, &ZAVFlowBank::dqGnll },
    { ZAVFlowType::gjll, &ZAVFlowBank::gjllList, &ZAVFlowBank::totalGjll, &ZAVFlowBank::dqGjll },
    { ZAVFlowType::gnhmll, &ZAVFlowBank::gnhmllList, &ZAVFlowBank::totalGnhmll, &ZAVFlowBank::dqGnhmll },
    { ZAVFlowType::dx, &ZAVFlowBank::dxList, &ZAVFlowBank::totalDx, &ZAVFlowBank::dqDx },
    { ZAVFlowType::yy, &ZAVFlowBank::yyList, &ZAVFlowBank::totalYy, &ZAVFlowBank::dqYy },
    { ZAVFlowType::bdhmll, &ZAVFlowBank::bdhmllList, &ZAVFlowBank::totalBdhmll, &ZAVFlowBank::dqBdhmll },
};

}

void BankViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    dataWrap_ = std::make_shared<SUTableTreeDataWrap>();
    if (auto height = outlets_.heigthOfWizard.lock()) {
        // Example: a height of 568 gives a third of 29.33, which is not above 100, so 9.78 is
        // added. A height of 812 gives 110.67, so exactly 100 is added. A screen shorter than 480
        // makes the value negative and shrinks the header.
        CGFloat extra = (view()->bounds().size.height - kBaseScreenHeight) / 3;
        height->setConstant(height->constant() + (extra > kLargestGrowth ? kLargestGrowth : extra / 3));
        view()->setNeedsLayout();
    }
    auto screen = sharedAs<BankViewController>();
    // The wizard's data source holds the screen through SUWizardWeakDataSource, while the screen
    // is also set as its delegate.
    if (auto wizard = outlets_.wvData.lock()) {
        wizard->setDelegate(screen);
        wizard->setDataSourse(std::make_shared<kovaline::SUWizardWeakDataSource<BankViewController>>(screen));
    }
    if (auto table = outlets_.tableView.lock()) {
        table->setTableDelegate(screen);
        table->setDataSource(screen);
    }
}

void BankViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // The bank is fetched again on every appearance, not only on the first load.
    getData();
}

void BankViewController::getData()
{
    auto screen = sharedAs<BankViewController>();
    // Unlike the summary screen, the result code is ignored here; only a missing bank counts as
    // failure.
    std::make_shared<ZAVApi>()->get_flowbank([screen](int32_t, const std::optional<std::string>& message, std::shared_ptr<ZAVFlowBank> bank) {
        if (!bank) {
            kovaline::AccountRules::showOverTabs(message);
            return;
        }
        ZAVContext::sharedContext()->setUserBank(bank);
        screen->bank_ = bank;
        auto wrap = std::make_shared<SUTableTreeDataWrap>();
        wrap->setHideNoData(true);
        // One addDatas call per row of kGroups, passing that type's entry list and a type from its
        // factory.
        for (const auto& group : kGroups)
            wrap->addDatas(((*bank).*group.list)(), group.type());
        // The old wrap is replaced as a whole rather than updated.
        screen->dataWrap_ = wrap;
        screen->loadBankView();
    });
}

void BankViewController::loadBankView()
{
    if (auto wizard = outlets_.wvData.lock())
        wizard->reloadData();
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

void BankViewController::onExpendClicked(UIControl& sender)
{
    // When toggleGroup reports no change, the table is not reloaded.
    if (!FlowTypeTable::toggleGroup(sender, *dataWrap_))
        return;
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

bool BankViewController::shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>&)
{
    return kovaline::SpendingSegues::allows(identifier);
}

std::optional<int64_t> BankViewController::pageCountsOfWizardView(SUWizardView&)
{
    return kHeaderPages;
}

std::shared_ptr<UIView> BankViewController::wizardViewViewForPage(SUWizardView&, int64_t page)
{
    auto header = SUViewCategory::initFromNib<BankHeaderView>();
    if (!header)
        return nullptr;
    header->setType(static_cast<int>(page));
    // With no bank loaded, both pages show 0.
    double amount = !bank_ ? 0 : page == BankHeaderView::kReceived ? bank_->given() : bank_->giving();
    header->setDataSize(static_cast<float>(amount));
    return header;
}

std::optional<CGFloat> BankViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Group rows are 60 points tall; every other row is an entry row at 35 points.
    return FlowTypeTable::groupAt(*dataWrap_, indexPath.row) ? kGroupRowHeight : kEntryRowHeight;
}

long BankViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return dataWrap_->count();
}

std::shared_ptr<UITableViewCell> BankViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (auto group = FlowTypeTable::groupAt(*dataWrap_, indexPath.row))
        return groupCell(tableView, *group);
    auto entry = FlowTypeTable::entryAt<ZAVFlowBankDetail>(*dataWrap_, indexPath.row);
    // A row that is neither a group nor a ZAVFlowBankDetail entry yields no cell.
    return entry ? entryCell(tableView, *entry) : nullptr;
}

std::shared_ptr<UITableViewCell> BankViewController::groupCell(UITableView& tableView, long group)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kGroupCell);
    auto position = FlowTypeTable::typePosition(*dataWrap_, group);
    // The dequeued cell is returned unfilled when there is no bank, the type has no position, or
    // the position lies past the seven rows of kGroups.
    if (!cell || !bank_ || !position || *position >= std::size(kGroups))
        return cell;
    const auto& type = dataWrap_->types()[static_cast<size_t>(group)];
    const BankGroup& amounts = kGroups[*position];
    double balance = ((*bank_).*amounts.balance)();
    double ending = ((*bank_).*amounts.endingThisMonth)();
    if (auto title = FlowTypeTable::tagged<UILabel>(*cell, kTitleTag))
        title->setText(fmt::format(kGroupTitleFormat, type->title()));
    if (auto figures = FlowTypeTable::tagged<UILabel>(*cell, kAmountsTag))
        figures->setText(fmt::format(kAmountsFormat, ZAVApiUtil::getFlowStringWithKFlow(ending), ZAVApiUtil::getFlowStringWithKFlow(balance - ending)));
    if (auto progress = FlowTypeTable::tagged<UIProgressView>(*cell, kProgressTag))
        progress->setProgress(static_cast<float>(ending / (balance == 0 ? 1 : balance)));
    if (auto expand = FlowTypeTable::tagged<UIButton>(*cell, kExpandTag))
        FlowTypeTable::connectExpandButton(*expand, *dataWrap_, group, sharedAs<BankViewController>(), &BankViewController::onExpendClicked);
    return cell;
}

std::shared_ptr<UITableViewCell> BankViewController::entryCell(UITableView& tableView, const ZAVFlowBankDetail& entry)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kEntryCell);
    if (!cell)
        return nullptr;
    cell->textLabel()->setText(fmt::format(kEntryMonthFormat, entry.endMonth()));
    cell->detailTextLabel()->setText(ZAVApiUtil::getFlowStringWithKFlow(entry.flow_number()));
    return cell;
}

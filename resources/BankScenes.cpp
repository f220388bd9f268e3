#include "resources/BankScenes.h"

#include "bank/BankHeaderView.h"
#include "bank/BankNewViewController.h"
#include "bank/BankViewController.h"
#include "bank/SaveDataViewController.h"
#include "bank/ValidDataViewController.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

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
constexpr CGRect kDetailFrame { { 20, 340 }, { 280, 40 } };

constexpr const char* kDetailTitle = "流量银行明细";
constexpr CGRect kWizardFrame { { 0, 0 }, { 320, 110 } };
constexpr CGRect kSpendBarFrame { { 0, 0 }, { 320, 50 } };
constexpr CGRect kBarDrawFrame { { 20, 5 }, { 130, 40 } };
constexpr CGRect kBarSendFrame { { 170, 5 }, { 130, 40 } };
constexpr CGRect kGroupTitleFrame { { 15, 6 }, { 290, 20 } };
constexpr CGRect kGroupAmountsFrame { { 15, 28 }, { 180, 18 } };
constexpr CGRect kGroupProgressFrame { { 15, 50 }, { 290, 4 } };
constexpr CGRect kGroupExpandFrame { { 205, 24 }, { 100, 24 } };

constexpr CGSize kHeaderPageSize { 320, 110 };
constexpr CGRect kHeaderIconFrame { { 20, 30 }, { 50, 50 } };
constexpr CGRect kHeaderCaptionFrame { { 90, 20 }, { 210, 20 } };
constexpr CGRect kHeaderAmountFrame { { 90, 45 }, { 210, 40 } };

constexpr const char* kUsableTitle = "可用流量";
constexpr CGRect kUsableHeaderFrame { { 0, 0 }, { 320, 112 } };
constexpr CGRect kUsableTotalTitleFrame { { 20, 8 }, { 280, 18 } };
constexpr CGRect kUsableTotalFrame { { 20, 26 }, { 280, 36 } };
constexpr CGRect kTriangleFrame { { 150, 100 }, { 20, 12 } };
constexpr CGRect kTransferButtonFrame { { 20, 66 }, { 280, 30 } };
constexpr CGRect kUsageTitleFrame { { 15, 6 }, { 290, 20 } };
constexpr CGRect kUsageProgressFrame { { 15, 30 }, { 290, 4 } };
constexpr CGRect kUsageExpandFrame { { 205, 36 }, { 100, 22 } };
constexpr CGRect kOpenedMarkFrame { { 15, 40 }, { 14, 14 } };
constexpr CGRect kAccountTitleFrame { { 30, 6 }, { 275, 20 } };
constexpr CGRect kAccountProgressFrame { { 30, 32 }, { 275, 4 } };

constexpr const char* kTransferTitle = "上月流量转存";
constexpr CGRect kTransferTipFrame { { 20, 10 }, { 280, 40 } };
constexpr CGRect kLocalRowFrame { { 0, 60 }, { 320, 44 } };
constexpr CGRect kInnerRowFrame { { 0, 104 }, { 320, 44 } };
constexpr CGRect kOuterRowFrame { { 0, 148 }, { 320, 44 } };
constexpr CGRect kSureFrame { { 20, 212 }, { 280, 40 } };

// The detail screen's column: each subview keeps its height and lies under the one before, the
// last filling what is left, as the storyboard's constraints stack the header, the spending
// buttons and the table.
class StackedColumn : public UIView {
public:
    void layoutSubviews() override
    {
        CGFloat width = bounds().size.width;
        CGFloat y = 0;
        const auto& views = subviews();
        for (size_t index = 0; index < views.size(); ++index) {
            bool last = index + 1 == views.size();
            CGFloat height = last ? std::max<CGFloat>(0, bounds().size.height - y) : views[index]->bounds().size.height;
            views[index]->setFrame(CGRectMake(0, y, width, height));
            y += height;
        }
    }
};

// A rich-text amount that is also the control of an action, as the storyboard covers it with a button.
std::shared_ptr<SURichTextView> tappableAmount(const std::shared_ptr<UIView>& parent, const std::string& identifier, const CGRect& frame,
    BankNewViewController& owner, void (BankNewViewController::*action)(UIControl&))
{
    auto amount = outlet<SURichTextView>(parent, identifier, frame);
    connect(button(parent, identifier + "Button", frame, ""), owner, action);
    return amount;
}

}

void BankScenes::buildBankView(UIViewController& owner)
{
    auto& bank = dynamic_cast<BankNewViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    BankNewViewController::Outlets outlets;
    label(view, "", kReceivedTitleFrame, "累计获赠");
    outlets.rtTotalGetData = tappableAmount(view, "rtTotalGetData", kReceivedFrame, bank, &BankNewViewController::onTotalGetClicked);
    label(view, "", kGivenTitleFrame, "累计赠送");
    outlets.rtTotalSendData = tappableAmount(view, "rtTotalSendData", kGivenFrame, bank, &BankNewViewController::onTotalSendClicked);
    label(view, "", kBdllTitleFrame, "本地流量");
    outlets.rtBdll = outlet<SURichTextView>(view, "rtBdll", kBdllFrame);
    label(view, "", kGnllTitleFrame, "国内流量");
    outlets.rtGnll = outlet<SURichTextView>(view, "rtGnll", kGnllFrame);

    auto bdllValid = outlet<UILabel>(view, "lblBdllValid", kBdllValidFrame);
    outlets.lblBdllValid = bdllValid;
    outlets.widthBdllValid = NSLayoutConstraint::constraintWithItem(bdllValid, NSLayoutAttribute::Width, kBdllValidFrame.size.width);
    outlets.btnBdllValid = connect(button(view, "btnBdllValid", kBdllHelpFrame, "?"), bank, &BankNewViewController::onValidBdllClicked);
    auto gnllValid = outlet<UILabel>(view, "lblGnllValid", kGnllValidFrame);
    outlets.lblGnllValid = gnllValid;
    outlets.widthGnllValid = NSLayoutConstraint::constraintWithItem(gnllValid, NSLayoutAttribute::Width, kGnllValidFrame.size.width);
    outlets.btnGnllValid = connect(button(view, "btnGnllValid", kGnllHelpFrame, "?"), bank, &BankNewViewController::onValidGnllClicked);
    outlets.lblEndDay = outlet<UILabel>(view, "lblEndDay", kEndDayFrame);

    connectSegue(button(view, "btnDrawData", kDrawFrame, "取流量"), bank, BankNewViewController::kDrawSegue);
    connectSegue(button(view, "btnSendData", kSendFrame, "送流量"), bank, BankNewViewController::kSendSegue);
    connect(button(view, "btnRefresh", kRefreshFrame, "刷新"), bank, &BankNewViewController::refreshButtonClicked);
    connectSegue(button(view, "btnBankDetail", kDetailFrame, "查看明细"), bank, kDetailSegue);

    bank.setOutlets(std::move(outlets));
    bank.setTitle(kTitle);
    bank.setView(view);
}

void BankScenes::buildBankDetailView(UIViewController& owner)
{
    auto& detail = dynamic_cast<BankViewController&>(owner);
    auto view = UIView::create<StackedColumn>(UIScreen::mainScreen().bounds());
    BankViewController::Outlets outlets;

    auto wizard = outlet<SUWizardView>(view, "wvData", kWizardFrame);
    outlets.wvData = wizard;
    outlets.heigthOfWizard = NSLayoutConstraint::constraintWithItem(wizard, NSLayoutAttribute::Height, kWizardFrame.size.height);
    auto bar = UIView::create(kSpendBarFrame);
    view->addSubview(bar);
    connectSegue(button(bar, "btnDrawData", kBarDrawFrame, "取流量"), detail, SpendingSegues::kDrawSegue);
    connectSegue(button(bar, "btnSendData", kBarSendFrame, "送流量"), detail, SpendingSegues::kSendSegue);

    auto table = outlet<UITableView>(view, "tableView", view->bounds());
    table->registerCellPrototype(BankViewController::kGroupCell, [] {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, BankViewController::kGroupCell);
        auto content = cell->contentView();
        outlet<UILabel>(content, "", kGroupTitleFrame)->setTag(BankViewController::kTitleTag);
        outlet<UILabel>(content, "", kGroupAmountsFrame)->setTag(BankViewController::kAmountsTag);
        outlet<UIProgressView>(content, "", kGroupProgressFrame)->setTag(BankViewController::kProgressTag);
        button(content, "", kGroupExpandFrame, "")->setTag(BankViewController::kExpandTag);
        return cell;
    });
    table->registerCellPrototype(BankViewController::kEntryCell,
        [] { return UITableViewCell::create(UITableViewCellStyle::Value1, BankViewController::kEntryCell); });
    outlets.tableView = table;

    detail.setOutlets(std::move(outlets));
    detail.setTitle(kDetailTitle);
    detail.setView(view);
}

UINib::Objects BankScenes::buildBankHeaderView(const std::shared_ptr<NSObject>&)
{
    auto page = UIView::decode<BankHeaderView>(CGRectMake(0, 0, kHeaderPageSize.width, kHeaderPageSize.height));
    page->setImgBg(outlet<UIImageView>(page, "imgBg", page->bounds(), Made::decoded));
    page->setImgType(outlet<UIImageView>(page, "imgType", kHeaderIconFrame, Made::decoded));
    page->setLblType(outlet<UILabel>(page, "lblType", kHeaderCaptionFrame, Made::decoded));
    page->setLblDataSize(outlet<UILabel>(page, "lblDataSize", kHeaderAmountFrame, Made::decoded));
    return { page };
}

void BankScenes::buildUsableDataView(UIViewController& owner)
{
    auto& usable = dynamic_cast<ValidDataViewController&>(owner);
    auto view = UIView::create<StackedColumn>(UIScreen::mainScreen().bounds());
    ValidDataViewController::Outlets outlets;

    auto header = UIView::create(kUsableHeaderFrame);
    view->addSubview(header);
    label(header, "", kUsableTotalTitleFrame, "本月剩余可用");
    outlets.rtTotalData = outlet<SURichTextView>(header, "rtTotalData", kUsableTotalFrame);
    connectSegue(button(header, "btnSaveData", kTransferButtonFrame, kTransferTitle), usable, kTransferSegue);
    auto triangle = outlet<UIImageView>(header, "triangleImageView", kTriangleFrame);
    triangle->setImage(UIImage::imageNamed("grayArrow"));
    outlets.triangleImageView = triangle;

    auto table = outlet<UITableView>(view, "tableView", view->bounds());
    table->registerCellPrototype(ValidDataViewController::kGroupCell, [] {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, ValidDataViewController::kGroupCell);
        auto content = cell->contentView();
        outlet<UILabel>(content, "", kUsageTitleFrame)->setTag(ValidDataViewController::kTitleTag);
        outlet<UIProgressView>(content, "", kUsageProgressFrame)->setTag(ValidDataViewController::kProgressTag);
        button(content, "", kUsageExpandFrame, "")->setTag(ValidDataViewController::kExpandTag);
        auto mark = outlet<UIImageView>(content, "", kOpenedMarkFrame);
        mark->setImage(UIImage::imageNamed("grayArrow"));
        mark->setTag(ValidDataViewController::kOpenedMarkTag);
        return cell;
    });
    table->registerCellPrototype(ValidDataViewController::kAccountCell, [] {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, ValidDataViewController::kAccountCell);
        auto content = cell->contentView();
        outlet<UILabel>(content, "", kAccountTitleFrame)->setTag(ValidDataViewController::kTitleTag);
        outlet<UIProgressView>(content, "", kAccountProgressFrame)->setTag(ValidDataViewController::kAccountProgressTag);
        return cell;
    });
    outlets.tableView = table;

    usable.setOutlets(std::move(outlets));
    usable.setTitle(kUsableTitle);
    usable.setView(view);
}

void BankScenes::buildTransferView(UIViewController& owner)
{
    auto& transfer = dynamic_cast<SaveDataViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto tip = label(view, "lblTip", kTransferTipFrame, "上月套餐剩余的流量将转存到您的流量银行");
    tip->setNumberOfLines(0);
    auto row = [&](const char* identifier, const CGRect& frame, const char* text) {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, std::nullopt);
        cell->setFrame(frame);
        cell->setAccessibilityIdentifier(identifier);
        cell->textLabel()->setText(text);
        view->addSubview(cell);
        return cell;
    };
    SaveDataViewController::Outlets outlets;
    outlets.cellLocalData = row("cellLocalData", kLocalRowFrame, "本地流量");
    outlets.cellInnerData = row("cellInnerData", kInnerRowFrame, "国内流量");
    outlets.cellOuterData = row("cellOuterData", kOuterRowFrame, "国际流量");
    connect(button(view, "btnSure", kSureFrame, "确定转存"), transfer, &SaveDataViewController::onSureClicked);

    transfer.setOutlets(std::move(outlets));
    transfer.setTitle(kTransferTitle);
    transfer.setView(view);
}

}

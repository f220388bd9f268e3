/*
 * Builds in code the views of the bank and usable-data screens of the storyboard "Main", plus the
 * nib of the bank detail's header pages. Each scene builder casts its owner to the controller
 * class it expects and places labels, rich-text amounts, buttons and tables at fixed frames in a
 * 320-wide layout. It gathers the views into that controller's Outlets and wires buttons to
 * actions or to segue identifiers. Finally it hands the outlets, then the title, then the view to
 * the controller. The detail and usable-data screens use StackedColumn, so their table takes
 * whatever height is left below the fixed rows.
 */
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

// These frames are kept as constants because their widths also seed the width constraints handed
// to the controller. Each "?" button starts where its label ends (20 + 110 = 130, 170 + 110 =
// 280).
constexpr CGRect kBdllValidFrame { { 20, 158 }, { 110, 18 } };
constexpr CGRect kGnllValidFrame { { 170, 158 }, { 110, 18 } };

constexpr const char* kDetailTitle = "流量银行明细";
// The 110-point height doubles as the starting value of the wizard's height constraint. As the
// first subview of a StackedColumn, it is also the height the column keeps for it.
constexpr CGRect kWizardFrame { { 0, 0 }, { 320, 110 } };

// Same 320 by 110 as the detail's wizard, in which these pages are shown.
constexpr CGSize kHeaderPageSize { 320, 110 };

constexpr const char* kUsableTitle = "可用流量";

constexpr const char* kTransferTitle = "上月流量转存";

// The detail screen's column: each subview keeps its height and lies under the one before, the
// last filling what is left, as the storyboard's constraints stack the header, the spending
// buttons and the table.
class StackedColumn : public UIView {
public:
    void layoutSubviews() override
    {
        // Every subview gets the column's width, and every subview but the last keeps its current
        // bounds height. A height changed before the next layout is therefore honoured.
        CGFloat width = bounds().size.width;
        CGFloat y = 0;
        const auto& views = subviews();
        for (size_t index = 0; index < views.size(); ++index) {
            bool last = index + 1 == views.size();
            // Example: a 568-high column holding the 110-high wizard, the 50-high bar and the
            // table. This puts the wizard at y 0, the bar at y 110 and the table at y 160 with
            // height 408. If the fixed rows are taller than the bounds, the last view gets 0
            // rather than a negative height.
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
    // The amount and an untitled button share one frame. The button is made second, so it lies
    // over the text and takes the taps.
    auto amount = outlet<SURichTextView>(parent, identifier, frame);
    // The button's identifier is the amount's with "Button" appended, e.g. "rtTotalGetDataButton".
    connect(button(parent, identifier + "Button", frame, ""), owner, action);
    return amount;
}

}

void BankScenes::buildBankView(UIViewController& owner)
{
    // A dynamic_cast on a reference throws std::bad_cast if this builder is registered for another
    // controller class.
    auto& bank = dynamic_cast<BankNewViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    BankNewViewController::Outlets outlets;
    label(view, "", CGRectMake(20, 10, 130, 18), "累计获赠");
    outlets.rtTotalGetData = tappableAmount(view, "rtTotalGetData", CGRectMake(20, 30, 130, 40), bank, &BankNewViewController::onTotalGetClicked);
    label(view, "", CGRectMake(170, 10, 130, 18), "累计赠送");
    outlets.rtTotalSendData = tappableAmount(view, "rtTotalSendData", CGRectMake(170, 30, 130, 40), bank, &BankNewViewController::onTotalSendClicked);
    label(view, "", CGRectMake(20, 90, 130, 18), "本地流量");
    outlets.rtBdll = outlet<SURichTextView>(view, "rtBdll", CGRectMake(20, 110, 130, 44));
    label(view, "", CGRectMake(170, 90, 130, 18), "国内流量");
    outlets.rtGnll = outlet<SURichTextView>(view, "rtGnll", CGRectMake(170, 110, 130, 44));

    auto bdllValid = outlet<UILabel>(view, "lblBdllValid", kBdllValidFrame);
    outlets.lblBdllValid = bdllValid;
    // The width constraint starts at the label's 110-point frame width. It is handed to the
    // controller next to the label and its "?" button.
    outlets.widthBdllValid = NSLayoutConstraint::constraintWithItem(bdllValid, NSLayoutAttribute::Width, kBdllValidFrame.size.width);
    outlets.btnBdllValid = connect(button(view, "btnBdllValid", CGRectMake(130, 158, 20, 18), "?"), bank, &BankNewViewController::onValidBdllClicked);
    auto gnllValid = outlet<UILabel>(view, "lblGnllValid", kGnllValidFrame);
    outlets.lblGnllValid = gnllValid;
    outlets.widthGnllValid = NSLayoutConstraint::constraintWithItem(gnllValid, NSLayoutAttribute::Width, kGnllValidFrame.size.width);
    outlets.btnGnllValid = connect(button(view, "btnGnllValid", CGRectMake(280, 158, 20, 18), "?"), bank, &BankNewViewController::onValidGnllClicked);
    outlets.lblEndDay = outlet<UILabel>(view, "lblEndDay", CGRectMake(20, 190, 280, 18));

    // Draw and send use the controller's own segue identifiers, while the detail uses
    // BankScenes::kDetailSegue. All three must match the segues registered with this scene as
    // their source.
    connectSegue(button(view, "btnDrawData", CGRectMake(20, 230, 130, 40), "取流量"), bank, BankNewViewController::kDrawSegue);
    connectSegue(button(view, "btnSendData", CGRectMake(170, 230, 130, 40), "送流量"), bank, BankNewViewController::kSendSegue);
    connect(button(view, "btnRefresh", CGRectMake(20, 290, 280, 40), "刷新"), bank, &BankNewViewController::refreshButtonClicked);
    connectSegue(button(view, "btnBankDetail", CGRectMake(20, 340, 280, 40), "查看明细"), bank, kDetailSegue);

    // The outlets are moved in, so the local Outlets is not read again; the view is set last.
    bank.setOutlets(std::move(outlets));
    bank.setTitle(kTitle);
    bank.setView(view);
}

void BankScenes::buildBankDetailView(UIViewController& owner)
{
    auto& detail = dynamic_cast<BankViewController&>(owner);
    // The column's three subviews are, in order, the wizard, the spending bar and the table.
    auto view = UIView::create<StackedColumn>(UIScreen::mainScreen().bounds());
    BankViewController::Outlets outlets;

    auto wizard = outlet<SUWizardView>(view, "wvData", kWizardFrame);
    outlets.wvData = wizard;
    // The height constraint starts at the wizard's 110-point frame height.
    outlets.heigthOfWizard = NSLayoutConstraint::constraintWithItem(wizard, NSLayoutAttribute::Height, kWizardFrame.size.height);
    // The bar is not an outlet. It only holds the two spending buttons, and its 50-point height
    // fixes the second row of the column.
    auto bar = UIView::create(CGRectMake(0, 0, 320, 50));
    view->addSubview(bar);
    // These segue identifiers come from SpendingSegues, not from BankNewViewController, so they
    // must match the detail scene's own segue lines.
    connectSegue(button(bar, "btnDrawData", CGRectMake(20, 5, 130, 40), "取流量"), detail, SpendingSegues::kDrawSegue);
    connectSegue(button(bar, "btnSendData", CGRectMake(170, 5, 130, 40), "送流量"), detail, SpendingSegues::kSendSegue);

    // The table starts with the whole bounds; StackedColumn's layout moves it to y 160 and gives
    // it the remaining height.
    auto table = outlet<UITableView>(view, "tableView", view->bounds());
    // Group cells carry a title, an amounts label, a progress bar and an expand button, each keyed
    // by a tag of the controller's so cell code can look it up.
    table->registerCellPrototype(BankViewController::kGroupCell, [] {
        using Detail = BankViewController;
        return prototypeCell(Detail::kGroupCell, { { Detail::kTitleTag, UIView::create<UILabel>(CGRectMake(15, 6, 290, 20)) },
            { Detail::kAmountsTag, UIView::create<UILabel>(CGRectMake(15, 28, 180, 18)) },
            { Detail::kProgressTag, UIView::create<UIProgressView>(CGRectMake(15, 50, 290, 4)) },
            { Detail::kExpandTag, button(nullptr, "", CGRectMake(205, 24, 100, 24), "") } });
    });
    // Entry cells are plain Value1-style cells with no tagged subviews.
    table->registerCellPrototype(BankViewController::kEntryCell,
        [] { return UITableViewCell::create(UITableViewCellStyle::Value1, BankViewController::kEntryCell); });
    outlets.tableView = table;

    detail.setOutlets(std::move(outlets));
    detail.setTitle(kDetailTitle);
    detail.setView(view);
}

// The owner argument is ignored. The page and its four outlets are made through the decoded paths,
// and the page is the nib's only top-level object.
UINib::Objects BankScenes::buildBankHeaderView(const std::shared_ptr<NSObject>&)
{
    auto page = UIView::decode<BankHeaderView>(CGRectMake(0, 0, kHeaderPageSize.width, kHeaderPageSize.height));
    // The background image fills the whole 320 by 110 page; the type icon and the two labels to
    // its right (x 90) sit over it.
    page->setOutlets({ outlet<UIImageView>(page, "imgBg", page->bounds(), Made::decoded),
        outlet<UIImageView>(page, "imgType", CGRectMake(20, 30, 50, 50), Made::decoded),
        outlet<UILabel>(page, "lblType", CGRectMake(90, 20, 210, 20), Made::decoded),
        outlet<UILabel>(page, "lblDataSize", CGRectMake(90, 45, 210, 40), Made::decoded) });
    return { page };
}

void BankScenes::buildUsableDataView(UIViewController& owner)
{
    auto& usable = dynamic_cast<ValidDataViewController&>(owner);
    // Here the column's rows are the 112-high header and then the table, which fills the rest.
    auto view = UIView::create<StackedColumn>(UIScreen::mainScreen().bounds());
    ValidDataViewController::Outlets outlets;

    auto header = UIView::create(CGRectMake(0, 0, 320, 112));
    view->addSubview(header);
    label(header, "", CGRectMake(20, 8, 280, 18), "本月剩余可用");
    outlets.rtTotalData = outlet<SURichTextView>(header, "rtTotalData", CGRectMake(20, 26, 280, 36));
    // The transfer button's title is the same constant the transfer screen uses as its title.
    connectSegue(button(header, "btnSaveData", CGRectMake(20, 66, 280, 30), kTransferTitle), usable, kTransferSegue);
    // The arrow sits at the header's bottom centre: 150 + 20 / 2 = 160 in a 320 width, and 100 +
    // 12 = 112, the header's height.
    auto triangle = outlet<UIImageView>(header, "triangleImageView", CGRectMake(150, 100, 20, 12));
    triangle->setImage(UIImage::imageNamed("grayArrow"));
    outlets.triangleImageView = triangle;

    auto table = outlet<UITableView>(view, "tableView", view->bounds());
    // The opened mark is made inside the lambda, so each call returns a cell with its own image
    // view.
    table->registerCellPrototype(ValidDataViewController::kGroupCell, [] {
        using Usable = ValidDataViewController;
        auto mark = UIView::create<UIImageView>(CGRectMake(15, 40, 14, 14));
        mark->setImage(UIImage::imageNamed("grayArrow"));
        return prototypeCell(Usable::kGroupCell, { { Usable::kTitleTag, UIView::create<UILabel>(CGRectMake(15, 6, 290, 20)) },
            { Usable::kProgressTag, UIView::create<UIProgressView>(CGRectMake(15, 30, 290, 4)) },
            { Usable::kExpandTag, button(nullptr, "", CGRectMake(205, 36, 100, 22), "") }, { Usable::kOpenedMarkTag, mark } });
    });
    table->registerCellPrototype(ValidDataViewController::kAccountCell, [] {
        using Usable = ValidDataViewController;
        // Account rows are indented to x 30, 15 points past the group rows, and use their own
        // progress tag.
        return prototypeCell(Usable::kAccountCell, { { Usable::kTitleTag, UIView::create<UILabel>(CGRectMake(30, 6, 275, 20)) },
            { Usable::kAccountProgressTag, UIView::create<UIProgressView>(CGRectMake(30, 32, 275, 4)) } });
    });
    outlets.tableView = table;

    usable.setOutlets(std::move(outlets));
    usable.setTitle(kUsableTitle);
    usable.setView(view);
}

void BankScenes::buildTransferView(UIViewController& owner)
{
    auto& transfer = dynamic_cast<SaveDataViewController&>(owner);
    // This screen is a plain view, not a StackedColumn, so every frame below stays where it is
    // placed.
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto tip = label(view, "lblTip", CGRectMake(20, 10, 280, 40), "上月套餐剩余的流量将转存到您的流量银行");
    // Zero lines means no limit, so the tip wraps within its 40-point frame.
    tip->setNumberOfLines(0);
    // The cells are bare subviews outside any table, so they have no reuse identifier. Each one's
    // accessibility identifier is its outlet's name.
    auto row = [&](const char* identifier, const CGRect& frame, const char* text) {
        auto cell = UITableViewCell::create(UITableViewCellStyle::Default, std::nullopt);
        cell->setFrame(frame);
        cell->setAccessibilityIdentifier(identifier);
        cell->textLabel()->setText(text);
        view->addSubview(cell);
        return cell;
    };
    SaveDataViewController::Outlets outlets;
    // Rows are 44 high at y 60, 104 and 148, so the last ends at 192 and the button at 212 leaves
    // a 20-point gap.
    outlets.cellLocalData = row("cellLocalData", CGRectMake(0, 60, 320, 44), "本地流量");
    outlets.cellInnerData = row("cellInnerData", CGRectMake(0, 104, 320, 44), "国内流量");
    outlets.cellOuterData = row("cellOuterData", CGRectMake(0, 148, 320, 44), "国际流量");
    connect(button(view, "btnSure", CGRectMake(20, 212, 280, 40), "确定转存"), transfer, &SaveDataViewController::onSureClicked);

    transfer.setOutlets(std::move(outlets));
    transfer.setTitle(kTransferTitle);
    transfer.setView(view);
}

}

/*
 * Builds the four recipient-picker views from shared parts. buildPicker lays out the search bar,
 * cancel button, table with its user cell and the no-match view, then hands the picker its
 * outlets. The recent forms add the link to all contacts. The multi-select forms add the chosen
 * carousel, review link and confirm button through addSelection, then move the table down by the
 * height that call returns. lowerTable finds the table only by the identifier "tableView", the
 * name buildPicker gives it.
 */
#include "resources/PickerScenes.h"

#include "bank/SendListAllViewController.h"
#include "bank/SendListViewController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "redpacket/SendRPListViewController.h"
#include "platform/uikit/UIButton.h"
#include "platform/kits/Carousel.h"
#include "platform/uikit/UIImageView.h"
#include "resources/ControllerScene.h"
#include "shared_utils/ui/SURichTextView.h"

namespace kovaline {
namespace {

constexpr CGRect kSearchFrame { { 0, 0 }, { 260, 44 } };
constexpr CGRect kPickerLinkFrame { { 15, 44 }, { 290, 30 } };
constexpr CGRect kNoUserFrame { { 0, 80 }, { 320, 90 } };
constexpr CGFloat kChosenHeight = 55;
constexpr CGFloat kChosenBarHeight = 30;
constexpr CGFloat kDetailWidth = 150;
constexpr CGFloat kSureWidth = 100;

// The picture is 34 square, with 5 above and below in a 44-high row. The name starts at 54, which
// is 10 past the picture.
std::shared_ptr<UITableViewCell> userCell()
{
    using Picker = RecipientPicker;
    return prototypeCell(Picker::kCellIdentifier,
        { { Picker::kPictureTag, UIView::create<UIImageView>(CGRectMake(10, 5, 34, 34)) }, { Picker::kNameTag, rowText(CGRectMake(54, 0, 256, 44)) } });
}

// The parts both pickers have; the table starts at `tableTop`. The no-match view is hidden
// until the picker shows it, or, for a picker that never toggles it, always shown below the table.
std::shared_ptr<UIView> buildPicker(RecipientPicker& picker, CGFloat tableTop, bool noUserAlwaysShown)
{
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    RecipientPicker::Outlets outlets;
    auto search = outlet<UISearchBar>(view, "sbUser", kSearchFrame);
    search->setPlaceholder("搜索姓名或手机号");
    outlets.sbUser = search;
    connect(button(view, "btnCancel", CGRectMake(260, 0, 60, 44), "取消"), picker, &RecipientPicker::onCancelClicked);
    CGRect bounds = view->bounds();
    // When the no-match view is always shown, the table stops 90 short of the bottom. On a
    // 568-high screen it ends at 478, where that view begins.
    CGFloat tableBottom = bounds.size.height - (noUserAlwaysShown ? kNoUserFrame.size.height : 0);
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, tableTop, bounds.size.width, tableBottom - tableTop));
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerCellPrototype(RecipientPicker::kCellIdentifier, userCell);
    outlets.tableView = table;
    auto noUser = outlet<UIView>(view, "viewNoUser", kNoUserFrame);
    if (noUserAlwaysShown) {
        noUser->setFrame(CGRectMake(0, tableBottom, bounds.size.width, kNoUserFrame.size.height));
        // A flexible top margin keeps the no-match view on the bottom edge while the table above
        // it stretches.
        noUser->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    } else {
        noUser->setHidden(true);
    }
    outlets.viewNoUser = noUser;
    label(noUser, "", CGRectMake(15, 5, 290, 30), "通讯录中没有该号码");
    connect(button(noUser, "btnSendNoUser", CGRectMake(60, 40, 200, 40), "赠送给该号码"), picker, &RecipientPicker::onSendNoUser);
    picker.setOutlets(std::move(outlets));
    return view;
}

// The carousel of the chosen, the link to review them and the confirm button, from `top` down;
// answers the height they take.
template <class Picker>
CGFloat addSelection(Picker& picker, const std::shared_ptr<UIView>& view, CGFloat top)
{
    RecipientSelection::Outlets outlets;
    CGFloat width = view->bounds().size.width;
    outlets.viewSelUsers = outlet<Carousel>(view, "viewSelUsers", CGRectMake(0, top, width, kChosenHeight));
    // The link and the confirm button share the 30-high bar right under the 55-high carousel.
    auto detail = link(view, "ulDetail", CGRectMake(15, top + kChosenHeight, kDetailWidth, kChosenBarHeight), "查看已选好友", "已选好友");
    // As wide as its text, so that a tap on the link lands on the underlined words.
    detail->sizeToFit();
    detail->setHidden(true);
    outlets.ulDetail = detail;
    // On a 320-wide view the confirm button starts at 210 (320 − 100 − 10), leaving 10 on the
    // right.
    outlets.btnSure = connect(button(view, "btnSure", CGRectMake(width - kSureWidth - 10, top + kChosenHeight, kSureWidth, kChosenBarHeight), "确定"),
        picker, &Picker::onSureClicked);
    picker.setSelectionOutlets(std::move(outlets));
    // 55 + 30 = 85, the amount the caller lowers the table by.
    return kChosenHeight + kChosenBarHeight;
}

// The table of a picker, moved down to make room above it.
void lowerTable(const std::shared_ptr<UIView>& view, CGFloat by)
{
    for (const auto& subview : view->subviews()) {
        if (subview->accessibilityIdentifier() != "tableView")
            continue;
        auto frame = subview->frame();
        // The bottom edge stays put: the top moves down by `by` and the height shrinks by the same
        // amount. Only direct subviews are checked, and if none matches, nothing moves.
        subview->setFrame(CGRectMake(frame.origin.x, frame.origin.y + by, frame.size.width, frame.size.height - by));
    }
}

std::shared_ptr<SUUnderLineView> moreUserLink(const std::shared_ptr<UIView>& view)
{
    auto more = link(view, "ulvMoreUser", kPickerLinkFrame, "查看全部联系人", "全部联系人");
    // As wide as its text, so that a tap on the link lands on the underlined words.
    more->sizeToFit();
    return more;
}

}

void PickerScenes::buildFullPickerView(UIViewController& owner)
{
    auto& picker = dynamic_cast<SendListAllViewController&>(owner);
    // With no recent link, the table starts right under the 44-high search bar.
    auto view = buildPicker(picker, kSearchFrame.size.height, false);
    picker.setTitle(kFullTitle);
    picker.setView(view);
}

void PickerScenes::buildRecentPickerView(UIViewController& owner)
{
    auto& picker = dynamic_cast<SendListViewController&>(owner);
    // The table starts at 74, under the link that spans 44 to 74.
    auto view = buildPicker(picker, kPickerLinkFrame.origin.y + kPickerLinkFrame.size.height, true);
    picker.setLinkOutlets({ moreUserLink(view) });
    picker.setTitle(kRecentTitle);
    picker.setView(view);
}

void PickerScenes::buildMultiPickerView(UIViewController& owner)
{
    auto& picker = dynamic_cast<SendRPListAllViewController&>(owner);
    auto view = buildPicker(picker, kSearchFrame.size.height, false);
    // The selection goes under the search bar at 44, so the table ends up starting at 44 + 85 =
    // 129.
    lowerTable(view, addSelection(picker, view, kSearchFrame.size.height));
    picker.setTitle(kMultiTitle);
    picker.setView(view);
}

void PickerScenes::buildRecentMultiPickerView(UIViewController& owner)
{
    auto& picker = dynamic_cast<SendRPListViewController&>(owner);
    CGFloat top = kPickerLinkFrame.origin.y + kPickerLinkFrame.size.height;
    auto view = buildPicker(picker, top, true);
    picker.setLinkOutlets({ moreUserLink(view) });
    // Here the selection starts at 74, under the link, so the table starts at 159. The title is
    // the same as the full multi picker's.
    lowerTable(view, addSelection(picker, view, top));
    picker.setTitle(kMultiTitle);
    picker.setView(view);
}

}

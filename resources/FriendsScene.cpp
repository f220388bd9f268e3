/*
 * Builds the friends screen in three parts. A search field sits under the top 64 points and a
 * table of friend rows fills the rest below it. Over both, a white loading view covers the whole
 * view and holds a contact text and a progress bar.
 */
#include "resources/FriendsScene.h"

#include "bank/FriendsViewController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

constexpr const char* kTitle = "我的好友";
constexpr CGFloat kTop = 64;
constexpr CGFloat kSearchHeight = 44;
constexpr CGFloat kFriendRowHeight = 60;

// Each row has a picture on the left, the name over the phone beside it and a button on the right,
// each tagged as the controller finds it.
std::shared_ptr<UITableViewCell> friendCell()
{
    using Friends = FriendsViewController;
    return prototypeCell(Friends::kCell, { { Friends::kPictureTag, UIView::create<UIImageView>(CGRectMake(10, 8, 44, 44)) },
        { Friends::kNameTag, UIView::create<UILabel>(CGRectMake(64, 8, 160, 22)) },
        { Friends::kPhoneTag, UIView::create<UILabel>(CGRectMake(64, 30, 160, 22)) },
        { Friends::kButtonTag, UIView::create<UIButton>(CGRectMake(240, 15, 70, 30)) } });
}

}

void FriendsScene::buildFriendsView(UIViewController& owner)
{
    auto& screen = dynamic_cast<FriendsViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    const CGFloat width = view->bounds().size.width;
    const CGFloat height = view->bounds().size.height;
    FriendsViewController::Outlets outlets;
    outlets.sbUser = textField(view, "sbUser", CGRectMake(0, kTop, width, kSearchHeight), "搜索");
    const CGFloat tableTop = kTop + kSearchHeight;
    // The table fills the rest of the height: on a 568-point screen it starts at 64 + 44 = 108 and
    // is 460 tall.
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, tableTop, width, height - tableTop));
    table->setRowHeight(kFriendRowHeight);
    // Registers the maker function itself, not a made cell.
    table->registerCellPrototype(FriendsViewController::kCell, friendCell);
    outlets.tableView = table;
    // Added last, so it is drawn over the search field and the table.
    auto loading = outlet<UIView>(view, "viewLoading", view->bounds());
    loading->setBackgroundColor(UIColor::whiteColor());
    outlets.rtContact = outlet<SURichTextView>(loading, "rtContact", CGRectMake(20, 160, 280, 30));
    outlets.pgrLoading = outlet<UIProgressView>(loading, "pgrLoading", CGRectMake(20, 200, 280, 4));
    outlets.viewLoading = loading;
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kTitle);
    screen.setView(view);
}

}

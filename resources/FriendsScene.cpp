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
constexpr const char* kSearchPlaceholder = "搜索";
constexpr CGFloat kTop = 64;
constexpr CGFloat kSearchHeight = 44;
constexpr CGFloat kRowHeight = 60;
constexpr CGRect kPictureFrame { { 10, 8 }, { 44, 44 } };
constexpr CGRect kNameFrame { { 64, 8 }, { 160, 22 } };
constexpr CGRect kPhoneFrame { { 64, 30 }, { 160, 22 } };
constexpr CGRect kButtonFrame { { 240, 15 }, { 70, 30 } };
constexpr CGRect kCounterFrame { { 20, 160 }, { 280, 30 } };
constexpr CGRect kProgressFrame { { 20, 200 }, { 280, 4 } };

std::shared_ptr<UITableViewCell> friendCell()
{
    auto cell = UITableViewCell::create(UITableViewCellStyle::Default, FriendsViewController::kCell);
    auto content = cell->contentView();
    auto picture = UIView::create<UIImageView>(kPictureFrame);
    picture->setTag(FriendsViewController::kPictureTag);
    content->addSubview(picture);
    auto name = UIView::create<UILabel>(kNameFrame);
    name->setTag(FriendsViewController::kNameTag);
    content->addSubview(name);
    auto phone = UIView::create<UILabel>(kPhoneFrame);
    phone->setTag(FriendsViewController::kPhoneTag);
    content->addSubview(phone);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(kButtonFrame);
    button->setTag(FriendsViewController::kButtonTag);
    content->addSubview(button);
    return cell;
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
    auto search = outlet<UITextField>(view, "sbUser", CGRectMake(0, kTop, width, kSearchHeight));
    search->setPlaceholder(kSearchPlaceholder);
    outlets.sbUser = search;
    const CGFloat tableTop = kTop + kSearchHeight;
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, tableTop, width, height - tableTop));
    table->setRowHeight(kRowHeight);
    table->registerCellPrototype(FriendsViewController::kCell, friendCell);
    outlets.tableView = table;
    auto loading = outlet<UIView>(view, "viewLoading", view->bounds());
    loading->setBackgroundColor(UIColor::whiteColor());
    outlets.rtContact = outlet<SURichTextView>(loading, "rtContact", kCounterFrame);
    outlets.pgrLoading = outlet<UIProgressView>(loading, "pgrLoading", kProgressFrame);
    outlets.viewLoading = loading;
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kTitle);
    screen.setView(view);
}

}

/*
 * Fills the result screen from a record and, when given, the other person. viewDidLoad styles the
 * two rich-text views and fills the screen, and setRecord fills again once the view is loaded. So
 * the screen ends up filled whether the record or the view load comes first. The title, the people
 * line and the pictures depend on whether the user gave or received the data, and the record's
 * pool description replaces the line. Sharing snapshots the share area and uses the people line's
 * text as the share title.
 */
#include "bank/SendResultViewController.h"

#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/shell/ShareUtils.h"
#include "core/shell/ZAVTheme.h"
#include "platform/kits/ImageLoader.h"
#include "shared_utils/ui/SUUiUtils.h"

#include <fmt/format.h>

namespace {

constexpr const char* kNameAndPhone = "{}({})";
constexpr const char* kReceivedFromUser = "收到{}({})赠送的流量";
constexpr const char* kReceivedFromName = "收到{}赠送的流量";
constexpr const char* kAmountAndType = "{}({})";
constexpr CGFloat kAmountBoldSize = 20;

// Loads the URL into the image view only while the view still exists.
void loadPicture(const std::weak_ptr<UIImageView>& weak, const std::optional<std::string>& url)
{
    if (auto view = weak.lock())
        kovaline::ImageLoader::shared()->setImageWithURL(view, url, ZAVApiUtil::defaultHeader());
}

// The logged-in user's head picture, or none when nobody is logged in.
std::optional<std::string> ownPicture()
{
    auto user = ZAVContext::sharedContext()->user();
    return user ? user->head_image() : std::nullopt;
}

}

void SendResultViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    if (auto text = outlets_.rtSendTo.lock())
        text->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
    if (auto amount = outlets_.rfDesc.lock()) {
        amount->setBoldFont(UIFont::systemFontOfSize(kAmountBoldSize));
        amount->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
    }
    fill();
}

void SendResultViewController::setRecord(std::shared_ptr<ZAVFlowRecord> record, bool isSend)
{
    record_ = std::move(record);
    isSend_ = isSend;
    if (isViewLoaded())
        fill();
}

void SendResultViewController::fill()
{
    fillPeople();
    fillAmount();
    if (auto desc = outlets_.lblDesc.lock())
        desc->setText(record_ ? record_->content() : std::nullopt);
}

void SendResultViewController::fillPeople()
{
    auto title = outlets_.lblSendTitle.lock();
    auto line = outlets_.rtSendTo.lock();
    // In a list record the giver fields name the other person, whichever way the data went.
    std::optional<std::string> giverName = record_ ? record_->giverName() : std::nullopt;
    std::optional<std::string> giverHead = record_ ? record_->giverHead() : std::nullopt;
    std::string text;
    if (isSend_) {
        setTitle(kSentTitle);
        // Without a user (a record of the list) the record names the recipient itself.
        auto name = user_ ? user_->name() : giverName;
        // Without a user, the phone falls back to the record's giverId.
        auto phone = user_ ? user_->phonenumber() : (record_ ? record_->giverId() : std::nullopt);
        text = fmt::format(kNameAndPhone, name.value_or(""), phone.value_or(""));
        loadPicture(outlets_.imgFrom, ownPicture());
        // An empty head URL counts as none, so the user's picture is used instead.
        bool hasHead = giverHead && !giverHead->empty();
        loadPicture(outlets_.imgTo, hasHead ? giverHead : (user_ ? user_->pic() : std::nullopt));
    } else {
        setTitle(kReceivedTitle);
        text = user_ ? fmt::format(kReceivedFromUser, user_->name().value_or(""), user_->phonenumber().value_or(""))
                     : fmt::format(kReceivedFromName, giverName.value_or(""));
        loadPicture(outlets_.imgFrom, user_ ? user_->pic() : giverHead);
        loadPicture(outlets_.imgTo, ownPicture());
    }
    // The title shows only for data the user gave, and only until a pool description hides it
    // below.
    if (title)
        title->setHidden(!isSend_);
    // A pool description replaces the people line and hides the title in both directions.
    if (record_ && record_->poolResourceDesc()) {
        if (title)
            title->setHidden(true);
        text = *record_->poolResourceDesc();
    }
    if (!line)
        return;
    line->setText(text);
    // With a user, the whole line is bold, even when it is a pool description. A received record
    // without a user bolds only the giver's name. A sent record without a user bolds nothing.
    if (user_)
        line->setBoldTextArray({ text });
    else if (!isSend_)
        line->setBoldTextArray({ giverName.value_or("") });
    else
        line->setBoldTextArray({});
}

void SendResultViewController::fillAmount()
{
    auto amount = outlets_.rfDesc.lock();
    if (!amount || !record_)
        return;
    // With flow text F and type title T the line reads F(T), with only F bold. A missing type
    // gives F().
    auto flow = ZAVApiUtil::getFlowStringWithKFlow(record_->flowNumber());
    auto type = record_->flowType() ? record_->flowType()->title() : std::string();
    amount->setText(fmt::format(kAmountAndType, flow, type));
    amount->setBoldTextArray({ flow });
}

void SendResultViewController::onShowClicked(UIControl&)
{
    auto area = outlets_.shareView.lock();
    // Without a share area the picture is null, and without the people line the share title is
    // empty.
    auto picture = area ? SUUiUtils::getViewSnap(area, false) : nullptr;
    auto line = outlets_.rtSendTo.lock();
    auto title = line ? line->text() : std::nullopt;
    // The completion result is ignored.
    ShareUtils::shareWithImage(picture, title, sharedAs<UIViewController>(), [](bool) { });
}

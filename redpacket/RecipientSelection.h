#pragma once

#include "core/model/RedPaperInfo.h"
#include "platform/kits/Carousel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "redpacket/SelectUserDelegate.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {

// The selection that the multi-recipient pickers keep: the chosen recipients in the order chosen
// (each number once), the carousel that shows them, the link to the chosen-recipients popup, the
// confirm button titled with their number, and the one request that sends a packet to them all.
// A picker makes one when its view has loaded and hands it its outlets.
//
//     selection_->attach(self, table, { carousel, link, button }, true);
//     if (selection_->add(user)) selection_->reloadCarousel();
//     selection_->send(rpInfo, onSent, onFailed);
class RecipientSelection : public NSObject, public CarouselDataSource, public SelectUserDelegate {
public:
    static constexpr const char* kSureTitle = "确定";
    static constexpr const char* kSureFormat = "确定({})";
    static constexpr const char* kNoneChosenText = "请至少选择一个好友";
    static constexpr const char* kNoPacketText = "没有可以发送的红包";
    static constexpr const char* kSendErrorTitle = "发送红包错误";
    static constexpr const char* kReviewScene = "SelectedUserViewController";
    static constexpr const char* kSentScene = "SendRedPaperResultViewController";
    static constexpr int32_t kSentStatus = 200;
    static constexpr long kPictureTag = 201;
    static constexpr long kNameTag = 202;

    struct Outlets {
        std::weak_ptr<Carousel> viewSelUsers;
        std::weak_ptr<SUUnderLineView> ulDetail;
        std::weak_ptr<UIButton> btnSure;
    };
    // The picker's view has loaded. A styled confirm button is enabled and blue only with someone
    // chosen; otherwise only its title follows the selection.
    void attach(const std::shared_ptr<UIViewController>& picker, const std::shared_ptr<UITableView>& table, Outlets outlets,
        bool styledButton);

    const std::shared_ptr<Users>& users() const { return users_; }
    // Appends the user unless the number is chosen already; false then.
    bool add(const std::shared_ptr<ZAVUser>& user);
    // Takes the user's number out of the selection.
    void remove(const ZAVUser& user);
    void refreshSureButton();
    // Reloads the carousel and centres its middle item.
    void reloadCarousel();
    // Opens the chosen-recipients popup over the picker's navigation controller.
    void openReview();

    using Failed = std::function<void(int32_t code, const std::optional<std::string>& message)>;
    // Sends the packet to the chosen recipients. On the service's success status `sent` runs,
    // then the packet-sent screen takes the picker's place; otherwise `failed` hears the answer. A
    // packet without an identifier is not sent, and nothing is sent while a send is unanswered.
    void send(const std::shared_ptr<RedPaperInfo>& rpInfo, std::function<void()> sent, Failed failed);

    long numberOfItemsInCarousel(Carousel& carousel) override;
    std::shared_ptr<UIView> carouselViewForItemAtIndex(Carousel& carousel, long index, std::shared_ptr<UIView> reusingView) override;
    void selectUserViewControllerDidCancel(SelectedUserViewController& popup, const std::shared_ptr<Users>& users) override;
    void selectUserViewControllerDidFinished(SelectedUserViewController& popup, const std::shared_ptr<Users>& users) override;

private:
    void reviewEnded(const std::shared_ptr<Users>& users);
    void showSent(const std::shared_ptr<RedPaperInfo>& rpInfo);

    std::weak_ptr<UIViewController> picker_;
    std::weak_ptr<UITableView> table_;
    Outlets outlets_;
    std::shared_ptr<Users> users_ = std::make_shared<Users>();
    bool styledButton_ = true;
    // A send is in flight: a second confirmation sends nothing.
    bool sending_ = false;
};

}

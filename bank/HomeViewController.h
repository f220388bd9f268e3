#pragma once

#include "bank/HomeAction.h"
#include "bank/ZAVBankView.h"
#include "bank/ZAVDataView.h"
#include "platform/kits/Carousel.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <memory>
#include <vector>

// The home screen, root of the first tab: the logged-in phone, the data-bank and usable-data
// gauges with their totals, the usable data per remaining day of the month, and a carousel of
// six actions. It logs in automatically with the stored phone and password when it loads,
// reloads the bank and the usable data each time it appears, and shows the two one-time tips of
// a login (a gift by a service rule, last month's transfer).
class HomeViewController : public SUBaseViewController,
                           public kovaline::CarouselDataSource,
                           public kovaline::CarouselDelegate {
public:
    // Amounts below 100 MB (in kilobytes) show the gauges' low look.
    static constexpr double kLowLimit = 102400;
    static constexpr long kFirstCentredAction = 2;
    static constexpr long kIconTag = 101;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void checkAutoLogin();
    void checkMainData();
    void getData();

    void onTapBank(UITapGestureRecognizer& sender);
    void onTapData(UITapGestureRecognizer& sender);
    void loadBankDataView();
    void loadAccountView();
    void loadAlternateView();
    void onLoginClicked(UIControl& sender);

    // The carousel's data source and delegate.
    long numberOfItemsInCarousel(kovaline::Carousel& carousel) override;
    std::shared_ptr<UIView> carouselViewForItemAtIndex(kovaline::Carousel& carousel, long index, std::shared_ptr<UIView> reusingView) override;
    void carouselCurrentItemIndexDidChange(kovaline::Carousel& carousel) override;
    void carouselDidSelectItemAtIndex(kovaline::Carousel& carousel, long index) override;
    CGAffineTransform carouselItemTransformForOffset(kovaline::Carousel& carousel, CGFloat offset, const CGAffineTransform& base) override;

    const std::vector<std::shared_ptr<HomeAction>>& actions() const { return actions_; }
    const std::shared_ptr<ZAVBankView>& bankView() const { return bankView_; }
    const std::shared_ptr<ZAVDataView>& dataView() const { return dataView_; }

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<NSLayoutConstraint> widthOfBankView;
        std::weak_ptr<NSLayoutConstraint> heightOfBankView;
        std::weak_ptr<NSLayoutConstraint> widthOfDataView;
        std::weak_ptr<NSLayoutConstraint> heightOfDataView;
        std::weak_ptr<NSLayoutConstraint> heightOfAct;
        std::weak_ptr<NSLayoutConstraint> heigthOfActDesc;
        std::weak_ptr<UILabel> lblPhone;
        std::weak_ptr<UILabel> lblDataPerDay;
        std::weak_ptr<UILabel> lblValidTitle;
        std::weak_ptr<UILabel> lblActionDesc;
        std::weak_ptr<SURichTextView> lblTotalData;
        std::weak_ptr<SURichTextView> lblValidData;
        std::weak_ptr<UIView> viewBank;
        std::weak_ptr<UIView> viewData;
        std::weak_ptr<UIButton> btnLogin;
        std::weak_ptr<kovaline::Carousel> crlActions;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    void adjustToScreenSize();
    void makeActions();
    void setUpCarousel();
    void setUpTotals();
    void insertGauges();
    void showLoggedIn();
    void showLoggedOut();
    void showTip(const std::string& text);
    void openAction(const std::shared_ptr<HomeAction>& action);
    // The tab for a logged-in user, else the login screen.
    void openTabOrLogin(int tab);

    Outlets outlets_;
    std::shared_ptr<ZAVBankView> bankView_;
    std::shared_ptr<ZAVDataView> dataView_;
    std::vector<std::shared_ptr<HomeAction>> actions_;
    std::shared_ptr<HomeAction> drawAction_;
    std::shared_ptr<HomeAction> giveAction_;
    std::shared_ptr<HomeAction> redPaperAction_;
    std::shared_ptr<HomeAction> friendsAction_;
    std::shared_ptr<HomeAction> recordsAction_;
    std::shared_ptr<HomeAction> passwordAction_;
    float imgRadius_ = 0;
    float crlItemHeight_ = 0;
    float crlItemWidth_ = 0;
};

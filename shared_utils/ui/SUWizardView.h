#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "shared_utils/ui/SUBaseView.h"
#include "shared_utils/ui/SUWizardViewDataDelegate.h"
#include "shared_utils/ui/SUWizardViewDelegate.h"

#include <cstdint>
#include <map>
#include <memory>

// A row of full-width pages swiped horizontally, with a page control along the bottom and
// optional "<" and ">" buttons. Only the page shown and its two neighbours are asked of the
// data source and kept; a swipe past the last page finishes the wizard.
//
//   wizard->setDataSourse(pages);
//   wizard->setDelegate(guide);
//   wizard->setEnablePageTouch(true);
class SUWizardView : public SUBaseView, public UIScrollViewDelegate, public UIGestureRecognizerDelegate {
public:
    static constexpr CGFloat kPageControlHeight = 20;
    static constexpr double kFinishDelay = 0.1;

    const std::shared_ptr<SUWizardViewDataDelegate>& dataSourse() const { return datasourse_; }
    void setDataSourse(std::shared_ptr<SUWizardViewDataDelegate> dataSource) { datasourse_ = std::move(dataSource); }
    std::shared_ptr<SUWizardViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SUWizardViewDelegate>& delegate) { delegate_ = delegate; }

    bool hasNavButton() const { return hasNavButton_; }
    void setHasNavButton(bool has);
    // The side buttons lie over the pages (true) or beside them.
    bool isInnerButton() const { return isInnerButton_; }
    void setIsInnerButton(bool inner);
    const std::shared_ptr<UIButton>& leftButton() const { return leftButton_; }
    const std::shared_ptr<UIButton>& rightButton() const { return rightButton_; }
    // Taps on a page are reported only while this is on.
    bool enablePageTouch() const { return enablePageTouch_; }
    void setEnablePageTouch(bool enable) { enablePageTouch_ = enable; }
    const std::shared_ptr<UIPageControl>& sliderPC() const { return sliderPC_; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
    std::int64_t selectedPage() const { return selectedPage_; }
    // Moves to the page, animated.
    void setSelectedPage(std::int64_t page);

    std::int64_t pageCount();
    // Back to page 0 with fresh page views; the scroll position stays until the next change.
    void reloadData();
    void changeToPage(std::int64_t page, bool animated);
    void slideToPage(std::int64_t page, bool animated);
    // The page views now kept, by page number.
    const std::map<std::int64_t, std::shared_ptr<UIView>>& cachedPages() const { return pages_; }

    void onUiInit() override;
    void onUiLayout() override;

    void scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    bool gestureRecognizerShouldReceiveTouch(UITapGestureRecognizer& recognizer) override;

    // The targets of the page control, the side buttons and the tap on the pages.
    void onPageChanged(UIControl& pageControl);
    void previewView(UIControl& button);
    void nextView(UIControl& button);
    void onClickView(UITapGestureRecognizer& recognizer);

private:
    // The page the scroll position shows; 0 while the scroll view has no width.
    std::int64_t pageFromScrollPosition() const;
    double scrollRatio() const;
    void checkPageViews();
    void addPage(std::int64_t page);
    void dropPage(std::int64_t page);
    void initNaveButtons();
    std::shared_ptr<UIButton> makeSideButton(const char* title, const char* accessibilityKey, const CGRect& frame,
        void (SUWizardView::*action)(UIControl&));
    void checkLeftRight();
    void onWizardFinished();

    std::shared_ptr<SUWizardViewDataDelegate> datasourse_;
    std::weak_ptr<SUWizardViewDelegate> delegate_;
    bool hasNavButton_ = false;
    bool isInnerButton_ = true;
    std::shared_ptr<UIButton> leftButton_;
    std::shared_ptr<UIButton> rightButton_;
    bool enablePageTouch_ = false;
    std::shared_ptr<UIPageControl> sliderPC_;
    std::int64_t selectedPage_ = 0;
    std::shared_ptr<UIScrollView> scrollView_;
    std::map<std::int64_t, std::shared_ptr<UIView>> pages_;
};

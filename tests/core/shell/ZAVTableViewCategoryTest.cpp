/*
 * Tests the table view overlay that covers a table with an issue image and can call a target when
 * tapped. showIssueWithImage creates or replaces one mask image view together with the target,
 * selector and tap gesture stored on the table. removeIssueView clears all of them. The accessors
 * maskImageView, maskImageViewTarget, maskImageViewSelector and maskImageViewGesture read that
 * stored state, so tests can check it after each call.
 */
#include "core/shell/UITableView+ZAVTableViewCategory.h"

#include "platform/uikit/UIImage.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

using namespace ZAVTableViewCategory;

// A screen that counts its retries.
class Retrier : public NSObject {
public:
    void retry() { ++retries; }
    int retries = 0;
};

// Another class, which does not answer the retry operation.
class Stranger : public NSObject { };

class ZAVTableViewCategoryTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Both overlay images are registered, so imageNamed returns an image for each.
        UIImage::registerImageNamed("img_network_issue", CGSizeMake(200, 150));
        UIImage::registerImageNamed("img_no_send_rp", CGSizeMake(200, 150));
    }

    // Pairs the name "retry" with Retrier::retry, so the overlay can check whether a target
    // answers it.
    static SUTargetObject::Selector retry() { return SUTargetObject::selector("retry", &Retrier::retry); }

    std::shared_ptr<UITableView> table_ = UIView::create<UITableView>(CGRectMake(0, 0, 320, 400));
    std::shared_ptr<Retrier> retrier_ = std::make_shared<Retrier>();
};

TEST_F(ZAVTableViewCategoryTest, OverlayCoversTheTableAndATapCallsTheTarget)
{
    showIssueWithImage(*table_, UIImage::imageNamed("img_network_issue"), retrier_, retry());

    auto overlay = maskImageView(*table_);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), table_);
    EXPECT_EQ(overlay->frame(), table_->bounds());
    EXPECT_EQ(overlay->image()->name(), "img_network_issue");
    EXPECT_EQ(overlay->backgroundColor(), UIColor::grayColor());
    EXPECT_EQ(overlay->contentMode(), UIViewContentMode::ScaleAspectFit);
    EXPECT_TRUE(overlay->isUserInteractionEnabled());

    // tapView is true only when the overlay has a tap recognizer that takes the tap.
    EXPECT_TRUE(UITapGestureRecognizer::tapView(*overlay));
    EXPECT_EQ(retrier_->retries, 1);
}

TEST_F(ZAVTableViewCategoryTest, OverlayWithoutTargetOrAnsweringTargetIgnoresTaps)
{
    struct Case {
        const char* name;
        std::shared_ptr<NSObject> target;
        std::optional<SUTargetObject::Selector> selector;
        bool recognised;
    };
    // A gesture is only attached when both a target and a selector are given. With one missing,
    // the tap is not recognised. A target that does not answer the selector still gets a gesture,
    // but the tap calls nothing.
    const Case cases[] = {
        { "no target, no operation", nullptr, std::nullopt, false },
        { "operation without target", nullptr, retry(), false },
        { "target without operation", retrier_, std::nullopt, false },
        { "target that does not answer", std::make_shared<Stranger>(), retry(), true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        showIssueWithImage(*table_, UIImage::imageNamed("img_no_send_rp"), test.target, test.selector);
        auto overlay = maskImageView(*table_);
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->superview(), table_);
        EXPECT_EQ(UITapGestureRecognizer::tapView(*overlay), test.recognised);
        // None of the targets are the fixture's retrier except the third case, and that one has no
        // operation, so the count stays 0.
        EXPECT_EQ(retrier_->retries, 0);
    }
}

TEST_F(ZAVTableViewCategoryTest, SecondOverlayReplacesTheFirst)
{
    showIssueWithImage(*table_, UIImage::imageNamed("img_network_issue"), retrier_, retry());
    auto first = maskImageView(*table_);

    // The second call has no target or selector. It must detach the first overlay and clear the
    // first call's target and gesture.
    showIssueWithImage(*table_, UIImage::imageNamed("img_no_send_rp"), nullptr, std::nullopt);

    EXPECT_FALSE(first->superview());
    ASSERT_EQ(table_->subviews().size(), 1u);
    EXPECT_EQ(table_->subviews().front(), maskImageView(*table_));
    EXPECT_FALSE(maskImageViewTarget(*table_));
    EXPECT_FALSE(maskImageViewGesture(*table_));
    // The detached first overlay must no longer reach the retrier.
    UITapGestureRecognizer::tapView(*first);
    EXPECT_EQ(retrier_->retries, 0);
}

TEST_F(ZAVTableViewCategoryTest, RemoveTakesTheOverlayOffAndLetsTheTargetGo)
{
    // Removing when no overlay is shown leaves the table empty without failing.
    removeIssueView(*table_);
    EXPECT_TRUE(table_->subviews().empty());

    showIssueWithImage(*table_, UIImage::imageNamed("img_network_issue"), retrier_, retry());
    std::weak_ptr<Retrier> weakRetrier = retrier_;
    retrier_.reset();
    // The fixture's pointer is dropped, so only the table's stored target keeps the retrier alive.
    ASSERT_FALSE(weakRetrier.expired()) << "the table holds the target while the overlay shows";

    removeIssueView(*table_);

    EXPECT_TRUE(table_->subviews().empty());
    EXPECT_FALSE(maskImageView(*table_));
    EXPECT_FALSE(maskImageViewSelector(*table_));
    EXPECT_FALSE(maskImageViewGesture(*table_));
    // Removal releases the target, so the retrier is freed.
    EXPECT_TRUE(weakRetrier.expired());
}

}
}

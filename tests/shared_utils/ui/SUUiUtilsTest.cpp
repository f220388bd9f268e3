/*
 * Checks the drawing and text-measuring helpers in SUUiUtils. Images and snapshots are judged by
 * the drawing operations they recorded, so a test looks for a FillRect or DrawText with the
 * expected colour or text instead of reading pixels. The last test checks that the review page is
 * opened through the shared application, which records the URL.
 */
#include "platform/uikit/NSMutableAttributedString.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUUiUtils.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

using SUUiUtilsTest = PlatformTest;

TEST_F(SUUiUtilsTest, ColourImagesFillTheirRectangleAtItsOwnOrigin)
{
    struct Case {
        const char* name;
        std::shared_ptr<UIImage> image;
        CGSize size;
        bool coloured;
    };
    // The offset image keeps its one-point size, but its red fill starts at x 2, outside the
    // image's own rectangle.
    const Case cases[] = {
        { "one point", SUUiUtils::getImageWithColor(UIColor::redColor()), { 1, 1 }, true },
        { "sized", SUUiUtils::getImageWithColor(UIColor::redColor(), CGSizeMake(4, 3)), { 4, 3 }, true },
        { "offset leaves it transparent", SUUiUtils::getImageWithColor(UIColor::redColor(), CGPointMake(2, 0)), { 1, 1 }, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.image->size(), test.size);
        EXPECT_EQ(test.image->scale(), 1);
        bool coloured = false;
        // A fill counts only if it overlaps the image's rectangle at the origin and is red. A fill
        // drawn anywhere else leaves the image transparent.
        for (const auto& operation : test.image->drawing()) {
            if (auto fill = std::get_if<CGContext::FillRect>(&operation))
                coloured |= CGRectIntersectsRect(fill->rect, CGRect { CGPointZero, test.size }) && fill->color == UIColor::redColor();
        }
        EXPECT_EQ(coloured, test.coloured);
    }
}

TEST_F(SUUiUtilsTest, ASnapshotHoldsTheDrawnHierarchy)
{
    // A null view gives a null snapshot rather than an image.
    EXPECT_EQ(SUUiUtils::getViewSnap(nullptr, true), nullptr);
    auto view = UIView::create(CGRectMake(0, 0, 100, 40));
    auto label = UIView::create<UILabel>(CGRectMake(10, 10, 80, 20));
    label->setText("已赠送");
    view->addSubview(label);
    auto snap = SUUiUtils::getViewSnap(view, true);
    EXPECT_EQ(snap->size(), CGSizeMake(100, 40));
    // The snapshot's size stays in points (100 by 40) but its scale is 2, unlike the colour images
    // at scale 1.
    EXPECT_EQ(snap->scale(), 2);
    bool hasText = false;
    for (const auto& operation : snap->drawing()) {
        if (auto text = std::get_if<CGContext::DrawText>(&operation))
            hasText |= text->text == "已赠送";
    }
    EXPECT_TRUE(hasText);
}

TEST_F(SUUiUtilsTest, TextSizesUseTheSystemFontWhenNoneIsGiven)
{
    // With no font given, the system font decides the size, and "ab" measures 14 by 17.
    EXPECT_EQ(SUUiUtils::getTextSize("ab", std::nullopt), CGSizeMake(14, 17));
    EXPECT_EQ(SUUiUtils::getTextSize("流量", UIFont::systemFontOfSize(10), 4), CGSizeMake(20, 12));
    auto label = UIView::create<UILabel>(CGRectMake(0, 0, 20, 10));
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("流量流量");
    // At 10 points, a width of 20 holds two of these characters, so four characters wrap onto two
    // lines and the height comes to 24.
    EXPECT_EQ(SUUiUtils::getHeightOfString(*label), 24);
}

TEST_F(SUUiUtilsTest, LinesAreCutFromThePlainTextAsLaidOut)
{
    const std::string text = "流量红包😀送";
    NSMutableAttributedString attributed(text);
    NSAttributedString::Attributes font;
    font.font = UIFont::systemFontOfSize(10);
    attributed.addAttributes(font, NSMakeRange(0, attributed.length()));
    // Lines are cut from the plain text where the attributed string wraps at width 20, two
    // characters per line. The emoji is kept whole on the last line.
    auto lines = SUUiUtils::getLinesArrayOfString(text, attributed, 20);
    EXPECT_EQ(lines, (std::vector<std::string> { "流量", "红包", "😀送" }));
    // Empty text gives no lines at all, not one empty line.
    EXPECT_TRUE(SUUiUtils::getLinesArrayOfString("", NSAttributedString(), 20).empty());
}

TEST_F(SUUiUtilsTest, TheReviewPageIsOpenedOutside)
{
    // Exactly one URL is expected, carrying the review path with id=123 and pageNumber=0.
    SUUiUtils::gotoAppStoreCommentPage("123");
    auto opened = UIApplication::sharedApplication()->openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=123&pageNumber=0"), std::string::npos);
}

}
}

/*
 * Checks SUUnderLineView, a label that underlines one word of its text and reports taps on that
 * word to both a target-action pair and a delegate. TermsScreen records both: taps counts calls to
 * the target method, and told keeps what the delegate receives. The underline text is set as
 * "TERMS", yet the tests expect "terms" as written in the text, at range (9, 5). SetUp shows the
 * view in the key window and runs until idle, so the words are laid out before any tap.
 */
#include "platform/automation/Screen.h"
#include "shared_utils/ui/SUUnderLineView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

namespace {

class TermsScreen : public NSObject, public SUUnderLineViewDelegate {
public:
    void onTermsTapped(SUUnderLineView&) { ++taps; }
    // Each report is kept, so a test can check both how many arrived and what they carried.
    void underLineViewDidTouchUpInsiderForText(SUUnderLineView&, const std::string& text, NSRange range) override
    {
        told.emplace_back(text, range);
    }

    int taps = 0;
    std::vector<std::pair<std::string, NSRange>> told;
};

class SUUnderLineViewTest : public kovaline::PlatformTest {
protected:
    // "Read the terms" in a 10-point font, 5 points per character, one line centred in 40
    // points: "terms" spans x 45 to 70 and y 15 to 25. The label is shown in a window.
    void SetUp() override
    {
        PlatformTest::SetUp();
        view = UIView::create<SUUnderLineView>(CGRectMake(0, 0, 200, 40));
        view->setAccessibilityIdentifier("lblTerms");
        view->setFontSize(10);
        view->setText("Read the terms");
        view->setUnderLineText("TERMS");
        view->addTarget(terms, &TermsScreen::onTermsTapped);
        view->setDelegate(terms);
        kovaline::showInKeyWindow(view);
        // Running until idle lets layout and drawing happen before a test taps or reads drawing
        // operations.
        runUntilIdle();
    }

    void tap(CGPoint location) { screen.tap("lblTerms", location); }
    std::vector<CGContext::DrawText> drawnTexts() const { return kovaline::drawnOperations<CGContext::DrawText>(*view); }

    kovaline::Screen screen;
    std::shared_ptr<SUUnderLineView> view;
    std::shared_ptr<TermsScreen> terms = std::make_shared<TermsScreen>();
};

TEST_F(SUUnderLineViewTest, TapOnTheUnderlinedWordReachesTargetAndDelegate)
{
    // x 46 lies just inside "terms", which starts at 45: nine characters at 5 points each.
    tap(CGPointMake(46, 20));

    EXPECT_EQ(terms->taps, 1);
    ASSERT_EQ(terms->told.size(), 1u);
    EXPECT_EQ(terms->told[0].first, "terms");
    EXPECT_EQ(terms->told[0].second, NSMakeRange(9, 5));
}

TEST_F(SUUnderLineViewTest, TapOutsideTheUnderlinedWordReachesNothing)
{
    // Each point misses the word. x 11 falls in "Read", x 150 is past the text's end at 70, and y
    // 35 is below the line's 15 to 25.
    for (CGPoint outside : { CGPointMake(11, 20), CGPointMake(150, 20), CGPointMake(46, 35) })
        tap(outside);
    EXPECT_EQ(terms->taps, 0);
    EXPECT_TRUE(terms->told.empty());
}

TEST_F(SUUnderLineViewTest, DrawsTheUnderlineAndTheHighlightWhileTouched)
{
    // The single FillRect is the underline. The second drawn text is the underlined word, blue
    // while untouched.
    ASSERT_EQ(kovaline::drawnOperations<CGContext::FillRect>(*view).size(), 1u);
    EXPECT_EQ(drawnTexts()[1].color, UIColor::colorWithRed(0, 0, 1, 1));

    // While the press held by finger lasts, the word is redrawn black instead of blue.
    auto finger = screen.press("lblTerms", CGPointMake(46, 20));
    runUntilIdle();
    EXPECT_EQ(drawnTexts()[1].color, UIColor::blackColor());
}

TEST_F(SUUnderLineViewTest, NewTextUnderlinesNothingUntilStringsAreSetAgain)
{
    // New text clears the underline list and the attributes, but the underline text stays stored.
    view->setText("Read the terms again");
    EXPECT_FALSE(view->underLineTextArray().has_value());
    EXPECT_TRUE(view->attributeArray().value_or(SUBaseTextRichView::AttributeList {}).empty());
    EXPECT_EQ(view->underLineText(), "TERMS");

    // Each call replaces the list, so after "again" and then "read" only "read" remains.
    view->setUnderLineText("again");
    view->setUnderLineText("read");
    EXPECT_EQ(view->underLineTextArray(), std::vector<std::string>({ "read" }));
}

TEST_F(SUUnderLineViewTest, MadeLikeAStoryboardLabelTakesItsLook)
{
    // The label comes with a zero frame and a 13-point system font. Its single attribute covers
    // the four characters after the two-character prefix, in bold, with colour 65, 104, 172 in the
    // normal state.
    auto label = SUUnderLineView::labelWithText("同意服务条款", "服务条款");
    EXPECT_EQ(label->frame(), CGRectZero);
    EXPECT_EQ(label->font(), UIFont::systemFontOfSize(13));
    EXPECT_EQ(label->underLineFont(), UIFont::boldSystemFontOfSize(13));
    EXPECT_EQ(label->highlightedColor(), UIColor::colorWithWhite(0.5, 1));
    ASSERT_EQ(label->attributeArray()->size(), 1u);
    auto range = label->attributeArray()->front();
    EXPECT_EQ(range->range(), NSMakeRange(2, 4));
    EXPECT_EQ(range->font(), UIFont::boldSystemFontOfSize(13));
    EXPECT_EQ(range->colorForState(SURichTextAttribute::kStateNormal), UIColor::colorWithRed(65 / 255.0, 104 / 255.0, 172 / 255.0, 1));
}

}

/*
 * Checks SUTextView's placeholder label. It shows the placeholder in light grey while the text is
 * empty, hides once there is text, and takes a frame from the placeholder interval and vertical
 * alignment. SetUp makes the view 300 by 120, and every expected frame is worked from those sizes.
 */
#include "shared_utils/ui/SUTextView.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

class SUTextViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        textView = UIView::create<SUTextView>(CGRectMake(10, 100, 300, 120));
        textView->setPlaceholder("说点什么吧");
        show(textView);
    }

    std::shared_ptr<SUTextView> textView;
};

TEST_F(SUTextViewTest, PlaceholderShowsWhileTheTextIsEmpty)
{
    auto placeholder = textView->placeholderLabel();
    EXPECT_EQ(placeholder->text(), "说点什么吧");
    EXPECT_EQ(placeholder->textColor(), UIColor::lightGrayColor());
    // screen.describe() lists what is visible, so finding the placeholder there shows it is really
    // displayed.
    EXPECT_NE(screen.describe().find("说点什么吧"), std::string::npos);

    textView->setText("谢谢你的红包");
    EXPECT_TRUE(placeholder->isHidden());
    EXPECT_EQ(screen.describe().find("说点什么吧"), std::string::npos);
    textView->setText("");
    EXPECT_FALSE(placeholder->isHidden());
}

TEST_F(SUTextViewTest, PlacesThePlaceholderInsideTheInterval)
{
    struct Case {
        const char* name;
        double interval;
        std::int64_t alignment;
        CGRect frame;
    };
    // The cases set interval and alignment in turn on the same view, so each frame must depend
    // only on the latest values. With interval 10 the label is 280 wide (300 − 2×10). With
    // interval 70 it is 160 wide (300 − 2×70) and takes the full 120-point height at y 0.
    const Case cases[] = {
        { "top, default interval", 10, 0, CGRectMake(10, 10, 280, 100) },
        { "bottom", 10, 1, CGRectMake(10, 90, 280, 100) },
        { "shifted top", 10, 2, CGRectMake(10, 30, 280, 100) },
        { "an interval too large for the height keeps it", 70, 0, CGRectMake(70, 0, 160, 120) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        textView->setPlaceholderInterval(c.interval);
        textView->setPlaceholderVerticalAligenment(c.alignment);
        EXPECT_EQ(textView->placeholderLabel()->frame(), c.frame);
    }
}

}
}

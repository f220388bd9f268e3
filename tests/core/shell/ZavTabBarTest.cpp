/*
 * Tests ZavTabBar's selection indicator and its item styling. The indicator is an image filled
 * with the colour set on the bar and sized from the bar width and item count. It is drawn when the
 * bar lays out and redrawn when the colour changes afterwards. Laying out also makes item images
 * keep their own colours and titles white. Helpers build a 320-point bar with drawn item images,
 * and fillOf reads the fill colour back from the recorded drawing.
 */
#include "core/shell/ZavTabBar.h"

#include "platform/uikit/CGContext.h"
#include "platform/uikit/UIImage.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <variant>

namespace kovaline {
namespace {

// The brand colour from 0–255 channel values; fillOf must give back exactly this colour.
const UIColor kBrand = UIColor::colorWithRed(44 / 255.0, 208 / 255.0, 161 / 255.0, 1.0);
const UIColor kOtherColor = UIColor::redColor();

class ZavTabBarTest : public PlatformTest {
protected:
    // A 320-point bar with the number of items, each with an image and a selected image.
    static std::shared_ptr<ZavTabBar> barWithItems(size_t count)
    {
        auto bar = UIView::create<ZavTabBar>(CGRectMake(0, 0, 320, UITabBar::kHeight));
        std::vector<std::shared_ptr<UITabBarItem>> items;
        for (size_t index = 0; index < count; ++index) {
            auto item = std::make_shared<UITabBarItem>();
            item->setImage(UIImage::imageWithDrawing(CGSizeMake(25, 25), 1, {}));
            item->setSelectedImage(UIImage::imageWithDrawing(CGSizeMake(25, 25), 1, {}));
            items.push_back(item);
        }
        bar->setItems(std::move(items));
        return bar;
    }

    // The colour the indicator image is filled with.
    static UIColor fillOf(const UIImage& image)
    {
        // Returns the first rectangle fill in the drawing, so an indicator is judged by its first
        // fill.
        for (const auto& operation : image.drawing()) {
            if (const auto* fill = std::get_if<CGContext::FillRect>(&operation))
                return fill->color;
        }
        ADD_FAILURE() << "the indicator image fills nothing";
        return UIColor::clearColor();
    }
};

TEST_F(ZavTabBarTest, IndicatorIsAColourBlockSlightlyLargerThanATabButton)
{
    struct Case {
        const char* name;
        size_t items;
        bool colourSet;
        std::optional<CGSize> indicator;
    };
    // Width is the bar width split among the items plus 4 points: 320 / 4 = 80 gives 84, and 320 /
    // 2 = 160 gives 164. Height is 50. With no items or no colour set, no indicator image is made.
    const Case cases[] = {
        { "four tabs, colour set before the first layout", 4, true, CGSizeMake(84, 50) },
        { "two tabs", 2, true, CGSizeMake(164, 50) },
        { "no items", 0, true, std::nullopt },
        { "no colour", 4, false, std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto bar = barWithItems(test.items);
        if (test.colourSet)
            bar->setSelectionIndicatorColor(kBrand);
        bar->layoutIfNeeded();
        auto image = bar->selectionIndicatorImage();
        ASSERT_EQ(image != nullptr, test.indicator.has_value());
        if (!image)
            continue;
        EXPECT_EQ(image->size(), *test.indicator);
        EXPECT_EQ(fillOf(*image), kBrand);
    }
}

TEST_F(ZavTabBarTest, ColourChangedAfterLayoutRedrawsTheIndicatorAtOnce)
{
    auto bar = barWithItems(4);
    bar->setSelectionIndicatorColor(kBrand);
    bar->layoutIfNeeded();

    // No layout follows, so the setter must redraw the indicator itself, at the size from the last
    // layout.
    bar->setSelectionIndicatorColor(kOtherColor);

    ASSERT_TRUE(bar->selectionIndicatorImage());
    EXPECT_EQ(bar->selectionIndicatorImage()->size(), CGSizeMake(84, 50));
    EXPECT_EQ(fillOf(*bar->selectionIndicatorImage()), kOtherColor);
}

TEST_F(ZavTabBarTest, ItemsShowTheirOwnColoursWithWhiteTitles)
{
    auto bar = barWithItems(3);
    bar->layoutIfNeeded();

    for (const auto& item : bar->items()) {
        EXPECT_EQ(item->image()->renderingMode(), UIImageRenderingMode::AlwaysOriginal);
        EXPECT_EQ(item->selectedImage()->renderingMode(), UIImageRenderingMode::AlwaysOriginal);
        // Titles in the normal state are white, whatever the item images show.
        EXPECT_EQ(item->titleTextAttributesForState(UIControlStateNormal).foregroundColor, UIColor::whiteColor());
    }
}

}
}

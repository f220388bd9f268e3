/*
 * Tests a three-item tab bar laid along the bottom of a window: how layoutItems places the item
 * controls, how a tap goes through the delegate before it selects, which image a selected item
 * shows, where a badge sits and how many line images the bar keeps. The fixture builds the bar and
 * its items afresh for each test, installs a TabOwner as delegate and shows the bar. Each test
 * then reaches the controls through items[index]->itemControl() and reads all item states at once
 * through states().
 */
#include "shared_utils/ui/SharedUtilsTabBar.h"
#include "shared_utils/ui/UIView+SUBadge.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

// A delegate whose answer to the should-select question is whatever allow holds, and which records
// the index of each item it is told was selected.
class TabOwner : public SharedUtilsTabBarDelegate {
public:
    std::optional<bool> suTabBarShouldDidSelectItem(SharedUtilsTabBar&, SharedUtilsTabItem&) override { return allow; }
    void suTabBarDidSelectItem(SharedUtilsTabBar& bar, SharedUtilsTabItem& item) override
    {
        // Finds the index by comparing pointers with the bar's items, so a selection is recorded
        // by position; an item not in the bar records nothing.
        for (std::size_t i = 0; i < bar.items().size(); ++i) {
            if (bar.items()[i].get() == &item)
                selected.push_back(i);
        }
    }

    // Left unset at first; the first tap in ATouchSelectsTheTabUnlessTheDelegateRefuses still
    // selects while it is unset.
    std::optional<bool> allow;
    std::vector<std::size_t> selected;
};

// Registers the name at the given size before fetching it, so each test's images have known sizes.
std::shared_ptr<UIImage> image(const std::string& name, CGSize size)
{
    UIImage::registerImageNamed(name, size);
    return UIImage::imageNamed(name);
}

class SharedUtilsTabBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        bar = UIView::create<SharedUtilsTabBar>(CGRectMake(0, 519, 320, 49));
        // Three items named tab0 to tab2, each with only a normal 30 by 30 image and no selected
        // one.
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_shared<SharedUtilsTabItem>();
            item->setImage(image("tab" + std::to_string(i), CGSizeMake(30, 30)), SharedUtilsTabItem::kStateNormal);
            items.push_back(item);
        }
        bar->setItems(items);
        bar->setDelegate(owner);
        show(bar);
    }

    std::shared_ptr<SharedUtilsTabItemControl> control(std::size_t index) const { return items[index]->itemControl(); }
    // The state of each item in item order; in these tests 0 is the normal state and 4 the
    // selected one.
    std::vector<std::uint64_t> states() const
    {
        std::vector<std::uint64_t> found;
        for (const auto& item : items)
            found.push_back(item->state());
        return found;
    }

    std::shared_ptr<SharedUtilsTabBar> bar;
    std::vector<std::shared_ptr<SharedUtilsTabItem>> items;
    std::shared_ptr<TabOwner> owner = std::make_shared<TabOwner>();
};

TEST_F(SharedUtilsTabBarTest, ItemsShareTheWidthWithOrWithoutMargins)
{
    struct Case {
        const char* name;
        float margin;
        UIEdgeInsets inset;
        double width;
        double xs[3];
        CGFloat top;
    };
    // With a bar width of 320 the slot pitch is 320 / 3 = 106.67 in every case. A margin of 5
    // takes 5 off each width (101.67) without moving the origins. Insets of 6 left and right take
    // 12 off each width (94.67), shift each origin right by 6 and move the top down to 4.
    const Case cases[] = {
        { "no margin", 0, UIEdgeInsetsZero, 106.67, { 0, 106.67, 213.33 }, 0 },
        { "five points of margin", 5, UIEdgeInsetsZero, 101.67, { 0, 106.67, 213.33 }, 0 },
        { "insets", 0, UIEdgeInsetsMake(4, 6, 2, 6), 94.67, { 6, 112.67, 219.33 }, 4 },
    };
    for (const auto& c : cases) {
        // Names the case in any failure, since the cases share one bar and apply their settings
        // one after another.
        SCOPED_TRACE(c.name);
        bar->setItemMargin(c.margin);
        bar->setItemInset(c.inset);
        bar->layoutItems();
        for (std::size_t i = 0; i < 3; ++i) {
            CGRect frame = control(i)->frame();
            EXPECT_NEAR(frame.origin.x, c.xs[i], 0.01);
            EXPECT_NEAR(frame.size.width, c.width, 0.01);
            EXPECT_EQ(frame.origin.y, c.top);
        }
    }
}

TEST_F(SharedUtilsTabBarTest, ATouchSelectsTheTabUnlessTheDelegateRefuses)
{
    ASSERT_TRUE(screen.tapView(control(1)));
    EXPECT_EQ(states(), (std::vector<std::uint64_t> { 0, 4, 0 }));
    EXPECT_EQ(bar->selectItem(), items[1]);
    // From here the delegate refuses: the tap on item 2 leaves item 1 selected and adds nothing to
    // owner->selected.
    owner->allow = false;
    ASSERT_TRUE(screen.tapView(control(2)));
    EXPECT_EQ(states(), (std::vector<std::uint64_t> { 0, 4, 0 }));
    owner->allow = true;
    ASSERT_TRUE(screen.tapView(control(2)));
    EXPECT_EQ(states(), (std::vector<std::uint64_t> { 0, 0, 4 }));
    // Only the two accepted taps reach suTabBarDidSelectItem, so the refused tap records no index.
    EXPECT_EQ(owner->selected, (std::vector<std::size_t> { 1, 2 }));
}

TEST_F(SharedUtilsTabBarTest, AnItemWithoutASelectedImageShowsItsNormalOne)
{
    // A 40 by 20 image differs from the 30 by 30 normal one, so the frame check shows that the
    // image view was resized to it.
    auto selectedImage = image("tab1_hi", CGSizeMake(40, 20));
    items[1]->setImage(selectedImage, SharedUtilsTabItem::kStateSelected);
    bar->setSelectItem(items[1]);
    EXPECT_EQ(control(1)->imageView()->image(), selectedImage);
    EXPECT_EQ(control(1)->imageView()->frame().size, CGSizeMake(40, 20)) << "the image view fits its image";
    // Item 0 has no selected image, so it keeps showing tab0; item 1, no longer selected, goes
    // back to tab1.
    bar->setSelectItem(items[0]);
    EXPECT_EQ(items[0]->currentImage()->name(), "tab0");
    EXPECT_EQ(control(0)->imageView()->image()->name(), "tab0");
    EXPECT_EQ(control(1)->imageView()->image()->name(), "tab1");
}

TEST_F(SharedUtilsTabBarTest, ABadgeStandsTenPointsLeftOfTheUsualPlace)
{
    // Setting the badge again on the same item must not move its view: x stays the control's width
    // less 11 less 10 each round. A count of 120 is read back as 99, and 0 removes the badge view.
    for (std::int64_t count : { 3, 4, 120 }) {
        SCOPED_TRACE(count);
        items[0]->setBadge(count);
        auto badge = SUBadge::badgeView(*control(0));
        ASSERT_NE(badge, nullptr);
        EXPECT_NEAR(badge->frame().origin.x, control(0)->bounds().size.width - 11 - 10, 0.01) << "it does not drift";
    }
    EXPECT_EQ(items[0]->badge(), 99);
    items[0]->setBadge(0);
    EXPECT_EQ(SUBadge::badgeView(*control(0)), nullptr);
}

TEST_F(SharedUtilsTabBarTest, LineImagesFollowTheItemCount)
{
    // Counts the image views showing the line image among the subviews of the bar's last subview:
    // three items give three lines, and after the reset to two items exactly two must remain.
    auto line = image("tabLine", CGSizeMake(1, 49));
    bar->setLineImage(line);
    auto lines = [&] {
        std::size_t count = 0;
        for (const auto& view : bar->subviews().back()->subviews()) {
            if (auto imageView = std::dynamic_pointer_cast<UIImageView>(view); imageView && imageView->image() == line)
                ++count;
        }
        return count;
    };
    EXPECT_EQ(lines(), 3u);
    bar->setItems({ items[0], items[1] });
    EXPECT_EQ(lines(), 2u);
}

}
}

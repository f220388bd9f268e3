/*
 * Tests the setup and layout hooks of the base view and base table cell classes. A view created in
 * code runs its init hook at once, while one decoded from a nib stays unloaded until the nib
 * finishes loading it. Layout runs the layout hook on every pass and the frame-changed hook only
 * when the frame differs from the last one seen. Cells run their init hook once and can find the
 * table view above them through intermediate superviews.
 */
#include "platform/uikit/UINib.h"
#include "shared_utils/ui/SUBaseTableViewCell.h"
#include "shared_utils/ui/SUBaseView.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

class HookedView : public SUBaseView {
public:
    std::vector<std::string> hooks;
    // Each hook appends its name, so the tests can check both the order and the count of calls.
    void onUiInit() override { hooks.push_back("init"); }
    void onUiLayout() override { hooks.push_back("layout"); }
    void onUiLayoutWithFrameChanged() override { hooks.push_back("changed"); }
};

class HookedCell : public SUBaseTableViewCell {
public:
    int inits = 0;
    void onUiInit() override { ++inits; }
};

using SUBaseViewTest = PlatformTest;

TEST_F(SUBaseViewTest, AViewMadeInCodeIsSetUpOnceThenLaidOut)
{
    auto view = UIView::create<HookedView>(CGRectMake(0, 0, 100, 50));
    EXPECT_TRUE(view->isUiLoaded());
    // The frame at creation is recorded as the last rect that later layouts compare against.
    EXPECT_EQ(view->lastRect(), CGRectMake(0, 0, 100, 50));
    view->setFrame(CGRectMake(0, 0, 200, 50));
    view->layoutIfNeeded();
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // Creation gives "init". The first layout after widening to 200 gives "layout" then "changed".
    // The forced second layout at the same frame gives "layout" alone.
    EXPECT_EQ(view->hooks, (std::vector<std::string> { "init", "layout", "changed", "layout" }));
}

TEST_F(SUBaseViewTest, AViewFromANibIsSetUpWhenItWakes)
{
    UINib::registerNib("HookedView", [](const std::shared_ptr<NSObject>&) {
        // Decoded rather than created, so the view is not yet loaded when the nib hands it over.
        auto view = UIView::decode<HookedView>(CGRectMake(0, 0, 10, 10));
        EXPECT_FALSE(view->isUiLoaded());
        return UINib::Objects { view };
    });
    auto view = std::static_pointer_cast<HookedView>(UINib::loadNibNamed("HookedView", nullptr).front());
    // Loading the nib wakes the view, which runs its init hook exactly once.
    EXPECT_EQ(view->hooks, std::vector<std::string> { "init" });
}

TEST_F(SUBaseViewTest, CellsAreSetUpOnceAndKnowTheirTable)
{
    auto cell = UITableViewCell::create<HookedCell>(UITableViewCellStyle::Default, "cell");
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->inits, 1);
    EXPECT_EQ(cell->getContainerTableView(), nullptr);
    auto table = UIView::create<UITableView>();
    auto wrapper = UIView::create();
    wrapper->addSubview(cell);
    // The wrapper places one plain view between the cell and the table, so the lookup must climb
    // more than one superview.
    table->addSubview(wrapper);
    EXPECT_EQ(cell->getContainerTableView(), table);

    UINib::registerNib("HookedCell", [](const std::shared_ptr<NSObject>&) { return UINib::Objects { UIView::decode<HookedCell>() }; });
    auto fromNib = SUBaseTableViewCell::initFromNibWithReuseIdentifier<HookedCell>("row");
    EXPECT_EQ(fromNib->reuseIdentifier(), "row");
    // A cell from a nib defers its init hook until its first layout pass.
    EXPECT_EQ(fromNib->inits, 0);
    fromNib->layoutIfNeeded();
    EXPECT_EQ(fromNib->inits, 1);
}

}
}

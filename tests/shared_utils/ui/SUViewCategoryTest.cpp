/*
 * Checks the UIView helpers that load views from nibs, find the view controller that contains a
 * view, and set a border. Each nib is registered by name with a function returning its top-level
 * objects, so every test decides exactly what a load yields.
 */
#include "platform/uikit/UINib.h"
#include "platform/uikit/UIViewController.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

class BankView : public UIView {
public:
    bool woke = false;
    void awakeFromNib() override { woke = true; }
};
class BigBankView : public BankView {
};

using SUViewCategoryTest = PlatformTest;

TEST_F(SUViewCategoryTest, TheLastTopLevelObjectOfTheExactClassIsTaken)
{
    // The nib holds two BankViews tagged 1 and 2 and one BigBankView. initFromNib takes the last
    // object whose class is exactly BankView, so tag 2 is chosen and the subclass is passed over.
    UINib::registerNib("BankView", [](const std::shared_ptr<NSObject>&) {
        auto first = UIView::decode<BankView>();
        first->setTag(1);
        auto second = UIView::decode<BankView>();
        second->setTag(2);
        return UINib::Objects { first, second, UIView::decode<BigBankView>() };
    });
    auto view = SUViewCategory::initFromNib<BankView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tag(), 2);
    // The returned view has had awakeFromNib called.
    EXPECT_TRUE(view->woke);
    EXPECT_EQ(SUViewCategory::initWithNibName<BigBankView>("BankView")->className(), "BigBankView");
    // Without a name, the nib's name is the class name, so BigBankView finds no nib. An empty nib
    // also gives null.
    EXPECT_EQ(SUViewCategory::initFromNib<BigBankView>(), nullptr) << "no nib named BigBankView";
    UINib::registerNib("Empty", [](const std::shared_ptr<NSObject>&) { return UINib::Objects {}; });
    EXPECT_EQ(SUViewCategory::initWithNibName<BankView>("Empty"), nullptr);
}

TEST_F(SUViewCategoryTest, TheContainerIsFoundFromTheSuperviewUp)
{
    auto outer = UIViewController::create();
    auto inner = UIViewController::create();
    auto child = UIView::create();
    inner->view()->addSubview(child);
    outer->view()->addSubview(inner->view());
    // The search starts above the view itself. The child's container is inner. Inner's root view
    // skips inner and finds outer. Outer's view has no superview, so the result is null.
    EXPECT_EQ(SUViewCategory::getContainerViewController(*child), inner);
    EXPECT_EQ(SUViewCategory::getContainerViewController(*inner->view()), outer) << "a root view skips its own controller";
    EXPECT_EQ(SUViewCategory::getContainerViewController(*outer->view()), nullptr);
}

TEST_F(SUViewCategoryTest, BordersGoOnTheLayer)
{
    auto view = UIView::create();
    SUViewCategory::setView(view, 1.5f, UIColor::redColor());
    EXPECT_EQ(view->layer()->borderWidth(), 1.5);
    EXPECT_EQ(view->layer()->borderColor(), UIColor::redColor());
    // A null view is accepted; the test only requires the call to return.
    SUViewCategory::setView(nullptr, 1, UIColor::redColor());
}

}
}

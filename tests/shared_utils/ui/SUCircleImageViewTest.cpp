/*
 * Tests that a shown circle image view turns its frame into a square of the shorter side about the
 * same centre. It then rounds that square into a circle with a corner radius of half its side,
 * clips to bounds and fills with aspect fill. A 100 × 60 frame at x 10 becomes 60 × 60 at x 30,
 * keeping its centre at x 60; a 40 × 80 frame at y 0 becomes 40 × 40 at y 20.
 */
#include "shared_utils/ui/SUCircleImageView.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

class SUCircleImageViewTest : public WindowTest { };

TEST_F(SUCircleImageViewTest, BecomesACircleAboutTheSameCentre)
{
    struct Case {
        const char* name;
        CGRect frame;
        CGRect shown;
    };
    const Case cases[] = {
        { "wide", CGRectMake(10, 20, 100, 60), CGRectMake(30, 20, 60, 60) },
        { "tall", CGRectMake(0, 0, 40, 80), CGRectMake(0, 20, 40, 40) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto avatar = UIView::create<SUCircleImageView>(c.frame);
        show(avatar);
        EXPECT_EQ(avatar->frame(), c.shown);
        EXPECT_EQ(avatar->layer()->cornerRadius(), c.shown.size.width / 2);
        EXPECT_TRUE(avatar->clipsToBounds());
        EXPECT_EQ(avatar->contentMode(), UIViewContentMode::ScaleAspectFill);
    }
}

}
}

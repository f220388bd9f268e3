/*
 * Tests SUAlertView: the card layout of title, message and buttons, the delegate's veto over
 * button taps, mask taps, replacing the button items, detail lines in buttons, and SUAlertItem
 * equality. AlertOwner records each will and did call it receives and returns a chosen answer to
 * the will call.
 */
#include "shared_utils/ui/SUAlertView.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

// A caller that answers (or not) whether a button may act, and notes what it hears.
class AlertOwner : public SUAlertViewDelegate {
public:
    // Returning nullopt stands for a delegate that gives no answer.
    std::optional<bool> suAlertViewWillSelectButtonIndex(SUAlertView&, std::int64_t index) override
    {
        heard.push_back("will " + std::to_string(index));
        return answer;
    }
    void suAlertViewDidSelectButtonIndex(SUAlertView&, std::int64_t index) override { heard.push_back("did " + std::to_string(index)); }

    std::optional<bool> answer = true;
    std::vector<std::string> heard;
};

class SUAlertViewTest : public WindowTest {
protected:
    std::shared_ptr<SUAlertView> showAlert(const std::shared_ptr<SUAlertViewDelegate>& delegate)
    {
        auto alert = std::make_shared<SUAlertView>();
        alert->initWithTitle("提示", "确定要退出当前账号吗？", delegate, { "取消", "退出" });
        alert->show();
        // Runs pending work so the card is in place before it is measured or tapped.
        runUntilIdle();
        return alert;
    }
    bool isShown(const SUAlertView& alert) const { return alert.superview() != nullptr; }

    std::shared_ptr<AlertOwner> owner = std::make_shared<AlertOwner>();
};

// With d as the message height: title at y 15 and 40 tall, message at 65, buttons from 90 + d,
// each 50 tall with 10 between them, and 10 below the last. The 280-wide card is centred on the
// 320 by 568 screen.
TEST_F(SUAlertViewTest, StacksTitleMessageAndButtonsOnACentredCard)
{
    auto alert = showAlert(owner);
    const CGFloat d = alert->descriLabelArray().at(0)->frame().size.height;
    EXPECT_GT(d, 0);
    EXPECT_EQ(alert->titleLabel()->frame(), CGRectMake(15, 15, 250, 40));
    EXPECT_EQ(alert->descriLabelArray()[0]->frame(), CGRectMake(15, 65, 250, d));
    EXPECT_EQ(alert->descriLabelArray()[0]->tag(), 2);
    EXPECT_EQ(alert->buttonArray()[0]->frame(), CGRectMake(15, 90 + d, 250, 50));
    EXPECT_EQ(alert->buttonArray()[1]->frame(), CGRectMake(15, 150 + d, 250, 50));
    EXPECT_EQ(alert->frame().size, CGSizeMake(280, 220 + d));
    EXPECT_EQ(alert->center(), CGPointMake(160, 284));
    std::string shown = screen.describe();
    for (const char* text : { "提示", "确定要退出当前账号吗？", "取消", "退出" })
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
}

TEST_F(SUAlertViewTest, ButtonsActOnlyWhenTheDelegateAgrees)
{
    struct Case {
        const char* name;
        bool withDelegate;
        std::optional<bool> answer;
        std::vector<std::string> heard;
        bool closes;
    };
    // A tap acts only when the delegate answers true: no delegate hears nothing, nullopt or false
    // hears "will" and stays open, and true hears "will" then "did" and closes.
    const Case cases[] = {
        { "no delegate", false, true, {}, false },
        { "a delegate that does not answer", true, std::nullopt, { "will 1" }, false },
        { "a delegate that refuses", true, false, { "will 1" }, false },
        { "a delegate that agrees", true, true, { "will 1", "did 1" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner->heard.clear();
        owner->answer = c.answer;
        auto alert = showAlert(c.withDelegate ? owner : nullptr);
        ASSERT_TRUE(tapText("退出"));
        // Leaves time for the closing to finish before checking.
        runFor(0.35);
        EXPECT_EQ(owner->heard, c.heard);
        EXPECT_EQ(isShown(*alert), !c.closes);
        // Removes this case's alert without animation so it cannot catch the next tap.
        alert->dismissViewAnimated(false);
    }
}

TEST_F(SUAlertViewTest, TapsOnTheMaskDoNothing)
{
    auto alert = showAlert(owner);
    // A point outside the card, on the mask.
    screen.tapPoint(CGPointMake(5, 5));
    runFor(1);
    EXPECT_TRUE(isShown(*alert));
    EXPECT_TRUE(owner->heard.empty());
}

TEST_F(SUAlertViewTest, FewerItemsLeaveFewerButtons)
{
    auto alert = std::make_shared<SUAlertView>();
    alert->initWithTitle("分享到", owner, { "微信", "易信", "取消" });
    // Replacing the items rebuilds the buttons, so three become two with tags 0 and 1.
    alert->setButtonItems({ SUAlertItem::itemWithTitle("微信", std::nullopt), SUAlertItem::itemWithTitle("取消", std::nullopt) });
    ASSERT_EQ(alert->buttonArray().size(), 2u);
    EXPECT_EQ(alert->buttonArray()[0]->tag(), 0);
    EXPECT_EQ(alert->buttonArray()[1]->tag(), 1);
    EXPECT_EQ(alert->buttonArray()[1]->titleLabel()->text(), "取消");
    // No message: buttons start at 80, each takes 60, and 10 is added at the bottom.
    EXPECT_EQ(alert->frame().size.height, 65 + 15 + 2 * 60 + 10);
}

TEST_F(SUAlertViewTest, ADetailGoesUnderTheTitleInTheButton)
{
    auto alert = std::make_shared<SUAlertView>();
    alert->initWithTitle(std::nullopt, { SUAlertItem::itemWithTitle("领取", "剩余 3 个红包") }, owner);
    auto button = alert->buttonArray().at(0);
    EXPECT_EQ(button->titleLabel()->frame(), CGRectMake(0, 0, 250, 30));
    EXPECT_EQ(button->detailLabel()->frame(), CGRectMake(0, 27, 250, 20));
    EXPECT_EQ(button->detailLabel()->textColor(), UIColor::grayColor());
    // With no title, the first button starts at y 30.
    EXPECT_EQ(button->frame().origin.y, 15 + 15) << "no title: buttons start lower by the gap only";
}

TEST_F(SUAlertViewTest, ItemsAreEqualByTextsButMissingDetailsNeverMatch)
{
    auto plain = SUAlertItem::itemWithTitle("好", std::nullopt);
    EXPECT_TRUE(plain->isEqual(*plain));
    // Two separate items with no detail never match, even with the same title; an item matches
    // itself.
    EXPECT_FALSE(plain->isEqual(*SUAlertItem::itemWithTitle("好", std::nullopt)));
    EXPECT_TRUE(SUAlertItem::itemWithTitle("好", "1")->isEqual(*SUAlertItem::itemWithTitle("好", "1")));
    // A missing detail prints as "(null)".
    EXPECT_EQ(plain->description(), "Title:好 Detail:(null)");
}

}
}

#include "bank/SendResultViewController.h"

#include "core/model/ZAVFlowType.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The result screen as the records list opens it: a record handed over, without a user.
class SendResultViewControllerTest : public BankScreenTest {
protected:
    std::shared_ptr<SendResultViewController> newResult() const
    {
        return std::dynamic_pointer_cast<SendResultViewController>(
            UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("SendResultViewController"));
    }

    std::shared_ptr<SURichTextView> rich(const std::string& identifier) const { return screen_.find<SURichTextView>(identifier); }
};

TEST_F(SendResultViewControllerTest, ARecordOfTheListShowsTheOtherPartyFromTheRecord)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool isSend;
        bool beforeLoading;
        const char* title;
        bool sendTitleShown;
        const char* line;
        std::vector<std::string> bold;
    } cases[] = {
        { "received, described", 5, false, true, "收到流量", false, "收到小林赠送的1.5MB流量", { "小林" } },
        { "received, set after loading", 3, false, false, "收到流量", false, "收到小林赠送的流量", { "小林" } },
        { "sent, described", 10, true, true, "送出流量", false, "给小林赠送1.5MB流量", {} },
        { "sent, not described", 3, true, true, "送出流量", true, "小林(18900000002)", {} },
    };
    showBank({ entry("bdll", 20480) });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<ZAVFlowRecord>();
        record->setPoolResource(c.kind);
        record->setGiverName("小林");
        record->setFlowNumber(1536);
        record->setFlowType(ZAVFlowType::bdll());
        record->setGiverHead("http://pictures/lin.png");
        record->setGiverId("18900000002");
        record->setContent("送你的");
        auto result = newResult();
        ASSERT_TRUE(result);
        if (c.beforeLoading)
            result->setRecord(record, c.isSend);
        screen_.visibleController()->navigationController()->pushViewController(result, false);
        runFor(1);
        if (!c.beforeLoading)
            result->setRecord(record, c.isSend);
        ASSERT_EQ(visibleScene(), "SendResultViewController");
        EXPECT_EQ(result->title(), c.title);
        EXPECT_EQ(screen_.find("lblSendTitle") != nullptr, c.sendTitleShown);
        EXPECT_EQ(rich("rtSendTo")->text(), c.line);
        EXPECT_EQ(rich("rtSendTo")->boldTextArray(), c.bold);
        EXPECT_EQ(rich("rfDesc")->text(), "1.5MB(本地流量)");
        EXPECT_EQ(rich("rfDesc")->boldTextArray(), (std::vector<std::string> { "1.5MB" }));
        EXPECT_EQ(labelText("lblDesc"), "送你的");
        // The other party's picture comes from the record.
        auto other = screen_.find<UIImageView>(c.isSend ? "imgTo" : "imgFrom");
        EXPECT_EQ(ImageLoader::imageURL(*other), "http://pictures/lin.png");
        popVisible();
    }
}

}
}

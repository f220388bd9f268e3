/*
 * Tests the api service's fetch of initial parameters against the test service, and the list of
 * recent recipients kept for each logged-in user. Two calls made back to back give one immediate
 * answer with a zero interval and no phone pattern, then a second answer once the reply arrives,
 * from a single request; later calls answer without sending again. A failed fetch is repeated by
 * the next call. The recipients test switches the user through the shared context and reads back
 * what storeUser and storeUsers kept for each.
 */
#include "core/api/ApiService.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/model/ZAVUser.h"
#include "core/session/ZAVContext.h"
#include "tests/core/api/ApiServiceTestFixture.h"

namespace kovaline {
namespace {

class ApiServiceInitTest : public ApiServiceTest {};

TEST_F(ApiServiceInitTest, OneFetchAtATimeThenKeptForTheRun)
{
    std::vector<std::pair<double, std::optional<std::string>>> seen;
    auto record = [&](std::shared_ptr<ApiService> service) {
        seen.emplace_back(service->vCodeInterval(), service->phoneRegular());
    };
    ApiService::getInitParameterWithBlock(record);
    ApiService::getInitParameterWithBlock(record);
    ASSERT_EQ(seen.size(), 1u);
    // The immediate answer carries the defaults: a zero interval and no pattern at all.
    EXPECT_EQ(seen[0], (std::pair<double, std::optional<std::string>> { 0, std::nullopt }));
    ASSERT_TRUE(runUntil([&] { return seen.size() == 2; }, "both answers"));
    EXPECT_EQ(seen[1].first, 60);
    EXPECT_EQ(seen[1].second, "^1(33|53|77|80|81|89)\\d{8}$");
    ApiService::getInitParameterWithBlock(record);
    EXPECT_EQ(seen.size(), 3u);
    // Three calls in all, yet the service saw one request.
    EXPECT_EQ(requestsTo("varify_phone_valid").size(), 1u);
    EXPECT_EQ(requestsTo("varify_phone_valid")[0].field("phone"), "KOVA");
}

TEST_F(ApiServiceInitTest, FailedFetchIsRepeatedByTheNextCall)
{
    // The first attempt gets HTTP 500 and keeps the interval at 0; the second gets a scripted
    // reply, after which the interval reads 60.
    service.scriptNext("varify_phone_valid", ScriptedReply::withHttpStatus(500));
    service.scriptNext("varify_phone_valid", ScriptedReply::withStatus(0, "", 5));
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool called = false;
        ApiService::getInitParameterWithBlock([&](std::shared_ptr<ApiService>) { called = true; });
        ASSERT_TRUE(runUntil([&] { return called; }, "the block"));
        EXPECT_EQ(ApiService::sharedService()->vCodeInterval(), attempt == 0 ? 0 : 60);
        // The loading flag must be clear after the failure and after the success alike.
        EXPECT_FALSE(ApiService::sharedService()->isLoadingVInfo());
    }
    // The second reply leaves an empty pattern, unlike the unset pattern read before any fetch.
    EXPECT_EQ(ApiService::sharedService()->phoneRegular(), "");
}

class ApiServiceRecipientsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ZAVContext::provideApiSession();
    }

    static std::shared_ptr<ZAVUser> user(const std::string& phone, const std::string& name = "n")
    {
        auto made = std::make_shared<ZAVUser>();
        made->setPhonenumber(phone);
        made->setName(name);
        return made;
    }

    static std::vector<std::string> phones()
    {
        std::vector<std::string> list;
        for (const auto& listed : ApiService::restoreUsers())
            list.push_back(listed->phonenumber().value_or(""));
        return list;
    }

    static void logIn(const std::string& phone)
    {
        auto info = std::make_shared<ZAVLoginInfo>();
        info->setPhone(phone);
        ZAVContext::sharedContext()->setUser(info);
    }
};

TEST_F(ApiServiceRecipientsTest, KeepsTheFiveNewestPerUser)
{
    logIn("13300000001");
    // Six stores for one user keep the newest five: the phone ending in 1 is dropped.
    for (int i = 1; i <= 6; ++i)
        ApiService::storeUser(user("1890000000" + std::to_string(i)));
    EXPECT_EQ(phones(), (std::vector<std::string> { "18900000002", "18900000003", "18900000004", "18900000005", "18900000006" }));

    // Neither storing a known phone under another name nor storing null changes the name read at
    // position 2.
    ApiService::storeUser(user("18900000004", "renamed"));
    ApiService::storeUser(nullptr);
    EXPECT_EQ(ApiService::restoreUsers().at(2)->name(), "n");

    // Lists are kept per logged-in phone, so the friend starts with none.
    logIn("18900000002");
    EXPECT_TRUE(phones().empty());
    ApiService::storeUser(user("13300000009"));
    // The result holds each phone once, in the order given to storeUsers.
    ApiService::storeUsers({ user("13300000009"), user("1"), user("2") });
    EXPECT_EQ(phones(), (std::vector<std::string> { "13300000009", "1", "2" }));
    // Switching back brings the first user's five entries again.
    logIn("13300000001");
    EXPECT_EQ(phones().size(), 5u);
}

}
}

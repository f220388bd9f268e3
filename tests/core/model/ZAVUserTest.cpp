/*
 * Tests ZAVUser's identity, its reading from a friends list reply and its keyed archive round
 * trip. Users are equal, and hash alike, by phone number alone. A user without a phone equals only
 * itself, and an address book entry with the same number is unequal in both directions. The
 * fixture registers ZAVUser with the unarchiver so archived data can be rebuilt as users.
 */
#include "core/model/AddBookWrap.h"
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVUser.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

// Sets only the phone and the name.
std::shared_ptr<ZAVUser> makeUser(std::optional<std::string> phone, std::optional<std::string> name = std::nullopt)
{
    auto result = std::make_shared<ZAVUser>();
    result->setPhonenumber(std::move(phone));
    result->setName(std::move(name));
    return result;
}

class ZAVUserTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        kovaline::ServiceAddress::setBaseUrl("http://service:9090/KOVAServer/");
        NSKeyedUnarchiver::registerClass<ZAVUser>();
    }
};

TEST_F(ZAVUserTest, TheSameUserIsTheSamePhone)
{
    const auto a = makeUser("13300000001", "A");
    const auto b = makeUser("13300000001", "B");
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(makeUser("13300000002").get()));
    EXPECT_FALSE(a->isEqual(nullptr));

    AddBookWrap contact;
    contact.setPhonenumber("13300000001");
    EXPECT_FALSE(a->isEqual(&contact));
    EXPECT_FALSE(contact.isEqual(a.get()));

    // Without a phone, two users are unequal and the hash is 0, so only the same object matches.
    const auto noPhone = makeUser(std::nullopt);
    EXPECT_FALSE(noPhone->isEqual(makeUser(std::nullopt).get()));
    EXPECT_TRUE(noPhone->isEqual(noPhone.get()));
    EXPECT_EQ(noPhone->hash(), 0u);
    EXPECT_EQ(a->description(), "13300000001");
}

TEST_F(ZAVUserTest, ReadsAFriendsListElement)
{
    struct Case {
        const char* reply;
        std::optional<std::string> name, phone, pic;
        bool isRegist;
    };
    // A null or missing name reads as an empty text, spaces are removed from the phone, and a
    // numeric phone becomes text. isRegist is true for 1, "1" and 1.0 but false for 2.
    const Case cases[] = {
        { R"({"name": null, "phonenumber": "133 0000 0001", "pic": "h/1.jpg", "isRegist": "1"})", "", "13300000001",
            "http://service:9090/KOVAServer/h/1.jpg", true },
        { R"({"name": "张三", "phonenumber": 13300000002, "isRegist": 2})", "张三", "13300000002", std::nullopt, false },
        { R"({"isRegist": 1.0})", "", std::nullopt, std::nullopt, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto read = ZAVUser::fromJSON(nlohmann::json::parse(c.reply));
        EXPECT_EQ(read->name(), c.name);
        EXPECT_EQ(read->phonenumber(), c.phone);
        EXPECT_EQ(read->pic(), c.pic);
        EXPECT_EQ(read->isRegist(), c.isRegist);
    }
    EXPECT_EQ(ZAVUser::fromJSON(nlohmann::json::parse(R"({"sortLetters": "zs"})"))->sortLetters(), "zs");
}

TEST_F(ZAVUserTest, ArchiveRoundTripTurnsMissingTextsEmpty)
{
    const auto original = makeUser("13300000001");
    original->setIsRegist(true);
    original->setSortLetters("zs");
    // Members left null before archiving come back as empty texts, while set ones keep their
    // values.
    const auto restored = std::dynamic_pointer_cast<ZAVUser>(
        NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(original)));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name(), "");
    EXPECT_EQ(restored->pic(), "");
    EXPECT_EQ(restored->phonenumber(), "13300000001");
    EXPECT_EQ(restored->sortLetters(), "zs");
    EXPECT_TRUE(restored->isRegist());

    const std::vector<std::shared_ptr<ZAVUser>> recent { makeUser("1", "甲"), makeUser("2", "乙") };
    // An array archives and restores in order, with each element still a ZAVUser.
    const auto list = NSKeyedUnarchiver::unarchiveArrayWithData(NSKeyedArchiver::archivedDataWithRootObject(recent));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE(recent[1]->isEqual((*list)[1].get()));
    EXPECT_EQ(std::dynamic_pointer_cast<ZAVUser>((*list)[1])->name(), "乙");
}

}

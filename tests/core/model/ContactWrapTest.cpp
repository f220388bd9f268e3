/*
 * Tests ContactWrap sections, which group users under a key, such as a letter or the other key,
 * and keep each section's values ordered by the pinyin of their names. sortIntoSections spreads a
 * list of users over a given set of sections. insertSorted places one user into a single section.
 * The tests identify users by their phone text, because names can repeat or be absent.
 */
#include "core/model/ContactWrap.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Phone is the identity checked in every expectation; name is what drives the section and the
// order.
std::shared_ptr<ZAVUser> user(std::optional<std::string> name, const std::string& phone)
{
    auto result = std::make_shared<ZAVUser>();
    result->setName(std::move(name));
    result->setPhonenumber(phone);
    return result;
}

TEST(ContactWrapTest, KeySetsTheTitle)
{
    // withKey also uses the key as the initial title; setTitle changes only the title.
    const auto section = ContactWrap::withKey("#");
    EXPECT_EQ(section->title(), "#");
    section->setTitle("最近联系人");
    EXPECT_EQ(section->key(), "#");
    EXPECT_EQ(section->title(), "最近联系人");
    EXPECT_TRUE(section->values().empty());
}

TEST(ContactWrapTest, AddressBookFallsIntoLetteredSections)
{
    auto sections = ContactWrap::letterSections();
    // letterSections gives the 26 sections A to Z, and appending the other section makes 27.
    sections.push_back(ContactWrap::withKey(ContactWrap::kOtherKey));
    ASSERT_EQ(sections.size(), 27u);
    EXPECT_EQ(sections.front()->key(), "A");
    EXPECT_EQ(sections[25]->key(), "Z");

    ContactWrap::sortIntoSections({
        user("张三", "1"), user("Bob", "2"), user("阿明", "3"), user("123abc", "4"), user("", "5"),
        user("bob", "6"), user("Anna", "7"), user("李雷", "8"), user("Li Lei", "9"), user("Émile", "10"),
        user(std::nullopt, "11"), user("王五", "12"),
    }, sections);

    std::map<std::string, std::vector<std::string>> phonesByKey;
    for (const auto& section : sections) {
        for (const auto& value : section->values())
            phonesByKey[section->key()].push_back(*value->phonenumber());
    }
    // 阿明 (a-ming) sorts before Anna and Bob before bob, while 李雷 and Li Lei share "lilei" and keep
    // their arrival order. Empty and absent names, and ones starting with a digit, go under "#",
    // with the empty name first.
    const std::map<std::string, std::vector<std::string>> expected {
        { "A", { "3", "7" } },
        { "B", { "2", "6" } },
        { "E", { "10" } },
        { "L", { "8", "9" } },
        { "W", { "12" } },
        { "Z", { "1" } },
        { "#", { "5", "11", "4" } },
    };
    EXPECT_EQ(phonesByKey, expected);
}

TEST(ContactWrapTest, InsertsAfterEqualPinyin)
{
    const auto section = ContactWrap::withKey("Z");
    section->insertSorted(user("张三", "1"));
    section->insertSorted(user("赵四", "2"));
    // "Zhang San" and 张三 both give "zhangsan", so it goes after the held user with equal pinyin
    // but before 赵四 (zhaosi).
    section->insertSorted(user("Zhang San", "3"));
    std::vector<std::string> phones;
    for (const auto& value : section->values())
        phones.push_back(*value->phonenumber());
    EXPECT_EQ(phones, (std::vector<std::string> { "1", "3", "2" }));
}

TEST(ContactWrapTest, SortsAfterTheUsersASectionAlreadyHolds)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> held;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Equal pinyin after the users held, the rest in order.
        { "held in order", { { "张三", "1" }, { "赵四", "2" } }, { "1", "3", "2", "5", "4" } },
        // Each arrival before the first user held whose pinyin is greater.
        { "held out of order", { { "赵四", "2" }, { "张三", "1" } }, { "3", "2", "1", "5", "4" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContactWrap::Sections sections { ContactWrap::withKey("Z") };
        for (const auto& [name, phone] : c.held)
            sections[0]->values().push_back(user(name, phone));
        // Arrivals are placed one at a time, so 赵四 "5" sees 周五 "4", already placed at the end, as
        // the first greater pinyin and goes before it.
        ContactWrap::sortIntoSections({ user("Zhang San", "3"), user("周五", "4"), user("赵四", "5") }, sections);
        std::vector<std::string> phones;
        for (const auto& value : sections[0]->values())
            phones.push_back(*value->phonenumber());
        EXPECT_EQ(phones, c.expected);
    }
}

}

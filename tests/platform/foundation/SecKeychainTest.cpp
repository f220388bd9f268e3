#include "platform/foundation/SecKeychain.h"

#include "platform/foundation/SharedInstances.h"
#include "tests/support/PlatformTest.h"

#include <sys/stat.h>

namespace {

class SecKeychainTest : public kovaline::PlatformTest {
protected:
    static SecItemQuery item(const std::string& key) { return SecItemQuery{kSecClassGenericPassword, key, key}; }
};

TEST_F(SecKeychainTest, ItemsSurviveAReopenInAPrivateFile)
{
    const std::string binary("\x00\x01\xFFZ\x80", 5);
    const struct {
        const char* key;
        std::string data;
    } items[] = {{"Zavreth", "7D3A"}, {"binary", binary}, {"empty", ""}, {"one byte", "a"}, {"two bytes", "ab"}};
    for (const auto& entry : items)
        ASSERT_EQ(SecKeychain::defaultKeychain()->add(item(entry.key), entry.data), errSecSuccess);

    struct stat info {};
    ASSERT_EQ(stat((home() + "/Library/Keychains/keychain.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    kovaline::SharedInstances::resetAll();
    for (const auto& entry : items) {
        SCOPED_TRACE(entry.key);
        std::string data;
        ASSERT_EQ(SecKeychain::defaultKeychain()->copyMatching(item(entry.key), data), errSecSuccess);
        EXPECT_EQ(data, entry.data);
    }
}

TEST_F(SecKeychainTest, AddFindDeleteStatuses)
{
    auto keychain = SecKeychain::defaultKeychain();
    std::string data;
    EXPECT_EQ(keychain->copyMatching(item("Zavreth"), data), errSecItemNotFound);
    EXPECT_EQ(keychain->add(item("Zavreth"), "one"), errSecSuccess);
    EXPECT_EQ(keychain->add(item("Zavreth"), "two"), errSecDuplicateItem);
    SecItemQuery otherAccount = item("Zavreth");
    otherAccount.account = "someone else";
    EXPECT_EQ(keychain->copyMatching(otherAccount, data), errSecItemNotFound);
    EXPECT_EQ(keychain->remove(item("Zavreth")), errSecSuccess);
    EXPECT_EQ(keychain->remove(item("Zavreth")), errSecItemNotFound);
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(SecKeychain::defaultKeychain()->copyMatching(item("Zavreth"), data), errSecItemNotFound);
}

}

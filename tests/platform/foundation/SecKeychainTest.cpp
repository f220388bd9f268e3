/*
 * Tests the keychain store: items persist in a JSON file under the test home, add, find and remove
 * return the matching status codes, and the file is sealed with a 32-byte device key created on
 * the first add. The fixture's `reopenedData` forces a fresh keychain through
 * `SharedInstances::resetAll`, so every check reads from disk. The damage cases change the key or
 * the sealed text and expect the items to read as absent, one line to be logged, and the keychain
 * to keep working for new items.
 */
#include "platform/foundation/SecKeychain.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace {

class SecKeychainTest : public kovaline::PlatformTest {
protected:
    // The same text fills both string fields, so changing the account alone names a different
    // item.
    static SecItemQuery item(const std::string& key) { return SecItemQuery{kSecClassGenericPassword, key, key}; }

    std::string file() const { return home() + "/Library/Keychains/keychain.json"; }

    // Gives 0 when `stat` fails, so a missing path never matches a real mode.
    static unsigned mode(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    // The stored form kept, with another sealed text in base64.
    void replaceSealed(const std::string& sealed) const
    {
        // Keeps every other field of the stored JSON and replaces only `sealed`; a missing file
        // starts from an empty object.
        auto stored = nlohmann::json::parse(kovaline::AtomicFile::read(file()).value_or("{}"));
        stored["sealed"] = sealed;
        ASSERT_TRUE(kovaline::AtomicFile::write(file(), stored.dump()));
    }

    // The item's data as a fresh open of the keychain reads it; none when absent.
    static std::optional<std::string> reopenedData(const std::string& key)
    {
        // Drop the shared keychain so the lookup must open the file and key again.
        kovaline::SharedInstances::resetAll();
        std::string data;
        if (SecKeychain::defaultKeychain()->copyMatching(item(key), data) != errSecSuccess)
            return std::nullopt;
        return data;
    }
};

TEST_F(SecKeychainTest, ItemsSurviveAReopenInAPrivateFile)
{
    // The length argument keeps the bytes after the zero byte, which a plain C-string constructor
    // would cut off.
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
    // A second add of the same item fails rather than overwriting it.
    EXPECT_EQ(keychain->add(item("Zavreth"), "two"), errSecDuplicateItem);
    SecItemQuery otherAccount = item("Zavreth");
    otherAccount.account = "someone else";
    EXPECT_EQ(keychain->copyMatching(otherAccount, data), errSecItemNotFound);
    EXPECT_EQ(keychain->remove(item("Zavreth")), errSecSuccess);
    EXPECT_EQ(keychain->remove(item("Zavreth")), errSecItemNotFound);
    // After a reopen the removed item is still gone, so removal reached the file.
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(SecKeychain::defaultKeychain()->copyMatching(item("Zavreth"), data), errSecItemNotFound);
}

TEST_F(SecKeychainTest, ItemsAtRestAreSealedWithADeviceKeyMadeAtFirstUse)
{
    const std::string secret = "loginSecret9";
    EXPECT_FALSE(std::filesystem::exists(keychainKey()));
    std::string data;
    EXPECT_EQ(SecKeychain::defaultKeychain()->copyMatching(item("loginPwd"), data), errSecItemNotFound);
    // The key must only be made once something is stored.
    EXPECT_FALSE(std::filesystem::exists(keychainKey())) << "a lookup makes no key";

    ASSERT_EQ(SecKeychain::defaultKeychain()->add(item("loginPwd"), secret), errSecSuccess);
    const auto key = kovaline::AtomicFile::read(keychainKey());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 32u);
    EXPECT_EQ(mode(keychainKey()), 0600u);
    EXPECT_EQ(mode(std::filesystem::path(keychainKey()).parent_path()), 0700u);

    const auto stored = kovaline::AtomicFile::read(file());
    ASSERT_TRUE(stored);
    // The stored file shows neither the secret nor the item's name nor the key bytes.
    EXPECT_EQ(stored->find(secret), std::string::npos);
    EXPECT_EQ(stored->find("loginPwd"), std::string::npos) << "not even which items there are";
    EXPECT_EQ(stored->find(*key), std::string::npos);
    EXPECT_EQ(reopenedData("loginPwd"), secret);
    // The reopen read the same key back, which shows the first add did not replace it.
    EXPECT_EQ(kovaline::AtomicFile::read(keychainKey()), key) << "the key is made once";
}

TEST_F(SecKeychainTest, ItemsReadAsAbsentWithoutTheKeyThatSealedThem)
{
    const auto replaceFile = [](const std::string& path, const std::string& contents) {
        ASSERT_TRUE(kovaline::AtomicFile::write(path, contents));
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"key moved away", [&] { std::filesystem::rename(keychainKey(), keychainKey() + ".away"); }},
        {"another device's key", [&] { replaceFile(keychainKey(), std::string(32, 'k')); }},
        {"key cut short", [&] { replaceFile(keychainKey(), kovaline::AtomicFile::read(keychainKey())->substr(0, 16)); }},
        {"sealed text changed",
            [&] {
                auto stored = *kovaline::AtomicFile::read(file());
                // The searched pattern is 10 characters long, so adding 12 lands on the third
                // character of the sealed text; swapping it between 'A' and 'B' always changes it.
                // This relies on the stored JSON having no spaces after the colon.
                const auto at = stored.find("\"sealed\":\"") + 12;
                stored[at] = stored[at] == 'A' ? 'B' : 'A';
                replaceFile(file(), stored);
            }},
        {"not sealed", [&] { replaceFile(file(), R"({"items":[{"service":"loginPwd","account":"loginPwd","data":"b25l"}]})"); }},
        {"not JSON", [&] { replaceFile(file(), "\x01\xFF{"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing both the file and the key makes the add below create a new key for this case.
        std::filesystem::remove(file());
        std::filesystem::remove(keychainKey());
        // A fresh open, which makes a key of its own: the last case's keychain still holds its key.
        kovaline::SharedInstances::resetAll();
        ASSERT_EQ(SecKeychain::defaultKeychain()->add(item("loginPwd"), "loginSecret9"), errSecSuccess);
        // Release the keychain before the damage, so nothing opened earlier still holds the key in
        // memory.
        kovaline::SharedInstances::resetAll();
        c.damage();

        testing::internal::CaptureStderr();
        EXPECT_EQ(reopenedData("loginPwd"), std::nullopt);
        std::string data;
        EXPECT_EQ(SecKeychain::defaultKeychain()->copyMatching(item("loginPwd"), data), errSecItemNotFound);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("cannot be opened with the device key"), std::string::npos) << logged;
        // The only newline is the final character, so the failure was logged exactly once, on a
        // single line.
        EXPECT_EQ(logged.find('\n'), logged.size() - 1) << "logged once: " << logged;

        // After the failure the keychain stays usable: new items can be added and read back.
        EXPECT_EQ(SecKeychain::defaultKeychain()->add(item("vcode"), "604213"), errSecSuccess) << "the keychain stays usable";
        EXPECT_EQ(reopenedData("vcode"), "604213");
        // Saving a new item does not bring the unreadable one back.
        EXPECT_EQ(reopenedData("loginPwd"), std::nullopt);
    }
}

// A sealed text shorter than a nonce and a tag has nothing to open and nothing to read past: the
// items read as absent and the keychain stays usable.
TEST_F(SecKeychainTest, ASealedTextShorterThanANonceAndATagReadsAsAbsent)
{
    struct Case {
        const char* name;
        const char* sealed;
    };
    const Case cases[] = {
        {"12 bytes", "BwcHBwcHBwcHBwcH"},
        {"20 bytes", "BwcHBwcHBwcHBwcHBwcHBwcHBwc="},
        {"27 bytes", "BwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file());
        ASSERT_EQ(SecKeychain::defaultKeychain()->add(item("loginPwd"), "loginSecret9"), errSecSuccess);
        kovaline::SharedInstances::resetAll();
        replaceSealed(c.sealed);

        testing::internal::CaptureStderr();
        EXPECT_EQ(reopenedData("loginPwd"), std::nullopt);
        // The log is captured only to keep it out of the test output; it is not checked here.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(SecKeychain::defaultKeychain()->add(item("vcode"), "604213"), errSecSuccess);
        EXPECT_EQ(reopenedData("vcode"), "604213");
    }
}

} // namespace

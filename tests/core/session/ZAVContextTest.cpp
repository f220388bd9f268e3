/*
 * Tests the shared session context over a test home folder. It covers the values read on a fresh
 * install and how each property is stored in the user defaults and read back after a simulated
 * restart. It checks that passwords and codes stay out of the defaults and are sealed to a device
 * key, that the device identifier lives in the keychain, and how the pattern check, bank grouping
 * and address-book reading and filtering behave. restart() rebuilds every shared instance, so the
 * next context() sees only what reached disk. Address-book reads run on a global queue and apply
 * their result on the main queue.
 */
#include "core/session/ZAVContext.h"

#include "core/api/ApiService.h"
#include "core/model/AddBookWrap.h"
#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ContactAppender.h"
#include "core/session/PatternStore.h"
#include "platform/addressbook/ABAddressBook.h"
#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUKeyChainUtils.h"
#include "tests/support/PlatformTest.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace kovaline {
namespace {

constexpr const char* kUserPhone = "13300000001";
constexpr const char* kOtherUserPhone = "13300000002";

class ZAVContextTest : public PlatformTest {
protected:
    // Returns whatever the shared instance is at the time, so after restart() it yields the
    // rebuilt one.
    std::shared_ptr<ZAVContext> context() { return ZAVContext::sharedContext(); }

    // A new run over the same home folder: every shared instance is made again.
    void restart() { SharedInstances::resetAll(); }

    // Reads the defaults as held in memory; saved() below reads the files on disk instead.
    std::optional<nlohmann::json> stored(const std::string& key)
    {
        return NSUserDefaults::standardUserDefaults()->objectForKey(key);
    }

    static std::shared_ptr<ZAVLoginInfo> userWithPhone(std::optional<std::string> phone)
    {
        auto user = std::make_shared<ZAVLoginInfo>();
        user->setPhone(std::move(phone));
        return user;
    }

    // A fatal ASSERT inside a helper returns only from the helper; the calling test carries on.
    static void createPatternTable() { ASSERT_TRUE(PatternStore().create()); }

    static void storePattern(const std::string& phone)
    {
        createPatternTable();
        ASSERT_TRUE(PatternStore().save(phone, "digest"));
    }

    // The files written under Library/Preferences, where the user defaults live.
    std::vector<std::string> preferenceFiles() const
    {
        std::vector<std::string> files;
        auto folder = std::filesystem::path(home()) / "Library" / "Preferences";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ostringstream contents;
            contents << std::ifstream(entry.path()).rdbuf();
            files.push_back(contents.str());
        }
        return files;
    }

    // Joining every preferences file lets a search find a value whatever file the defaults wrote
    // it to.
    std::string preferencesText() const
    {
        std::string text;
        for (const auto& file : preferenceFiles())
            text += file;
        return text;
    }

    // The value of the key as saved on disk (not what the defaults hold in memory).
    std::optional<nlohmann::json> saved(const std::string& key) const
    {
        for (const auto& file : preferenceFiles()) {
            // With exceptions turned off, a file that is not JSON parses to a discarded value
            // whose is_object() is false, so it is skipped. The first file holding the key wins.
            auto values = nlohmann::json::parse(file, nullptr, false);
            if (values.is_object() && values.contains(key))
                return values[key];
        }
        return std::nullopt;
    }
};

TEST_F(ZAVContextTest, FreshInstallationReadsAsNothingStored)
{
    auto c = context();
    EXPECT_TRUE(c->firstRunApp());
    EXPECT_FALSE(c->hasGuided());
    EXPECT_FALSE(c->autoLogin());
    EXPECT_FALSE(c->rememberPwd());
    EXPECT_FALSE(c->isFullLogin());
    EXPECT_FALSE(c->hasLogin());
    EXPECT_FALSE(c->isLogined());
    EXPECT_EQ(c->loginPhone(), std::nullopt);
    EXPECT_EQ(c->loginPwd(), "");
    EXPECT_EQ(c->vcode(), std::nullopt);
    EXPECT_EQ(c->tpwdErrorTimes(), 0);
    EXPECT_EQ(c->lastTpwdErrorTime(), 0);
    EXPECT_FALSE(c->localEnableGesture());
    EXPECT_FALSE(c->enablePattern());
    EXPECT_FALSE(c->hasPatternPwd());
    EXPECT_FALSE(c->hasShowRule());
    EXPECT_EQ(c->bankDataWrap(), nullptr);
    EXPECT_TRUE(c->cache().empty());
}

TEST_F(ZAVContextTest, EveryPropertyHasItsStoredFormAndReadsBackAfterARestart)
{
    using Action = std::function<void(ZAVContext&)>;
    using Read = std::function<nlohmann::json(ZAVContext&)>;
    // key names the defaults entry inspected. stored is the value expected under it, both in
    // memory and on disk, with nullopt meaning absent. read runs on a fresh context after a
    // restart and must return readBack.
    struct Case {
        const char* name;
        Action set;
        std::string key;
        std::optional<nlohmann::json> stored;
        Read read;
        nlohmann::json readBack;
    };
    // The gesture and pattern values are stored under the login phone itself as the key, so these
    // cases set the phone first.
    auto withPhone = [](Action action) {
        return [action](ZAVContext& c) {
            c.setLoginPhone(kUserPhone);
            action(c);
        };
    };
    // Trade-password values are keyed by a prefix plus the current user's phone, so these cases
    // install a user with that phone first.
    auto withUser = [](const char* phone, Action action) {
        return [phone, action](ZAVContext& c) {
            c.setUser(userWithPhone(phone));
            action(c);
        };
    };
    const Case cases[] = {
        { "first run, told NO", [](ZAVContext& c) { c.setFirstRunApp(false); }, "isFirstRun", "isFirstRun",
            [](ZAVContext& c) { return c.firstRunApp(); }, false },
        { "guided, told NO", [](ZAVContext& c) { c.setHasGuided(false); }, "hasGuided", "hasGuided",
            [](ZAVContext& c) { return c.hasGuided(); }, true },
        { "remember password", [](ZAVContext& c) { c.setRememberPwd(true); }, "rememberPwd", "rememberPwd",
            [](ZAVContext& c) { return c.rememberPwd(); }, true },
        { "remember password removed",
            [](ZAVContext& c) {
                c.setRememberPwd(true);
                c.setRememberPwd(false);
            },
            "rememberPwd", std::nullopt, [](ZAVContext& c) { return c.rememberPwd(); }, false },
        { "automatic login", [](ZAVContext& c) { c.setAutoLogin(true); }, "autoLogin", "autoLogin",
            [](ZAVContext& c) { return c.autoLogin(); }, true },
        { "automatic login removed",
            [](ZAVContext& c) {
                c.setAutoLogin(true);
                c.setAutoLogin(false);
            },
            "autoLogin", std::nullopt, [](ZAVContext& c) { return c.autoLogin(); }, false },
        { "login phone", [](ZAVContext& c) { c.setLoginPhone(kUserPhone); }, "loginPhone", kUserPhone,
            [](ZAVContext& c) { return c.loginPhone().value_or("nil"); }, kUserPhone },
        { "nil login phone stores nothing", [](ZAVContext& c) { c.setLoginPhone(std::nullopt); }, "loginPhone",
            std::nullopt, [](ZAVContext& c) { return c.loginPhone().value_or("nil"); }, "nil" },
        { "full login", [](ZAVContext& c) { c.setIsFullLogin(true); }, "isFullLogin", true,
            [](ZAVContext& c) { return c.isFullLogin(); }, true },
        { "has login", [](ZAVContext& c) { c.setHasLogin(true); }, "hasLogin", true,
            [](ZAVContext& c) { return c.hasLogin(); }, true },
        { "has login cleared",
            [](ZAVContext& c) {
                c.setHasLogin(true);
                c.setHasLogin(false);
            },
            "hasLogin", false, [](ZAVContext& c) { return c.hasLogin(); }, false },
        { "gesture switch off", withPhone([](ZAVContext& c) { c.setLocalEnableGesture(false); }), kUserPhone, "no",
            [](ZAVContext& c) {
                // loginPhone() loads the stored phone into memory. Without it, the gesture read
                // has no phone and would answer false even for the "on" case.
                c.loginPhone();
                return c.localEnableGesture();
            },
            false },
        { "gesture switch on", withPhone([](ZAVContext& c) { c.setLocalEnableGesture(true); }), kUserPhone, "yes",
            [](ZAVContext& c) {
                c.loginPhone();
                return c.localEnableGesture();
            },
            true },
        { "pattern boolean", withPhone([](ZAVContext& c) { c.setEnablePattern(true); }), kUserPhone, true,
            [](ZAVContext& c) {
                c.loginPhone();
                return c.enablePattern();
            },
            true },
        { "trade-password errors of a user", withUser(kUserPhone, [](ZAVContext& c) { c.setTpwdErrorTimes(3); }),
            std::string("tpwdErrorTimes_") + kUserPhone, 3,
            [](ZAVContext& c) {
                c.setUser(userWithPhone(kUserPhone));
                return c.tpwdErrorTimes();
            },
            3 },
        { "trade-password time of a user",
            withUser(kUserPhone, [](ZAVContext& c) { c.setLastTpwdErrorTime(kStartEpoch + 0.5); }),
            std::string("lastTpwdErrorTime_") + kUserPhone, kStartEpoch + 0.5,
            [](ZAVContext& c) {
                c.setUser(userWithPhone(kUserPhone));
                return c.lastTpwdErrorTime();
            },
            kStartEpoch + 0.5 },
        { "trade-password errors without a user", [](ZAVContext& c) { c.setTpwdErrorTimes(2); }, "tpwdErrorTimes_",
            2, [](ZAVContext& c) { return c.tpwdErrorTimes(); }, 2 },
        { "trade-password time without a user", [](ZAVContext& c) { c.setLastTpwdErrorTime(7); },
            "lastTpwdErrorTime_", 7.0, [](ZAVContext& c) { return c.lastTpwdErrorTime(); }, 7.0 },
        { "trade-password state reset",
            withUser(kUserPhone,
                [](ZAVContext& c) {
                    c.setTpwdErrorTimes(3);
                    c.setLastTpwdErrorTime(9);
                    c.resetTPwdStatus();
                }),
            std::string("tpwdErrorTimes_") + kUserPhone, 0,
            [](ZAVContext& c) {
                c.setUser(userWithPhone(kUserPhone));
                return c.lastTpwdErrorTime();
            },
            0.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share a key, so each case first clears what the previous one left, both in
        // memory and on disk.
        NSUserDefaults::standardUserDefaults()->removeObjectForKey(c.key);
        NSUserDefaults::standardUserDefaults()->synchronize();
        c.set(*context());
        EXPECT_EQ(stored(c.key), c.stored);
        // saved() reads the files without any restart, so each setter must write through at once
        // rather than at a later flush.
        EXPECT_EQ(saved(c.key), c.stored) << "not saved at once";
        // Restarting before the read forces it through storage. The second restart gives the next
        // case a new context.
        restart();
        EXPECT_EQ(c.read(*context()), c.readBack);
        restart();
    }
}

TEST_F(ZAVContextTest, GestureSwitchBelongsToTheLoginPhoneHeldInMemory)
{
    auto c = context();
    c->setLocalEnableGesture(false);
    EXPECT_FALSE(c->localEnableGesture()) << "no login phone";
    // With no login phone, setting the switch writes nothing, not even under an empty key.
    EXPECT_EQ(stored(""), std::nullopt);

    c->setLoginPhone(kUserPhone);
    // With a phone but nothing stored under it, the switch reads as on; with no phone at all it
    // reads as off.
    EXPECT_TRUE(c->localEnableGesture()) << "nothing stored under the phone";
    c->setLocalEnableGesture(false);
    EXPECT_FALSE(c->localEnableGesture());
    c->setLoginPhone(kOtherUserPhone);
    EXPECT_TRUE(c->localEnableGesture()) << "another phone";

    c->setLoginPhone(kUserPhone);
    restart();
    // After a restart the in-memory phone is gone, so the read answers off without loading it.
    // Once loginPhone() loads it, the stored "no" applies.
    EXPECT_FALSE(context()->localEnableGesture()) << "the stored login phone is not consulted";
    context()->loginPhone();
    EXPECT_FALSE(context()->localEnableGesture());
}

TEST_F(ZAVContextTest, LoginPhoneFollowsTheUserAndPasswordsKeepTheirRules)
{
    auto c = context();
    c->setUser(userWithPhone(kUserPhone));
    EXPECT_TRUE(c->isLogined());
    EXPECT_EQ(c->loginPhone(), kUserPhone);
    // A user whose phone is nil counts as not logged in, the same as no user.
    c->setUser(userWithPhone(std::nullopt));
    EXPECT_FALSE(c->isLogined());
    c->setUser(nullptr);
    EXPECT_FALSE(c->isLogined());
    // Clearing the user leaves the login phone that the earlier user set.
    EXPECT_EQ(c->loginPhone(), kUserPhone);

    // setLoginPwd ignores both empty text and nil, so only non-empty text can replace the
    // password. setVcode differs: empty text is stored, and nil removes.
    c->setLoginPwd("secret1");
    c->setLoginPwd("");
    EXPECT_EQ(c->loginPwd(), "secret1") << "empty never erases";
    c->setLoginPwd(std::nullopt);
    EXPECT_EQ(c->loginPwd(), "secret1") << "nil never erases";

    c->setVcode("");
    EXPECT_EQ(c->vcode(), "");
    c->setVcode("123456");
    EXPECT_EQ(c->vcode(), "123456");
    c->setVcode(std::nullopt);
    EXPECT_EQ(c->vcode(), std::nullopt) << "nil removes";
    // After the restart the removed code stays absent and the password survives, so both are
    // persisted outside memory.
    restart();
    EXPECT_EQ(context()->vcode(), std::nullopt);
    EXPECT_EQ(context()->loginPwd(), "secret1");
}

TEST_F(ZAVContextTest, StoredStateReadsBackAfterARestartAndNoPasswordIsInTheDefaults)
{
    auto c = context();
    c->setUser(userWithPhone(kUserPhone));
    c->setIsFullLogin(true);
    c->setHasLogin(true);
    c->setAutoLogin(true);
    c->setRememberPwd(true);
    // Despite true, after the restart firstRunApp() reads false: any call stores the first-run
    // marker.
    c->setFirstRunApp(true);
    c->setHasGuided(true);
    c->setLoginPwd("loginSecret9");
    c->setVcode("604213");
    c->setLocalEnableGesture(false);
    c->setTpwdErrorTimes(2);
    // The identifier is captured to show that the same one comes back after the restart.
    auto identifier = ZAVContext::UUID();

    restart();
    auto again = context();
    EXPECT_EQ(again->loginPhone(), kUserPhone);
    EXPECT_TRUE(again->isFullLogin());
    EXPECT_TRUE(again->hasLogin());
    EXPECT_TRUE(again->autoLogin());
    EXPECT_TRUE(again->rememberPwd());
    EXPECT_FALSE(again->firstRunApp());
    EXPECT_TRUE(again->hasGuided());
    EXPECT_EQ(again->loginPwd(), "loginSecret9");
    EXPECT_EQ(again->vcode(), "604213");
    EXPECT_FALSE(again->localEnableGesture());
    EXPECT_EQ(ZAVContext::UUID(), identifier);
    EXPECT_FALSE(again->isLogined()) << "the user itself lives in memory only";
    // The error count is keyed by the user's phone, and the user is not persisted, so it only
    // reads back once a user is set again.
    again->setUser(userWithPhone(kUserPhone));
    EXPECT_EQ(again->tpwdErrorTimes(), 2);

    // The phone may sit in the plain defaults. Neither secret appears there, as a value or as a
    // "loginPwd" or "vcode" key.
    auto preferences = preferencesText();
    EXPECT_NE(preferences.find(kUserPhone), std::string::npos);
    EXPECT_EQ(preferences.find("loginSecret9"), std::string::npos);
    EXPECT_EQ(preferences.find("604213"), std::string::npos);
    EXPECT_EQ(preferences.find("\"loginPwd\""), std::string::npos);
    EXPECT_EQ(preferences.find("\"vcode\""), std::string::npos);
}

TEST_F(ZAVContextTest, SecretsLeftInTheDefaultsByAnOlderRunMoveToTheKeychainOnce)
{
    struct Case {
        const char* name;
        std::optional<std::string> inKeychain;
        std::string expectedPwd;
    };
    // With an empty keychain the old password moves into it. When the keychain already holds one,
    // that one wins, and the old defaults value is dropped anyway.
    const Case cases[] = {
        { "keychain empty: moved", std::nullopt, "oldSecret" },
        { "keychain newer: kept", "newSecret", "newSecret" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SUKeyChainUtils::deleteWithKey("loginPwd");
        SUKeyChainUtils::deleteWithKey("vcode");
        if (c.inKeychain)
            SUKeyChainUtils::save("loginPwd", *c.inKeychain);
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject("oldSecret", "loginPwd");
        defaults->setObject("111111", "vcode");
        defaults->synchronize();

        // The first read after the defaults are seeded performs the move. Afterwards both keys are
        // gone from memory and from the files on disk.
        EXPECT_EQ(context()->loginPwd(), c.expectedPwd);
        EXPECT_EQ(context()->vcode(), "111111");
        EXPECT_EQ(stored("loginPwd"), std::nullopt);
        EXPECT_EQ(stored("vcode"), std::nullopt);
        EXPECT_EQ(preferencesText().find("oldSecret"), std::string::npos);
        // After the restart the value still comes from the keychain, so the move happened once and
        // held.
        restart();
        EXPECT_EQ(context()->loginPwd(), c.expectedPwd);
        restart();
    }
}

TEST_F(ZAVContextTest, SecretStaysInTheDefaultsUntilTheKeychainCanTakeIt)
{
    const auto keychainFile = std::filesystem::path(home()) / "Library" / "Keychains" / "keychain.json";
    // A directory where the keychain file belongs makes the keychain unwritable, so the move
    // cannot complete.
    std::filesystem::create_directories(keychainFile);
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject("oldSecret", "loginPwd");
    defaults->synchronize();

    // Building the context attempts the move, and the failed attempt leaves the secret in the
    // defaults rather than losing it.
    context();
    EXPECT_EQ(stored("loginPwd"), "oldSecret");

    // Once the keychain can be written again, the next run completes the move and clears the
    // defaults.
    std::filesystem::remove(keychainFile);
    restart();
    EXPECT_EQ(context()->loginPwd(), "oldSecret");
    EXPECT_EQ(stored("loginPwd"), std::nullopt);
}

TEST_F(ZAVContextTest, DeviceIdentifierIsKeptAcrossRunsAndRemadeWhenTheKeychainLosesIt)
{
    auto first = ZAVContext::UUID();
    // The identifier is 32 uppercase hexadecimal digits.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{32}"))) << first;
    EXPECT_EQ(ZAVContext::UUID(), first);

    restart();
    EXPECT_EQ(ZAVContext::UUID(), first);

    SUKeyChainUtils::deleteWithKey("Zavreth");
    // The identifier is cached for the run. Only after the next restart is a new one made, and
    // that one is then kept in turn.
    EXPECT_EQ(ZAVContext::UUID(), first) << "kept in memory for the run";
    restart();
    auto second = ZAVContext::UUID();
    EXPECT_TRUE(std::regex_match(second, std::regex("[0-9A-F]{32}"))) << second;
    EXPECT_NE(second, first);
    restart();
    EXPECT_EQ(ZAVContext::UUID(), second);
}

TEST_F(ZAVContextTest, DeviceIdentifierIsRemadeForAStoredEmptyText)
{
    // A stored empty identifier counts as missing: a 32-character one is made and saved, and the
    // same one comes back after the restart.
    SUKeyChainUtils::save("Zavreth", "");
    auto identifier = ZAVContext::UUID();
    EXPECT_EQ(identifier.size(), 32u);
    restart();
    EXPECT_EQ(ZAVContext::UUID(), identifier);
}

TEST_F(ZAVContextTest, ACopyOfTheDataFolderAloneRevealsNoPassword)
{
    context()->setLoginPwd("loginSecret9");
    context()->setVcode("604213");
    // Making the identifier ensures the keychain has written its files, so the copy includes them.
    ZAVContext::UUID();
    restart();

    const std::string copy = home() + "-copy";
    std::filesystem::copy(home(), copy, std::filesystem::copy_options::recursive);
    // Every file is scanned byte for byte, so neither secret may appear in plain text anywhere
    // under the data folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ostringstream contents;
        contents << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        EXPECT_EQ(contents.str().find("loginSecret9"), std::string::npos);
        EXPECT_EQ(contents.str().find("604213"), std::string::npos);
    }

    // The copy opened on another device, whose key did not seal it.
    HomeFolder::set(copy);
    // Pointing home at the copy and the device key at another path stands for another device. Its
    // sealed items read as absent: an empty password and a nil code.
    DeviceKey::setPath(keychainKey() + "-other-device");
    // The expected complaint on stderr is captured so it stays out of the test output; this test
    // does not inspect it.
    testing::internal::CaptureStderr();
    restart();
    EXPECT_EQ(context()->loginPwd(), "");
    EXPECT_EQ(context()->vcode(), std::nullopt);
    testing::internal::GetCapturedStderr();
}

TEST_F(ZAVContextTest, PasswordReadsAsAbsentWhileTheDeviceKeyIsAway)
{
    context()->setLoginPwd("loginSecret9");
    restart();
    const std::string away = keychainKey() + "-away";
    // Moving the device key away leaves its sealed items unreadable for the next run.
    std::filesystem::rename(keychainKey(), away);

    testing::internal::CaptureStderr();
    restart();
    EXPECT_EQ(context()->loginPwd(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("its items read as absent"), std::string::npos);

    // With the key back, the password returns, so the run without the key did not overwrite or
    // drop the stored item.
    std::filesystem::rename(away, keychainKey());
    restart();
    EXPECT_EQ(context()->loginPwd(), "loginSecret9") << "reading without the key destroyed nothing";
}

TEST_F(ZAVContextTest, PatternCheckLooksForTheLoginPhonesRow)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::optional<std::string> loginPhone;
        bool expected;
    };
    // The cases cover no file, a file that is not a database, an empty table, a row for another
    // phone, the phone's own row, no login phone, and a phone whose quote would break a spliced
    // query.
    const Case cases[] = {
        { "no database file", [] {}, kUserPhone, false },
        { "file that is no database", [] { std::ofstream(PatternStore().path()) << "not a database"; }, kUserPhone,
            false },
        { "empty table", [] { createPatternTable(); }, kUserPhone, false },
        { "row for another phone", [] { storePattern(kOtherUserPhone); }, kUserPhone, false },
        { "row for the phone", [] { storePattern(kUserPhone); }, kUserPhone, true },
        { "no login phone", [] { storePattern(kUserPhone); }, std::nullopt, false },
        { "phone that reads as SQL", [] { storePattern(kUserPhone); }, std::string(kUserPhone) + "' or '1'='1", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An installation's documents folder, without the file.
        std::filesystem::remove(PatternStore().path());
        std::filesystem::create_directories(std::filesystem::path(PatternStore().path()).parent_path());
        c.prepare();
        if (c.loginPhone)
            NSUserDefaults::standardUserDefaults()->setObject(*c.loginPhone, "loginPhone");
        // Setting the opposite answer first shows that, when the store answers, the database
        // result overrides the flag.
        context()->setHasPatternPwd(!c.expected);
        EXPECT_EQ(context()->hasPatternPwd(), c.expected);
        restart();
        // Removed after the restart, so the next case starts with no login phone.
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("loginPhone");
    }
}

TEST_F(ZAVContextTest, PatternCheckKeepsItsAnswerWhenTheDatabaseCannotBeOpened)
{
    std::filesystem::create_directories(PatternStore().path() + "/folder");
    context()->setLoginPhone(kUserPhone);
    // When the store cannot be opened, the check reads false at first and then returns whatever
    // was last set, because the database gives no answer to override it.
    EXPECT_FALSE(context()->hasPatternPwd());
    context()->setHasPatternPwd(true);
    EXPECT_TRUE(context()->hasPatternPwd());
}

TEST_F(ZAVContextTest, BankIsGroupedByFlowTypeLeavingEmptyTypesOut)
{
    // "gnll" and "GNLL" land in one group of two, so types match without regard to case.
    auto bank = ZAVFlowBank::fromJSON(nlohmann::json::parse(R"({"list":[
        {"type":"gnll","flow_number":1024,"endTime":20270131},
        {"type":"GNLL","flow_number":2048,"endTime":20261231}]})"));
    context()->setUserBank(bank);
    EXPECT_EQ(context()->userBank(), bank);
    auto wrap = context()->bankDataWrap();
    ASSERT_TRUE(wrap);
    // Types with no entries are left out, so only gnll appears.
    EXPECT_TRUE(wrap->hideNoData());
    ASSERT_EQ(wrap->types().size(), 1u);
    EXPECT_EQ(wrap->types().front(), ZAVFlowType::gnll());
    ASSERT_EQ(wrap->arrayDatas().size(), 1u);
    EXPECT_EQ(wrap->arrayDatas().front().size(), 2u);

    context()->setUserBank(nullptr);
    // A nil bank gives a new, empty wrap with count 0 rather than a null wrap.
    ASSERT_TRUE(context()->bankDataWrap()) << "a nil bank gives an empty wrap";
    EXPECT_NE(context()->bankDataWrap(), wrap);
    EXPECT_EQ(context()->bankDataWrap()->count(), 0);
}

class ZAVContextAddressBookTest : public ZAVContextTest {
protected:
    struct Contact {
        std::string name;
        std::string phone;
        bool operator==(const Contact&) const = default;
        friend void PrintTo(const Contact& contact, std::ostream* out)
        {
            *out << '"' << contact.name << "\" " << contact.phone;
        }
    };
    struct Result {
        bool granted = false;
        std::vector<Contact> contacts;
        int calls = 0;
    };

    static void writeContacts(const std::string& text)
    {
        std::ofstream(ABAddressBook::contactsFilePath()) << text;
    }

    static std::vector<Contact> contactsOf(const ZAVContext::AddressBookList& list)
    {
        std::vector<Contact> contacts;
        for (const auto& wrap : list)
            contacts.push_back({ wrap->name().value_or("nil"), wrap->phonenumber().value_or("nil") });
        return contacts;
    }

    // Reads the address book the way the contact screens do: on a global queue, with the
    // result applied on the main queue. A read given up on lands in its own result.
    Result readAddressBook()
    {
        struct Read {
            Result result;
            bool applied = false;
        };
        // The shared Read outlives this frame, so the main-queue block can still fill it after the
        // global-queue block returns.
        auto read = std::make_shared<Read>();
        auto context = ZAVContext::sharedContext();
        DispatchQueue::global().async([read, context] {
            context->loadLocalUserWithCallback([read](bool granted, const ZAVContext::AddressBookList& list) {
                EXPECT_FALSE(isMainThread());
                ++read->result.calls;
                // The contacts are converted on the calling thread, then only plain values cross
                // to the main queue.
                DispatchQueue::main().async([read, granted, contacts = contactsOf(list)] {
                    read->result.granted = granted;
                    read->result.contacts = contacts;
                    read->applied = true;
                });
            });
        });
        EXPECT_TRUE(runUntil([&] { return read->applied; }, "the address book read"));
        // Draining the main queue after the first answer lets a second callback show up in calls.
        runUntilIdle();
        return read->result;
    }
};

TEST_F(ZAVContextAddressBookTest, FilterStepKeepsEachNumberOnceAndOnlyWhenItFitsThePattern)
{
    struct Case {
        const char* name;
        std::optional<std::string> phone;
        std::optional<std::string> pattern;
        std::optional<std::string> kept;
    };
    // Every non-digit is dropped before the pattern check. For example, "+86 133 0000 0009"
    // becomes "8613300000009", which fails ^1[3-9][0-9]{9}$ by starting with 8 and having 13
    // digits. An empty or invalid pattern filters nothing, and an unanchored one may match
    // anywhere in the number.
    const Case cases[] = {
        { "punctuation dropped", "(133) 0000-0009", std::nullopt, "13300000009" },
        { "no digits", "call me", std::nullopt, std::nullopt },
        { "no phone", std::nullopt, std::nullopt, std::nullopt },
        { "already listed", "133 0000 0001", std::nullopt, std::nullopt },
        { "country prefix kept without a pattern", "+86 133 0000 0009", "", "8613300000009" },
        { "country prefix fails an anchored pattern", "+86 133 0000 0009", "^1[3-9][0-9]{9}$", std::nullopt },
        { "fits the anchored pattern", "133-0000-0009", "^1[3-9][0-9]{9}$", "13300000009" },
        { "match anywhere", "8613300000009", "133", "8613300000009" },
        { "empty pattern lets every number pass", "0101234", "", "0101234" },
        { "invalid pattern counts as blank", "0101234", "([", "0101234" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No pattern is set while "First" is added, so it is always kept; the case's pattern then
        // applies only to "Second".
        ApiService::sharedService()->setPhoneRegular(std::nullopt);
        ZAVContext::AddressBookList list;
        context()->addUserName("First", "13300000001", list);
        ASSERT_EQ(list.size(), 1u);
        ApiService::sharedService()->setPhoneRegular(c.pattern);
        context()->addUserName("Second", c.phone, list);
        ASSERT_EQ(list.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(list.front()->name(), "First");
        if (c.kept) {
            EXPECT_EQ(list.back()->phonenumber(), c.kept);
            EXPECT_EQ(list.back()->name(), "Second");
        }
    }
}

TEST_F(ZAVContextAddressBookTest, ReadGivesEachNumberOnceUnderItsFirstPersonsName)
{
    // The first person's two numbers both reduce to 13300000001, so one entry results, and Lei
    // Li's copy is dropped. compositeName wins when present; otherwise first and last name are
    // joined with a space, either alone is used as is, and no name gives "". A person with no
    // phones adds nothing.
    writeContacts(R"({"people":[
        {"compositeName":"张三","firstName":"三","lastName":"张",
         "phones":[{"label":"mobi","value":"133 0000 0001"},{"label":"home","value":"(133)0000-0001"}]},
        {"firstName":"Lei","lastName":"Li","phones":[{"value":"13300000001"},{"value":"13300000002"}]},
        {"firstName":"Wang","phones":[{"value":"13300000003"}]},
        {"lastName":"Zhao","phones":[{"value":"13300000005"}]},
        {"phones":[{"value":"13300000004"}]},
        {"firstName":"Nobody","phones":[]}]})");
    auto result = readAddressBook();
    EXPECT_TRUE(result.granted);
    EXPECT_EQ(result.calls, 1);
    const std::vector<Contact> expected {
        { "张三", "13300000001" },
        { "Lei Li", "13300000002" },
        { "Wang", "13300000003" },
        { "Zhao", "13300000005" },
        { "", "13300000004" },
    };
    EXPECT_EQ(result.contacts, expected);
    // The file sets no authorization, and a read leaves the status Authorized.
    EXPECT_EQ(ABAddressBook::authorizationStatus(), ABAuthorizationStatus::Authorized);
}

// Adding a whole book contact by contact once rebuilt the set of listed numbers on every call:
// ten thousand contacts took many seconds, reading fifty million entries into it. Read at once
// or added contact by contact, each listed entry is read into the set once.
TEST_F(ZAVContextAddressBookTest, AddingAWholeBookContactByContactStaysLinear)
{
    constexpr int kContacts = 10000;
    auto people = nlohmann::json::array();
    for (int person = 0; person < kContacts; ++person)
        people.push_back({ { "phones", { { { "value", std::to_string(13300000000LL + person) } } } } });
    writeContacts(nlohmann::json { { "people", people } }.dump());
    // entriesIndexed is a running total, so differences measure the entries read into the set of
    // listed numbers.
    auto indexed = ContactAppender::entriesIndexed();
    ASSERT_EQ(readAddressBook().contacts.size(), static_cast<std::size_t>(kContacts));
    EXPECT_EQ(ContactAppender::entriesIndexed() - indexed, static_cast<uint64_t>(kContacts));

    indexed = ContactAppender::entriesIndexed();
    ZAVContext::AddressBookList list;
    for (const auto& person : people)
        context()->addUserName(std::nullopt, person["phones"][0]["value"].get<std::string>(), list);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kContacts));
    // The 10,000 adds plus this duplicate together index exactly 10,000 entries: each new number
    // once, and the rejected duplicate none.
    context()->addUserName("again", "13300000000", list);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(kContacts));
    EXPECT_EQ(ContactAppender::entriesIndexed() - indexed, static_cast<uint64_t>(kContacts));
}

TEST_F(ZAVContextAddressBookTest, ManyReadsAtOnceAllAnswer)
{
    writeContacts(R"({"people":[{"firstName":"Wang","phones":[{"value":"13300000003"}]}]})");
    constexpr int kReads = 12;
    int answered = 0;
    auto context = ZAVContext::sharedContext();
    for (int i = 0; i < kReads; ++i) {
        // answered is changed only on the main queue, so the twelve concurrent reads never touch
        // it from their own threads.
        DispatchQueue::global().async([&, context] {
            context->loadLocalUserWithCallback([&](bool granted, const ZAVContext::AddressBookList& list) {
                if (granted && list.size() == 1)
                    DispatchQueue::main().async([&] { ++answered; });
            });
        });
    }
    EXPECT_TRUE(runUntil([&] { return answered == kReads; }, "every read's answer"));
}

TEST_F(ZAVContextAddressBookTest, ReadWithoutAccessAnswersNo)
{
    struct Case {
        const char* name;
        const char* contacts;
    };
    // "no handle" is an unparsable contacts file. It too answers exactly once, with no access and
    // no contacts.
    const Case cases[] = {
        { "denied before", R"({"authorization":"denied","people":[{"phones":[{"value":"13300000001"}]}]})" },
        { "refused now", R"({"grantsAccess":false,"people":[{"phones":[{"value":"13300000001"}]}]})" },
        { "restricted", R"({"authorization":"restricted"})" },
        { "no handle", "{broken" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeContacts(c.contacts);
        auto result = readAddressBook();
        EXPECT_FALSE(result.granted);
        EXPECT_TRUE(result.contacts.empty());
        EXPECT_EQ(result.calls, 1);
    }
    // Called with no callback at the end; the test completes only if that call returns.
    context()->loadLocalUserWithCallback(nullptr);
}

TEST_F(ZAVContextAddressBookTest, StoredContactIsReadBackWithAMobileLabel)
{
    writeContacts(R"({"authorization":"authorized","people":[]})");
    // The contact is stored with the name as firstName and the number under the "mobi" label, then
    // read back under that name.
    context()->storeUserToLocalAddressBook("李雷", "13300000007");
    auto people = ABAddressBook::create()->allPeople();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]->toJson(), nlohmann::json::parse(R"({"firstName":"李雷",
        "phones":[{"label":"mobi","value":"13300000007"}]})"));
    const std::vector<Contact> expected { { "李雷", "13300000007" } };
    EXPECT_EQ(readAddressBook().contacts, expected);
}

TEST_F(ZAVContextAddressBookTest, StoringWithoutAccessChangesNothing)
{
    writeContacts(R"({"authorization":"denied","people":[]})");
    context()->storeUserToLocalAddressBook("李雷", "13300000007");
    std::ifstream in(ABAddressBook::contactsFilePath());
    // With access denied, the contacts file still lists no people after the store call.
    EXPECT_EQ(nlohmann::json::parse(in)["people"].size(), 0u);
}

}
}

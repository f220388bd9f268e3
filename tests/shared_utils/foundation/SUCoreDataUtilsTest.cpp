/*
 * Tests the Core Data style stack against a SQLite store built from a JSON model. Each test writes
 * Ledger.momd into a temporary bundle and points KOVALINE_RESOURCES at it. The shared stack
 * creates objects and saves them. A separate stack made with freshStack reads the same store file,
 * the way the app would after a restart. The tests cover type checks, binding of fetch values, a
 * missing model, a store that cannot be opened, adding attributes to an older store, failed saves
 * and UUID form.
 */
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUCoreDataUtils.h"
#include "tests/support/PlatformTest.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace kovaline {
namespace {

namespace fs = std::filesystem;

// Note and Tag share their names with the model's entities. Plain is no managed object and must
// not produce one.
class Note : public NSManagedObject { };
class Tag : public NSManagedObject { };
class Plain : public NSObject { };

// Note has one attribute of each type the tests use. Tag has only a name, which the fetch tests
// treat as an attribute Note lacks.
constexpr const char* kLedgerModel = R"({ "entities": {
    "Note": { "title": "string", "count": "integer", "amount": "double", "done": "boolean", "created": "date" },
    "Tag": { "name": "string" } } })";

class SUCoreDataUtilsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        bundle = fs::path(home()) / "bundle";
        fs::create_directories(bundle);
        writeModel(kLedgerModel);
        // The last argument 1 overwrites any value left from another test.
        setenv("KOVALINE_RESOURCES", bundle.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("KOVALINE_RESOURCES");
        PlatformTest::TearDown();
    }

    void writeModel(const std::string& json) { std::ofstream(bundle / "Ledger.momd") << json; }
    // Uses the last Documents directory the search returns, where the stack keeps Ledger.sqlite.
    std::string storePath() const { return NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true).back() + "/Ledger.sqlite"; }
    // A stack of its own on the same store, as after a restart.
    static std::shared_ptr<SUCoreDataUtils> freshStack()
    {
        auto stack = std::make_shared<SUCoreDataUtils>();
        stack->initWithCoreDataName("Ledger");
        return stack;
    }

    std::shared_ptr<SUCoreDataUtils> utils() const { return SUCoreDataUtils::sharedUtils(); }

    fs::path bundle;
};

TEST_F(SUCoreDataUtilsTest, SavedObjectsComeBackFromTheStore)
{
    utils()->initWithCoreDataName("Ledger");
    auto note = utils()->newObject<Note>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->setValueForKey("本月流量", "title"));
    EXPECT_TRUE(note->setValueForKey(1024, "count"));
    EXPECT_TRUE(note->setValueForKey(1.5, "amount"));
    EXPECT_TRUE(note->setValueForKey(true, "done"));
    // The fetch must also see objects in the context that are not yet saved.
    EXPECT_EQ(utils()->fetchObject<Note>("title", "本月流量"), note) << "unsaved objects are found too";
    utils()->save();
    EXPECT_FALSE(utils()->managedObjectContext()->hasChanges());
    EXPECT_TRUE(fs::exists(storePath()));

    // The second stack gets a separate instance loaded from the file, so equal fields with a
    // different pointer show the data went through the store.
    auto again = freshStack()->fetchObject<Note>("count", 1024);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, note);
    EXPECT_EQ(again->valueForKey("title"), "本月流量");
    EXPECT_EQ(again->valueForKey("amount"), 1.5);
    EXPECT_EQ(again->valueForKey("done"), true);
    // created was never set, so it reads back as JSON null.
    EXPECT_TRUE(again->valueForKey("created").is_null());
}

TEST_F(SUCoreDataUtilsTest, FetchesBindTheValueAndTakeOnlyTheEntitysAttributes)
{
    utils()->initWithCoreDataName("Ledger");
    utils()->newObject<Note>()->setValueForKey("a", "title");
    utils()->save();
    struct Case {
        const char* name;
        const char* key;
        nlohmann::json value;
    };
    // Every case must miss. Values and keys shaped like SQL conditions must be bound or matched
    // literally, and a key from another entity must be refused. The final fetch shows the row
    // itself is there.
    const Case cases[] = {
        { "no object has the value", "title", "b" },
        { "a value shaped like a condition", "title", "x' OR '1'='1" },
        { "an attribute the entity does not have", "name", "a" },
        { "a key shaped like a condition", "title = title OR 1 = 1 OR title", "a" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(freshStack()->fetchObject<Note>(c.key, c.value), nullptr);
    }
    EXPECT_NE(freshStack()->fetchObject<Note>("title", "a"), nullptr);
}

TEST_F(SUCoreDataUtilsTest, OnlyModelClassesOfTheModelMakeObjects)
{
    utils()->initWithCoreDataName("Ledger");
    EXPECT_EQ(utils()->newObject<Plain>(), nullptr);
    EXPECT_NE(utils()->newObject<Tag>(), nullptr);
    // A nullptr value matches the new Tag whose name was never set.
    auto tagCount = [&] { return freshStack()->fetchObject<Tag>("name", nullptr) ? 1 : 0; };
    utils()->save();
    EXPECT_EQ(tagCount(), 1);
    // Setting a value must fail when its type does not fit the model's attribute type.
    EXPECT_FALSE(utils()->newObject<Note>()->setValueForKey("text", "count")) << "a text is no integer";
}

TEST_F(SUCoreDataUtilsTest, WithoutANameOrAModelThereIsNoStack)
{
    // Before initWithCoreDataName there is no model, so no object can be made.
    EXPECT_EQ(utils()->newObject<Note>(), nullptr);
    utils()->initWithCoreDataName("Missing");
    EXPECT_EQ(utils()->managedObjectContext(), nullptr);
    EXPECT_EQ(utils()->fetchObject<Note>("title", "a"), nullptr);
}

TEST_F(SUCoreDataUtilsTest, AStoreThatCannotBeOpenedIsReported)
{
    // A directory sitting at the store path stops the store from opening. The error appears once
    // the context is first asked for.
    fs::create_directories(storePath());
    utils()->initWithCoreDataName("Ledger");
    testing::internal::CaptureStderr();
    EXPECT_EQ(utils()->managedObjectContext(), nullptr);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Unresolved error Error Domain=YOUR_ERROR_DOMAIN Code=9999"), std::string::npos) << printed;
    EXPECT_NE(printed.find("There was an error creating or loading the application's saved data."), std::string::npos);
}

TEST_F(SUCoreDataUtilsTest, ANewerModelAddsItsAttributesToAnOlderStore)
{
    writeModel(R"({ "entities": { "Note": { "title": "string" } } })");
    utils()->initWithCoreDataName("Ledger");
    utils()->newObject<Note>()->setValueForKey("旧", "title");
    utils()->save();

    // Clears the shared instances so the next stack opens the store saved under the one-attribute
    // model, now with the full model, and sets the resources variable again first.
    SharedInstances::resetAll();
    writeModel(kLedgerModel);
    setenv("KOVALINE_RESOURCES", bundle.c_str(), 1);
    auto stack = freshStack();
    auto old = stack->fetchObject<Note>("title", "旧");
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->setValueForKey(3, "count"));
    stack->save();
    EXPECT_NE(freshStack()->fetchObject<Note>("count", 3), nullptr);
}

TEST_F(SUCoreDataUtilsTest, AFailedSaveIsPrinted)
{
    utils()->initWithCoreDataName("Ledger");
    utils()->newObject<Note>()->setValueForKey("a", "title");
    sqlite3* store = nullptr;
    // The Note table is dropped from under the open stack, so the next save has nowhere to write.
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &store), SQLITE_OK);
    sqlite3_exec(store, "DROP TABLE \"Note\"", nullptr, nullptr, nullptr);
    sqlite3_close(store);
    testing::internal::CaptureStderr();
    utils()->save();
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("不能保存："), std::string::npos) << printed;
    // A failed save leaves the pending changes in the context.
    EXPECT_TRUE(utils()->managedObjectContext()->hasChanges()) << "nothing was lost";
}

TEST_F(SUCoreDataUtilsTest, IdentifiersAreFreshUpperCaseUuids)
{
    // Upper-case hex in the 8-4-4-4-12 groups, and a second call must give a different value.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    auto first = SUCoreDataUtils::generateUUID();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, SUCoreDataUtils::generateUUID());
}

}
}

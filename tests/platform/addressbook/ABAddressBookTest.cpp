/*
 * Tests ABAddressBook, which keeps contacts and the access status in a JSON file at
 * contactsFilePath. It checks when a handle can be created, how asking for access reads and stores
 * the user's answer, when people can be read, and how a save writes the file. Each test writes the
 * file first, if needed, and then creates a handle. requestAccess waits for an answer that arrives
 * off the main thread.
 */
#include "platform/addressbook/ABAddressBook.h"
#include "platform/foundation/DispatchQueue.h"
#include "tests/support/PlatformTest.h"

#include <sys/stat.h>

#include <fstream>
#include <optional>

namespace kovaline {
namespace {

class ABAddressBookTest : public PlatformTest {
protected:
    void writeContacts(const std::string& text)
    {
        // Overwrites the whole contacts file with the given text.
        std::ofstream(ABAddressBook::contactsFilePath()) << text;
    }

    // Asks for access; the answer arrives on a background thread and is brought to the main queue.
    std::optional<bool> requestAccess(ABAddressBook& book)
    {
        auto answer = std::make_shared<std::optional<bool>>();
        book.requestAccess([answer](bool granted) {
            // The access callback must run on a background thread. The result is moved to the main
            // queue before the wait sees it.
            EXPECT_FALSE(isMainThread());
            DispatchQueue::main().async([answer, granted] { *answer = granted; });
        });
        // Runs the loop until the main-queue block has stored the answer, so the return value is
        // always set when the wait succeeds.
        EXPECT_TRUE(runUntil([&] { return answer->has_value(); }, "the access answer"));
        return *answer;
    }
};

TEST_F(ABAddressBookTest, AccessFollowsTheStatusAndKeepsTheUsersAnswer)
{
    struct Case {
        const char* name;
        const char* contacts;
        bool handle;
        std::optional<bool> granted;
        ABAuthorizationStatus after;
    };
    // With no file, or an undetermined status, the user's answer comes from "grantsAccess", which
    // defaults to granting. It is then stored as Authorized or Denied. An authorized status
    // ignores "grantsAccess". A denied or restricted status, or a file that is not JSON, gives no
    // handle. The broken file also reports NotDetermined.
    const Case cases[] = {
        { "no file: asked, grants", nullptr, true, true, ABAuthorizationStatus::Authorized },
        { "undetermined, grants", R"({"authorization":"notDetermined"})", true, true,
            ABAuthorizationStatus::Authorized },
        { "undetermined, refuses", R"({"grantsAccess":false})", true, false, ABAuthorizationStatus::Denied },
        { "authorized", R"({"authorization":"authorized","grantsAccess":false})", true, true,
            ABAuthorizationStatus::Authorized },
        { "denied: no handle", R"({"authorization":"denied"})", false, std::nullopt, ABAuthorizationStatus::Denied },
        { "restricted: no handle", R"({"authorization":"restricted"})", false, std::nullopt,
            ABAuthorizationStatus::Restricted },
        { "broken file: no handle", "{not json", false, std::nullopt, ABAuthorizationStatus::NotDetermined },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file left by the previous one.
        std::remove(ABAddressBook::contactsFilePath().c_str());
        if (c.contacts)
            writeContacts(c.contacts);
        auto book = ABAddressBook::create();
        ASSERT_EQ(book != nullptr, c.handle);
        if (book) {
            EXPECT_EQ(requestAccess(*book), c.granted);
        }
        EXPECT_EQ(ABAddressBook::authorizationStatus(), c.after);
    }
}

TEST_F(ABAddressBookTest, ReadsPeopleOnlyOnceAccessIsGranted)
{
    writeContacts(R"({"people":[
        {"compositeName":"Li Lei","firstName":"Lei","lastName":"Li",
         "phones":[{"label":"mobi","value":"138-0000-0001"},{"value":"010 1234"}]},
        {"phones":[]},
        "not a person"]})");
    auto book = ABAddressBook::create();
    ASSERT_TRUE(book);
    // No people are readable before access is granted, even though the file lists some.
    EXPECT_EQ(book->personCount(), 0u);
    ASSERT_EQ(requestAccess(*book), true);
    // All three entries count as people, the plain string included, which is read as a person with
    // no fields.
    ASSERT_EQ(book->personCount(), 3u);
    const auto people = book->allPeople();
    EXPECT_EQ(people[0]->compositeName(), "Li Lei");
    EXPECT_EQ(people[0]->firstName(), "Lei");
    EXPECT_EQ(people[0]->lastName(), "Li");
    ASSERT_EQ(people[0]->phones().size(), 2u);
    EXPECT_EQ(people[0]->phones()[0].label, "mobi");
    EXPECT_EQ(people[0]->phones()[0].value, "138-0000-0001");
    // A phone without a label gets an empty label, while missing names stay nullopt.
    EXPECT_EQ(people[0]->phones()[1].label, "");
    EXPECT_EQ(people[1]->compositeName(), std::nullopt);
    EXPECT_EQ(people[1]->firstName(), std::nullopt);
    EXPECT_TRUE(people[2]->phones().empty());
}

TEST_F(ABAddressBookTest, SavedPersonIsReadByTheNextHandleAndTheFileIsPrivate)
{
    writeContacts(R"({"authorization":"authorized","people":[{"firstName":"A","phones":[]}]})");
    auto book = ABAddressBook::create();
    ASSERT_TRUE(book);
    auto person = ABPerson::create();
    person->setFirstName("王小明");
    person->addPhone("13800000002", "mobi");
    book->addRecord(person);
    // A save appends the added record to the people already in the file, which is why the next
    // handle reads two.
    ASSERT_TRUE(book->save());

    auto reread = ABAddressBook::create()->allPeople();
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[1]->firstName(), "王小明");
    ASSERT_EQ(reread[1]->phones().size(), 1u);
    EXPECT_EQ(reread[1]->phones()[0].value, "13800000002");
    EXPECT_EQ(reread[1]->phones()[0].label, "mobi");
    EXPECT_EQ(ABAddressBook::authorizationStatus(), ABAuthorizationStatus::Authorized);

    struct stat info {};
    ASSERT_EQ(::stat(ABAddressBook::contactsFilePath().c_str(), &info), 0);
    // The file is saved with owner-only read and write, mode 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ABAddressBookTest, SaveWithoutAccessWritesNothing)
{
    auto book = ABAddressBook::create();
    ASSERT_TRUE(book);
    auto person = ABPerson::create();
    person->setFirstName("A");
    book->addRecord(person);
    // With access never asked for, the save fails and the status stays NotDetermined.
    EXPECT_FALSE(book->save());
    EXPECT_EQ(ABAddressBook::authorizationStatus(), ABAuthorizationStatus::NotDetermined);
}

}
}

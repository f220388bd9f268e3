/*
 * Keeps the address book in a JSON contacts file under the home folder, and every public operation
 * works on that file under one process-wide mutex. Each operation reads through readDocument,
 * which caches the last parsed text, and turns the "authorization" string into a status with
 * statusOf. askForAccess records the first answer in the file, create copies the "people" array
 * into a handle, and save replaces that array with the handle's people while keeping the other
 * keys. allPeople reads the status from the file again on each call, so a handle shows nobody once
 * access is gone.
 */
#include "platform/addressbook/ABAddressBook.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr const char* kContactsFileName = "contacts.json";
constexpr const char* kAuthorizationKey = "authorization";
constexpr const char* kGrantsAccessKey = "grantsAccess";
constexpr const char* kPeopleKey = "people";

// nameOf falls back to the first entry, so "notDetermined" must stay first.
constexpr std::array<std::pair<ABAuthorizationStatus, const char*>, 4> kStatusNames { {
    { ABAuthorizationStatus::NotDetermined, "notDetermined" },
    { ABAuthorizationStatus::Restricted, "restricted" },
    { ABAuthorizationStatus::Denied, "denied" },
    { ABAuthorizationStatus::Authorized, "authorized" },
} };

// Serialises every read-modify-write of the contacts file across threads.
std::mutex& fileMutex()
{
    // A function-local static, so the language makes its first initialisation thread-safe.
    static std::mutex mutex;
    return mutex;
}

// The file's document: an empty object when there is no file, nothing when it cannot be read.
// One read of the address book asks for it several times (status, people, access), so the last
// document parsed is kept with the text it came from and parsed again only when the text
// changed. Call under the file mutex; the document stays valid until the next call.
const nlohmann::json* readDocument()
{
    // The cache is keyed on both path and text; an empty document means the last text did not
    // parse into a JSON object.
    struct Parsed {
        std::string path;
        std::string contents;
        std::optional<nlohmann::json> document;
    };
    static Parsed last;
    static const nlohmann::json noFile = nlohmann::json::object();
    auto path = ABAddressBook::contactsFilePath();
    kovaline::AtomicFile::removeLeftovers(path);
    std::error_code error;
    // The error_code overload does not throw, and a failed check returns false, so it counts as no
    // file and yields the empty object.
    if (!std::filesystem::exists(path, error))
        return &noFile;
    auto contents = kovaline::AtomicFile::read(path);
    // A file that exists but cannot be read gives nullptr: askForAccess then denies, create
    // returns nullptr, authorizationStatus says NotDetermined and save fails.
    if (!contents)
        return nullptr;
    // Parses again only when the text or path differs, for example after the home folder moves or
    // another writer changes the file.
    if (path != last.path || *contents != last.contents) {
        auto document = kovaline::JsonText::read(*contents);
        // The document is cleared with the new key, so text that is not an object keeps returning
        // nullptr on later identical reads without being parsed again.
        last = { path, std::move(*contents), std::nullopt };
        if (!document.is_discarded() && document.is_object())
            last.document = std::move(document);
    }
    // Points into the static cache, so the next readDocument call can replace what it points to.
    return last.document ? &*last.document : nullptr;
}

bool writeDocument(const nlohmann::json& document)
{
    // Written indented by two spaces; the result is whatever AtomicFile::write reports.
    return kovaline::AtomicFile::write(ABAddressBook::contactsFilePath(), kovaline::JsonText::write(document, 2));
}

ABAuthorizationStatus statusOf(const nlohmann::json& document)
{
    auto found = document.find(kAuthorizationKey);
    // A missing key, or a value that is not a string (for example "authorization": 1), reads as
    // not determined, as does a string outside the table.
    if (found == document.end() || !found->is_string())
        return ABAuthorizationStatus::NotDetermined;
    for (const auto& [status, name] : kStatusNames) {
        if (*found == name)
            return status;
    }
    return ABAuthorizationStatus::NotDetermined;
}

const char* nameOf(ABAuthorizationStatus status)
{
    for (const auto& [known, name] : kStatusNames) {
        if (known == status)
            return name;
    }
    return kStatusNames.front().second;
}

// The status, after asking the user when it was not determined yet (the answer is kept).
ABAuthorizationStatus askForAccess()
{
    std::lock_guard lock(fileMutex());
    const auto* read = readDocument();
    // An unreadable file is treated as a refusal, and nothing is written.
    if (!read)
        return ABAuthorizationStatus::Denied;
    auto status = statusOf(*read);
    if (status != ABAuthorizationStatus::NotDetermined)
        return status;
    auto answer = read->find(kGrantsAccessKey);
    // Only a boolean false refuses: a missing key or a value such as "no" grants access.
    bool grants = answer == read->end() || !answer->is_boolean() || answer->get<bool>();
    status = grants ? ABAuthorizationStatus::Authorized : ABAuthorizationStatus::Denied;
    // Edits a copy, so the cached document stays as parsed; the written text differs from the
    // cached text, so the next read parses again.
    auto document = *read;
    document[kAuthorizationKey] = nameOf(status);
    // A failed write is ignored, and the status is still returned for this call.
    writeDocument(document);
    return status;
}

}

std::string ABAddressBook::contactsFilePath()
{
    return (std::filesystem::path(kovaline::HomeFolder::path()) / kContactsFileName).string();
}

ABAuthorizationStatus ABAddressBook::authorizationStatus()
{
    std::lock_guard lock(fileMutex());
    const auto* document = readDocument();
    // An unreadable file reads as not determined rather than denied.
    return document ? statusOf(*document) : ABAuthorizationStatus::NotDetermined;
}

std::shared_ptr<ABAddressBook> ABAddressBook::create()
{
    std::lock_guard lock(fileMutex());
    const auto* document = readDocument();
    if (!document)
        return nullptr;
    auto status = statusOf(*document);
    // A not-determined status still gives a handle, but allPeople returns nobody from it until the
    // file says authorized.
    if (status == ABAuthorizationStatus::Denied || status == ABAuthorizationStatus::Restricted)
        return nullptr;
    auto book = std::make_shared<ABAddressBook>();
    auto people = document->find(kPeopleKey);
    // A missing or non-array "people" gives an empty book; each element goes through
    // ABPerson::fromJson, so a non-object element becomes a person with no names.
    if (people != document->end() && people->is_array()) {
        for (const auto& record : *people)
            book->people_.push_back(ABPerson::fromJson(record));
    }
    return book;
}

void ABAddressBook::requestAccess(std::function<void(bool granted)> completion)
{
    // The question and the file write happen on the caller's thread under the mutex; only the
    // completion is deferred to the global queue.
    bool granted = askForAccess() == ABAuthorizationStatus::Authorized;
    DispatchQueue::global().async([completion = std::move(completion), granted] { completion(granted); });
}

std::vector<std::shared_ptr<ABPerson>> ABAddressBook::allPeople() const
{
    // Checks the file on every call, not the status seen when the handle was made.
    if (authorizationStatus() != ABAuthorizationStatus::Authorized)
        return {};
    return people_;
}

size_t ABAddressBook::personCount() const
{
    // Goes through allPeople, so the count is also zero without access.
    return allPeople().size();
}

void ABAddressBook::addRecord(std::shared_ptr<ABPerson> person)
{
    // A null person is ignored; added people reach the file only through save.
    if (person)
        people_.push_back(std::move(person));
}

bool ABAddressBook::save()
{
    std::lock_guard lock(fileMutex());
    const auto* read = readDocument();
    // Saves only while the file itself says authorized; a not-determined status refuses.
    if (!read || statusOf(*read) != ABAuthorizationStatus::Authorized)
        return false;
    nlohmann::json people = nlohmann::json::array();
    for (const auto& person : people_)
        people.push_back(person->toJson());
    auto document = *read;
    // The handle's people replace the whole array, so people added to the file by others since
    // create are lost; other keys stay.
    document[kPeopleKey] = std::move(people);
    return writeDocument(document);
}

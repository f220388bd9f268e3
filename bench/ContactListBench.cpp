// The address book read into the recipient picker's lettered sections, against the bare ICU
// transliteration of the same names; and a book added contact by contact, against reading it at
// once.

#include "bench/SampleAddressBook.h"
#include "bench/SideBySide.h"
#include "core/api/ApiService.h"
#include "core/model/AddBookWrap.h"
#include "core/model/ContactWrap.h"
#include "core/model/ZAVUser.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/CFStringTransform.h"

#include <unicode/translit.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPhonePattern = "^1[3-9][0-9]{9}$";

// New names for every book: nothing learnt about one book helps with the next.
std::uint64_t nextName = 0;

std::vector<kovaline::SampleAddressBook::Person> newBook(std::size_t count)
{
    auto people = kovaline::SampleAddressBook::people(count, nextName);
    nextName += count;
    kovaline::SampleAddressBook::write(people);
    return people;
}

// What a recipient picker does: read the address book, then sort its users into "A" to "Z"
// and "#". The service's user list carries the contacts' names and numbers.
std::size_t contactList()
{
    ZAVContext::AddressBookList contacts;
    ZAVContext::sharedContext()->loadLocalUserWithCallback(
        [&](bool, const ZAVContext::AddressBookList& list) { contacts = list; });
    ContactWrap::Users users;
    users.reserve(contacts.size());
    for (const auto& contact : contacts) {
        auto user = std::make_shared<ZAVUser>();
        user->setName(contact->name());
        user->setPhonenumber(contact->phonenumber());
        users.push_back(std::move(user));
    }
    auto sections = ContactWrap::letterSections();
    sections.push_back(ContactWrap::withKey(ContactWrap::kOtherKey));
    ContactWrap::sortIntoSections(users, sections);
    return users.size();
}

std::unique_ptr<icu::Transliterator> transliterator(const char* id)
{
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Transliterator>(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
}

void BM_ContactList(benchmark::State& state)
{
    ApiService::sharedService()->setPhoneRegular(kPhonePattern);
    const auto toLatin = transliterator(kCFStringTransformMandarinLatin);
    const auto withoutMarks = transliterator(kCFStringTransformStripDiacritics);
    kovaline::SideBySide side(state);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state) {
        const auto people = newBook(count);
        side.run([&] { kept = contactList(); },
            [&] {
                for (const auto& person : people) {
                    auto text = icu::UnicodeString::fromUTF8(person.name);
                    toLatin->transliterate(text);
                    withoutMarks->transliterate(text);
                    std::string latin;
                    benchmark::DoNotOptimize(text.toUTF8String(latin));
                }
            });
    }
    side.report();
    state.counters["contacts"] = static_cast<double>(kept);
}

// What a screen that adds contacts one at a time (`addUserName`) does with a whole book.
void BM_ContactsAddedOneByOne(benchmark::State& state)
{
    ApiService::sharedService()->setPhoneRegular(kPhonePattern);
    auto context = ZAVContext::sharedContext();
    kovaline::SideBySide side(state);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state) {
        const auto people = newBook(count);
        side.run(
            [&] {
                ZAVContext::AddressBookList list;
                for (const auto& person : people) {
                    for (const auto& phone : person.phones)
                        context->addUserName(person.name, phone, list);
                }
                kept = list.size();
            },
            [&] {
                context->loadLocalUserWithCallback(
                    [](bool, const ZAVContext::AddressBookList& list) { benchmark::DoNotOptimize(list.size()); });
            });
    }
    side.report();
    state.counters["contacts"] = static_cast<double>(kept);
}

}

BENCHMARK(BM_ContactList)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsAddedOneByOne)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

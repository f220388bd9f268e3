#include "core/model/ContactWrap.h"

#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

std::string pinyinOf(const ZAVUser& user)
{
    return user.name() ? SUStringCategory::pinyin(*user.name()) : std::string();
}

bool beginsIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

// "A" to "Z": the sections a name's pinyin may choose. The recent recipients' "*" never takes a
// name that happens to begin with "*".
bool isLetterKey(const std::string& key)
{
    return key.size() == 1 && std::isupper(static_cast<unsigned char>(key.front()));
}

// A user with the pinyin of its name, worked out once.
struct KeyedUser {
    std::string key;
    std::shared_ptr<ZAVUser> user;
};

bool byKey(const KeyedUser& a, const KeyedUser& b)
{
    return a.key < b.key;
}

// Adds the arrivals to the section's users as inserting them one by one in arrival order would,
// each before the first user whose pinyin is greater: users with equal pinyin keep the order in
// which they came. Users already in order take one sort and one merge.
void addSorted(ContactWrap& section, std::vector<KeyedUser> arrivals)
{
    std::vector<KeyedUser> present;
    present.reserve(section.values().size() + arrivals.size());
    for (const auto& user : section.values())
        present.push_back({ pinyinOf(*user), user });
    std::vector<KeyedUser> sorted;
    if (std::is_sorted(present.begin(), present.end(), byKey)) {
        std::stable_sort(arrivals.begin(), arrivals.end(), byKey);
        sorted.reserve(present.size() + arrivals.size());
        std::merge(std::make_move_iterator(present.begin()), std::make_move_iterator(present.end()),
            std::make_move_iterator(arrivals.begin()), std::make_move_iterator(arrivals.end()), std::back_inserter(sorted), byKey);
    } else {
        // Users the screen put out of order: one insertion after another.
        for (auto& arrival : arrivals) {
            auto greater = std::find_if(present.begin(), present.end(), [&](const auto& other) { return other.key > arrival.key; });
            present.insert(greater, std::move(arrival));
        }
        sorted = std::move(present);
    }
    auto& values = section.values();
    values.clear();
    for (auto& keyed : sorted)
        values.push_back(std::move(keyed.user));
}

}

std::shared_ptr<ContactWrap> ContactWrap::withKey(const std::string& key)
{
    auto section = std::make_shared<ContactWrap>();
    section->setKey(key);
    return section;
}

ContactWrap::Sections ContactWrap::letterSections()
{
    Sections sections;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        sections.push_back(withKey(std::string(1, letter)));
    return sections;
}

void ContactWrap::sortIntoSections(const Users& users, Sections& sections)
{
    const auto other = std::find_if(sections.begin(), sections.end(), [](const auto& section) { return section->key() == kOtherKey; });
    std::vector<std::vector<KeyedUser>> arrivals(sections.size());
    for (const auto& user : users) {
        std::string key = pinyinOf(*user);
        auto section = std::find_if(sections.begin(), sections.end(), [&](const auto& candidate) {
            return !key.empty() && isLetterKey(candidate->key()) && beginsIgnoringCase(key, candidate->key());
        });
        if (section == sections.end())
            section = other;
        if (section == sections.end())
            continue;
        arrivals[static_cast<std::size_t>(section - sections.begin())].push_back({ std::move(key), user });
    }
    for (std::size_t index = 0; index < sections.size(); ++index) {
        if (!arrivals[index].empty())
            addSorted(*sections[index], std::move(arrivals[index]));
    }
}

void ContactWrap::insertSorted(const std::shared_ptr<ZAVUser>& user)
{
    addSorted(*this, { { pinyinOf(*user), user } });
}

void ContactWrap::setKey(const std::string& key)
{
    key_ = key;
    title_ = key;
}

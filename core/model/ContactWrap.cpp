#include "core/model/ContactWrap.h"

#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include <algorithm>
#include <cctype>
#include <map>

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

// Sorted insertion with each name's pinyin worked out once per section and user.
class SortedSection {
public:
    explicit SortedSection(ContactWrap& section)
        : section_(section)
    {
        for (const auto& user : section.values())
            keys_.push_back(pinyinOf(*user));
    }

    void insert(const std::shared_ptr<ZAVUser>& user, const std::string& key)
    {
        const auto greater = std::find_if(keys_.begin(), keys_.end(), [&](const auto& other) { return other > key; });
        const auto position = greater - keys_.begin();
        keys_.insert(greater, key);
        section_.values().insert(section_.values().begin() + position, user);
    }

private:
    ContactWrap& section_;
    std::vector<std::string> keys_;
};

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
    std::map<ContactWrap*, SortedSection> sorted;
    for (const auto& user : users) {
        const std::string key = pinyinOf(*user);
        auto section = std::find_if(sections.begin(), sections.end(), [&](const auto& candidate) {
            return !key.empty() && beginsIgnoringCase(key, candidate->key());
        });
        if (section == sections.end())
            section = std::find_if(sections.begin(), sections.end(), [](const auto& candidate) { return candidate->key() == kOtherKey; });
        if (section == sections.end())
            continue;
        sorted.try_emplace(section->get(), **section).first->second.insert(user, key);
    }
}

void ContactWrap::insertSorted(const std::shared_ptr<ZAVUser>& user)
{
    SortedSection(*this).insert(user, pinyinOf(*user));
}

void ContactWrap::setKey(const std::string& key)
{
    key_ = key;
    title_ = key;
}

#pragma once

#include "core/model/ZAVUser.h"
#include "platform/foundation/NSObject.h"

#include <memory>
#include <string>
#include <vector>

// One lettered section of a contact picker: a key ("A" to "Z", "*" for the recent recipients,
// "#" for the rest), its header title and its users. The pickers build their sections with
// `letterSections` and `sortIntoSections`:
//
//     auto sections = ContactWrap::letterSections();
//     sections.push_back(ContactWrap::withKey(ContactWrap::kOtherKey));
//     ContactWrap::sortIntoSections(users, sections);
class ContactWrap : public NSObject {
public:
    using Users = std::vector<std::shared_ptr<ZAVUser>>;
    using Sections = std::vector<std::shared_ptr<ContactWrap>>;

    static constexpr const char* kOtherKey = "#";

    static std::shared_ptr<ContactWrap> withKey(const std::string& key);
    // Empty sections "A" to "Z".
    static Sections letterSections();
    // Puts each user, in order, into the first letter section whose key begins the pinyin of its
    // name (ignoring case), else into the "#" section, by `insertSorted`. Without a "#" section
    // such a user is left out.
    static void sortIntoSections(const Users& users, Sections& sections);

    // Inserts the user before the first one whose name's pinyin is greater, so that users with
    // equal pinyin keep their arrival order.
    void insertSorted(const std::shared_ptr<ZAVUser>& user);

    const std::string& key() const { return key_; }
    // Also sets the title to the key.
    void setKey(const std::string& key);
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const Users& values() const { return values_; }
    Users& values() { return values_; }

private:
    std::string key_;
    std::string title_;
    Users values_;
};

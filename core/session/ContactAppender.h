#pragma once

#include "core/session/PhoneFilter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class AddBookWrap;

namespace kovaline {

// Appends contacts to an address-book list one at a time: a number once, and only when the
// operator's pattern keeps it. It remembers the numbers of the list it last appended to and
// catches up with what was added since, so that a whole book added contact by contact costs one
// pass instead of one pass per contact.
//
//     ContactAppender appender;
//     for (const auto& person : people)
//         appender.append(person.name, person.phone, pattern, list);
class ContactAppender {
public:
    using List = std::vector<std::shared_ptr<AddBookWrap>>;

    void append(const std::optional<std::string>& name, const std::optional<std::string>& phone,
        const std::optional<std::string>& pattern, List& list);

    // How many list entries any appender has read into its index of listed numbers: tests of long
    // books count them.
    static uint64_t entriesIndexed();

private:
    // Whether the list is the one counted so far, with only additions since.
    bool continues(const List& list) const;
    void count(const List& list);
    PhoneFilter& filter(const std::optional<std::string>& pattern);

    std::mutex mutex_;
    const List* list_ = nullptr;
    std::size_t counted_ = 0;
    std::weak_ptr<AddBookWrap> lastCounted_;
    std::unordered_set<std::string> listed_;
    std::optional<std::string> pattern_;
    std::optional<PhoneFilter> filter_;
};

}

/*
 * Appends a contact to an address-book list only when its number is not blank, not already listed
 * and kept by the pattern's filter, under a mutex so that appends to one appender never
 * interleave. count keeps an index of the list's numbers and brings it up to date; continues
 * decides whether only the new entries need reading or the index must start over.
 */
#include "core/session/ContactAppender.h"

#include "core/model/AddBookWrap.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <atomic>

namespace kovaline {
namespace {

std::atomic<uint64_t> indexedCount = 0;

}

void ContactAppender::append(const std::optional<std::string>& name, const std::optional<std::string>& phone,
    const std::optional<std::string>& pattern, List& list)
{
    std::lock_guard lock(mutex_);
    // Catches up first with entries added to the list by other code since the last call.
    count(list);
    auto contact = std::make_shared<AddBookWrap>();
    contact->setPhonenumber(phone);
    // The check uses the number in the form the contact stores after setPhonenumber.
    const auto& digits = contact->phonenumber();
    if (!SUStringUtils::isStringNotBlank(digits) || listed_.contains(*digits) || !filter(pattern).keeps(digits))
        return;
    // The name's pinyin is worked out only for a contact that is kept.
    contact->setName(name);
    list.push_back(std::move(contact));
    // Counts the new entry at once, so the next call finds it as the last counted entry.
    count(list);
}

bool ContactAppender::continues(const List& list) const
{
    if (&list != list_ || list.size() < counted_)
        return false;
    // After counting 3 entries, a list shrunk to 2 starts over; one grown to 5 continues only if
    // its third entry is still the object last seen there.
    return counted_ == 0 || list[counted_ - 1] == lastCounted_.lock();
}

void ContactAppender::count(const List& list)
{
    if (!continues(list)) {
        list_ = &list;
        counted_ = 0;
        listed_.clear();
    }
    const std::size_t before = counted_;
    for (; counted_ < list.size(); ++counted_) {
        if (list[counted_]->phonenumber())
            listed_.insert(*list[counted_]->phonenumber());
    }
    indexedCount += counted_ - before;
    // Held weakly, so the index keeps no removed contact alive; an expired one fails the check and
    // forces a recount.
    lastCounted_.reset();
    if (!list.empty())
        lastCounted_ = list.back();
}

uint64_t ContactAppender::entriesIndexed()
{
    return indexedCount.load();
}

PhoneFilter& ContactAppender::filter(const std::optional<std::string>& pattern)
{
    // Rebuilt only when the pattern changes, so a book appended with one pattern builds one
    // filter.
    if (!filter_ || pattern != pattern_) {
        filter_.emplace(pattern);
        pattern_ = pattern;
    }
    return *filter_;
}

}

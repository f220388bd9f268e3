/*
 * Two maps form a bounded memo: find looks in the newer map first, then the older one. remember
 * writes to the newer map, and once that map holds capacity entries it becomes the older one,
 * dropping the previous older map.
 */
#include "shared_utils/foundation/TextMemo.h"

namespace kovaline {

TextMemo::TextMemo(std::size_t capacity)
    : capacity_(capacity)
{
}

std::optional<std::string> TextMemo::find(const std::string& text) const
{
    std::lock_guard lock(mutex_);
    for (const Answers* answers : { &newer_, &older_ }) {
        auto found = answers->find(text);
        if (found != answers->end())
            return found->second;
    }
    return std::nullopt;
}

void TextMemo::remember(const std::string& text, const std::string& answer)
{
    std::lock_guard lock(mutex_);
    if (newer_.size() >= capacity_) {
        older_ = std::move(newer_);
        newer_ = {};
    }
    newer_.insert_or_assign(text, answer);
}

}

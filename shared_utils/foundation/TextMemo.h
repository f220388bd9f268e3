#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kovaline {

// Remembers the answers of a costly function of a text for the texts seen lately, so that a
// text asked about again is answered without working it out anew. Bounded: it keeps two
// generations of up to `capacity` texts each, and drops the older one when the newer is full.
// Safe to share between threads.
//
//     static TextMemo memo(4096);
//     if (auto known = memo.find(name)) return *known;
//     auto answer = work(name);
//     memo.remember(name, answer);
class TextMemo {
public:
    explicit TextMemo(std::size_t capacity);

    std::optional<std::string> find(const std::string& text) const;
    void remember(const std::string& text, const std::string& answer);

private:
    using Answers = std::unordered_map<std::string, std::string>;

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    Answers newer_;
    Answers older_;
};

}

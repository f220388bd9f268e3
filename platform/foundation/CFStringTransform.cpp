/*
 * Applies ICU transliterators named by a transform id, building each one at most once into a
 * process-wide cache guarded by one mutex. The UTF-8 overload converts to UTF-16, applies the
 * transform, and converts back.
 */
#include "platform/foundation/CFStringTransform.h"

#include <unicode/translit.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Building a transliterator reads its rules, so each is built once and then shared.
std::mutex transformsMutex;

icu::Transliterator* transliterator(const char* id)
{
    // This is only called with transformsMutex held. An id that ICU cannot build is cached as
    // null, so later calls with it fail at once.
    static std::map<std::string, std::unique_ptr<icu::Transliterator>, std::less<>> cache;
    auto found = cache.find(std::string_view(id));
    if (found != cache.end())
        return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status))
        made.reset();
    return cache.emplace(id, std::move(made)).first->second.get();
}

}

bool CFStringTransform(icu::UnicodeString& text, const char* transform)
{
    if (!transform)
        return false;
    // The lock is held through the transliteration too, so only one transform runs at a time.
    std::lock_guard lock(transformsMutex);
    const icu::Transliterator* transformer = transliterator(transform);
    if (!transformer)
        return false;
    transformer->transliterate(text);
    return true;
}

bool CFStringTransform(std::string& text, const char* transform)
{
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    if (!CFStringTransform(unicode, transform))
        return false;
    // toUTF8String appends, so the old text is cleared first. On failure the text is left as it
    // was given.
    text.clear();
    unicode.toUTF8String(text);
    return true;
}

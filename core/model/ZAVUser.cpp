/*
 * Reads users from friends-list elements, writes and restores them through a keyed coder, and
 * compares and hashes them by phone number alone, so that equal users hash alike. A counter shared
 * by all users records every isEqual call.
 */
#include "core/model/ZAVUser.h"

#include "core/model/JsonValue.h"
#include "platform/foundation/NSCoder.h"

#include <algorithm>
#include <atomic>
#include <functional>

using kovaline::JsonValue;

namespace {

std::atomic<uint64_t> userComparisons = 0;

std::string withoutSpaces(std::string text)
{
    // Every space is removed, so "12 34" becomes "1234" and numbers compare equal however they
    // were spaced.
    std::erase(text, ' ');
    return text;
}

}

std::shared_ptr<ZAVUser> ZAVUser::fromJSON(const nlohmann::json& element)
{
    auto user = std::make_shared<ZAVUser>();
    // A missing name becomes an empty text, not none.
    user->setName(JsonValue::text(element, "name").value_or(""));
    const auto phone = JsonValue::text(element, "phonenumber");
    user->setPhonenumber(phone ? std::optional(withoutSpaces(*phone)) : std::nullopt);
    user->setPic(JsonValue::address(element, "pic"));
    user->setSortLetters(JsonValue::text(element, "sortLetters"));
    // Only 1 means registered; any other value reads NO.
    user->setIsRegist(JsonValue::integer(element, "isRegist") == 1);
    return user;
}

void ZAVUser::encodeWithCoder(NSCoder& coder) const
{
    coder.encodeBool(isRegist_, "isRegist");
    coder.encodeObject(name_.value_or(""), "name");
    coder.encodeObject(phonenumber_.value_or(""), "phonenumber");
    coder.encodeObject(pic_.value_or(""), "pic");
    coder.encodeObject(sortLetters_.value_or(""), "sortLetters");
}

void ZAVUser::initWithCoder(const NSCoder& coder)
{
    // A key with no stored value decodes as none.
    auto decodedText = [&](const char* key) -> std::optional<std::string> {
        const auto value = coder.decodeObjectForKey(key);
        return value ? JsonValue::textOf(*value) : std::nullopt;
    };
    isRegist_ = coder.decodeBoolForKey("isRegist");
    name_ = decodedText("name");
    phonenumber_ = decodedText("phonenumber");
    pic_ = decodedText("pic");
    sortLetters_ = decodedText("sortLetters");
}

bool ZAVUser::isEqual(const NSObject* other) const
{
    // Counted before the identity check, so comparing an object with itself counts too.
    userComparisons.fetch_add(1, std::memory_order_relaxed);
    if (other == this)
        return true;
    const auto* user = dynamic_cast<const ZAVUser*>(other);
    // A user without a number equals only itself, which agrees with hash giving 0 for it.
    return user && phonenumber_ && user->phonenumber_ && *phonenumber_ == *user->phonenumber_;
}

uint64_t ZAVUser::comparisons()
{
    return userComparisons.load();
}

std::size_t ZAVUser::hash() const
{
    return phonenumber_ ? std::hash<std::string> {}(*phonenumber_) : 0;
}

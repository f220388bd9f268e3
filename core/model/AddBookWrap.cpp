/*
 * Holds one address-book contact, normalising the name and phone as they are set. Equality and
 * hash both rest on the digit-only phone, so they agree with each other.
 */
#include "core/model/AddBookWrap.h"

#include "platform/foundation/NSDate.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include <nlohmann/json.hpp>

#include <functional>

AddBookWrap::AddBookWrap()
    : time_(static_cast<int64_t>(NSDate::date().timeIntervalSince1970() * 1000.0))
{
}

void AddBookWrap::setName(std::optional<std::string> name)
{
    if (!name || name->empty()) {
        name_ = "";
        sortLetters_ = "";
        return;
    }
    // The pinyin is taken before the name is moved out of the argument.
    sortLetters_ = SUStringCategory::pinyin(*name);
    name_ = std::move(name);
}

void AddBookWrap::setPhonenumber(std::optional<std::string> phonenumber)
{
    if (!phonenumber) {
        phonenumber_.reset();
        return;
    }
    std::string digits;
    for (char c : *phonenumber) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // An input with no digits, such as an empty text, stores an empty phone rather than none, and
    // such contacts compare equal.
    phonenumber_ = std::move(digits);
}

bool AddBookWrap::isEqual(const NSObject* other) const
{
    if (other == this)
        return true;
    const auto* contact = dynamic_cast<const AddBookWrap*>(other);
    // Different contacts without a phone are never equal, and hash gives them 0.
    return contact && phonenumber_ && contact->phonenumber_ && *phonenumber_ == *contact->phonenumber_;
}

std::size_t AddBookWrap::hash() const
{
    return phonenumber_ ? std::hash<std::string> {}(*phonenumber_) : 0;
}

nlohmann::json AddBookWrap::toDictionary() const
{
    return {
        { "sortLetters", sortLetters_.value_or("") },
        { "phonenumber", phonenumber_.value_or("") },
        { "name", name_.value_or("") },
        { "isSelected", isSelected_ },
        { "flow_number", flow_number_ },
        { "time", time_ },
        { "id", UId_ },
    };
}

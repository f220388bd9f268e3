/*
 * Keeps an archived object's fields in one JSON object keyed by field name. Decoding is lenient
 * about number types: booleans read as 1 or 0, integers and floats convert both ways, and strings,
 * arrays or objects read as 0.
 */
#include "platform/foundation/NSCoder.h"

// A non-object input (array, number, null) is replaced by an empty object so every key lookup
// works.
NSCoder::NSCoder(nlohmann::json values)
    : values_(values.is_object() ? std::move(values) : nlohmann::json::object())
{
}

void NSCoder::encodeObject(const nlohmann::json& value, const std::string& key)
{
    // Erasing makes containsValueForKey false afterwards and decodeObjectForKey return nothing.
    if (value.is_null())
        values_.erase(key);
    else
        values_[key] = value;
}

void NSCoder::encodeBool(bool value, const std::string& key)
{
    values_[key] = value;
}

void NSCoder::encodeInteger(int64_t value, const std::string& key)
{
    values_[key] = value;
}

void NSCoder::encodeDouble(double value, const std::string& key)
{
    values_[key] = value;
}

bool NSCoder::containsValueForKey(const std::string& key) const
{
    return values_.contains(key);
}

std::optional<nlohmann::json> NSCoder::decodeObjectForKey(const std::string& key) const
{
    const auto found = values_.find(key);
    if (found == values_.end() || found->is_null())
        return std::nullopt;
    return *found;
}

bool NSCoder::decodeBoolForKey(const std::string& key) const
{
    // Any non-zero number reads as true, so 0.5 is true while a string "yes" is false.
    return decodeDoubleForKey(key) != 0;
}

int64_t NSCoder::decodeIntegerForKey(const std::string& key) const
{
    const auto found = values_.find(key);
    // Integers are read directly to keep all 64 bits; passing through double would round values
    // above 2^53.
    if (found != values_.end() && found->is_number_integer())
        return found->get<int64_t>();
    // A floating value is truncated toward zero: 2.9 gives 2, -2.9 gives -2.
    return static_cast<int64_t>(decodeDoubleForKey(key));
}

double NSCoder::decodeDoubleForKey(const std::string& key) const
{
    const auto found = values_.find(key);
    if (found == values_.end())
        return 0;
    if (found->is_boolean())
        return found->get<bool>() ? 1 : 0;
    return found->is_number() ? found->get<double>() : 0;
}

/*
 * Keeps preferences as one JSON object, loaded from the home folder at construction and held in
 * memory; every read and write goes through it under one mutex. Setters only mark it dirty. The
 * file is written by synchronize or by the destructor, and a failed write leaves it dirty, so the
 * next write tries again. Typed getters convert whatever is stored and give zero, false or nothing
 * for a missing key.
 */
#include "platform/foundation/NSUserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/SharedInstances.h"

#include <strings.h>

#include <cstdlib>

namespace {

constexpr const char* kPreferencesFile = "/Library/Preferences/standard.json";

nlohmann::json load(const std::string& path)
{
    const auto contents = kovaline::AtomicFile::read(path);
    if (!contents)
        return nlohmann::json::object();
    // The parse is told not to throw. A missing file, unparsable text or a top level that is not
    // an object all start from an empty object.
    auto values = nlohmann::json::parse(*contents, nullptr, false);
    return values.is_object() ? values : nlohmann::json::object();
}

// Numbers written as text read as their value, as the platform's defaults do.
double numberFrom(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return std::strtod(value.get_ref<const std::string&>().c_str(), nullptr);
    return 0;
}

}

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults()
{
    return kovaline::sharedInstance<NSUserDefaults>();
}

NSUserDefaults::NSUserDefaults()
    : path_(kovaline::HomeFolder::path() + kPreferencesFile)
{
    kovaline::AtomicFile::removeLeftovers(path_);
    values_ = load(path_);
}

NSUserDefaults::~NSUserDefaults()
{
    std::lock_guard lock(mutex_);
    writeLocked();
}

std::optional<nlohmann::json> NSUserDefaults::objectForKey(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return *found;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_number())
        return value->dump();
    return std::nullopt;
}

bool NSUserDefaults::boolForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    if (!value)
        return false;
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // The match ignores case, so "YES" and "True" count. Any other text, such as "no", goes to
        // strtod and is true only when it reads as a non-zero number, such as "2".
        if (strcasecmp(text.c_str(), "yes") == 0 || strcasecmp(text.c_str(), "true") == 0)
            return true;
    }
    return numberFrom(*value) != 0;
}

int64_t NSUserDefaults::integerForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    // A stored integer comes back exactly. Anything else goes through double and is cut toward
    // zero, so "3.9" gives 3.
    if (value && value->is_number_integer())
        return value->get<int64_t>();
    return value ? static_cast<int64_t>(numberFrom(*value)) : 0;
}

double NSUserDefaults::doubleForKey(const std::string& key) const
{
    const auto value = objectForKey(key);
    return value ? numberFrom(*value) : 0;
}

void NSUserDefaults::setObject(const nlohmann::json& value, const std::string& key)
{
    // This is routed before the lock is taken, because removeObjectForKey takes the same
    // non-recursive mutex itself.
    if (value.is_null()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[key] = value;
    dirty_ = true;
}

void NSUserDefaults::setBool(bool value, const std::string& key)
{
    setObject(value, key);
}

void NSUserDefaults::setInteger(int64_t value, const std::string& key)
{
    setObject(value, key);
}

void NSUserDefaults::setDouble(double value, const std::string& key)
{
    setObject(value, key);
}

void NSUserDefaults::removeObjectForKey(const std::string& key)
{
    std::lock_guard lock(mutex_);
    // Erasing a missing key leaves dirty_ as it was, so a pending change is not lost.
    dirty_ = values_.erase(key) > 0 || dirty_;
}

bool NSUserDefaults::synchronize()
{
    std::lock_guard lock(mutex_);
    return writeLocked();
}

bool NSUserDefaults::writeLocked()
{
    if (!dirty_)
        return true;
    // The replace handler puts a substitute for invalid UTF-8 in stored strings instead of
    // throwing.
    const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    dirty_ = !kovaline::AtomicFile::write(path_, text);
    return !dirty_;
}

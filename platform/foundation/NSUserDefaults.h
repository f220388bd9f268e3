#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

// The user's preference values, kept as one JSON object in Library/Preferences of the home
// folder. `synchronize` writes the file atomically with mode 0600; changes not yet synchronized
// are written when the defaults go away.
class NSUserDefaults {
public:
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();

    NSUserDefaults();
    ~NSUserDefaults();

    std::optional<nlohmann::json> objectForKey(const std::string& key) const;
    // A stored text, or the text form of a stored number; nothing otherwise.
    std::optional<std::string> stringForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;

    // A null value removes the key.
    void setObject(const nlohmann::json& value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setInteger(int64_t value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    bool synchronize();

private:
    bool writeLocked();

    const std::string path_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// The keyed values of one archived object. Decoding never fails: a missing or mistyped value
// reads as nothing, false or 0.
class NSCoder {
public:
    NSCoder() = default;
    explicit NSCoder(nlohmann::json values);

    // A null value is stored as nothing.
    void encodeObject(const nlohmann::json& value, const std::string& key);
    void encodeBool(bool value, const std::string& key);
    void encodeInteger(int64_t value, const std::string& key);
    void encodeDouble(double value, const std::string& key);

    bool containsValueForKey(const std::string& key) const;
    std::optional<nlohmann::json> decodeObjectForKey(const std::string& key) const;
    bool decodeBoolForKey(const std::string& key) const;
    int64_t decodeIntegerForKey(const std::string& key) const;
    double decodeDoubleForKey(const std::string& key) const;

    const nlohmann::json& values() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
};

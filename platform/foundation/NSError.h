#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// What went wrong in a platform call: a domain, a code and a text for people.
class NSError {
public:
    NSError() = default;
    NSError(std::string domain, int64_t code, std::string localizedDescription)
        : domain_(std::move(domain)), code_(code), localizedDescription_(std::move(localizedDescription))
    {
    }
    NSError(std::string domain, int64_t code, std::string localizedDescription, nlohmann::json userInfo);

    const std::string& domain() const { return domain_; }
    int64_t code() const { return code_; }
    const std::string& localizedDescription() const { return localizedDescription_; }
    // Further values by key; null when there are none.
    const nlohmann::json& userInfo() const;
    // As the platform prints an error: domain, code and text.
    std::string description() const
    {
        return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + localizedDescription_ + "\"";
    }

private:
    std::string domain_;
    int64_t code_ = 0;
    std::string localizedDescription_;
    // Shared by copies: it never changes once made. None when there are no further values.
    std::shared_ptr<const nlohmann::json> userInfo_;
};

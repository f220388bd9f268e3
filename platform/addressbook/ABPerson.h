#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One value of a person's phone property: the number as written and its label.
struct ABPhoneValue {
    std::string label;
    std::string value;
};

// A person of the address book: names and labelled phone numbers.
class ABPerson : public NSObject {
public:
    static std::shared_ptr<ABPerson> create();
    // A person as the contacts file writes it; absent names stay absent.
    static std::shared_ptr<ABPerson> fromJson(const nlohmann::json& record);
    nlohmann::json toJson() const;

    // The name the address book composes for display, when it has one.
    const std::optional<std::string>& compositeName() const { return compositeName_; }
    void setCompositeName(std::optional<std::string> name) { compositeName_ = std::move(name); }

    const std::optional<std::string>& firstName() const { return firstName_; }
    void setFirstName(std::optional<std::string> name) { firstName_ = std::move(name); }

    const std::optional<std::string>& lastName() const { return lastName_; }
    void setLastName(std::optional<std::string> name) { lastName_ = std::move(name); }

    const std::vector<ABPhoneValue>& phones() const { return phones_; }
    void addPhone(std::string value, std::string label);

private:
    std::optional<std::string> compositeName_;
    std::optional<std::string> firstName_;
    std::optional<std::string> lastName_;
    std::vector<ABPhoneValue> phones_;
};

#pragma once

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A user of the service or a chosen recipient. The phone number is the user's identity: two
// users are the same user when their numbers are equal. Users are kept as keyed archives under
// their property names; restoring needs `NSKeyedUnarchiver::registerClass<ZAVUser>()`.
class ZAVUser : public NSObject, public NSCoding {
public:
    // Reads one element of a friends-list reply.
    static std::shared_ptr<ZAVUser> fromJSON(const nlohmann::json& element);

    // Missing texts are written as empty texts, so they come back empty.
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(const NSCoder& coder) override;

    // YES for this very object, or for another user whose number is present and equal.
    bool isEqual(const NSObject* other) const;
    // How many times `isEqual` compared users, over all users: tests of long lists count them.
    static uint64_t comparisons();
    std::size_t hash() const;
    std::string description() const { return phonenumber_.value_or(""); }

    bool isRegist() const { return isRegist_; }
    void setIsRegist(bool isRegist) { isRegist_ = isRegist; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::optional<std::string>& phonenumber() const { return phonenumber_; }
    void setPhonenumber(std::optional<std::string> phonenumber) { phonenumber_ = std::move(phonenumber); }
    // The address of the user's picture.
    const std::optional<std::string>& pic() const { return pic_; }
    void setPic(std::optional<std::string> pic) { pic_ = std::move(pic); }
    // As the service sends them; kept, not used for sorting.
    const std::optional<std::string>& sortLetters() const { return sortLetters_; }
    void setSortLetters(std::optional<std::string> sortLetters) { sortLetters_ = std::move(sortLetters); }

private:
    bool isRegist_ = false;
    std::optional<std::string> name_;
    std::optional<std::string> phonenumber_;
    std::optional<std::string> pic_;
    std::optional<std::string> sortLetters_;
};

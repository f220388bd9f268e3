#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A contact of the device address book: its name with the name's pinyin as sort letters, and
// its phone reduced to digits. Its dictionary form is what the friends list uploads so that the
// service can tell which contacts are registered users.
class AddBookWrap : public NSObject {
public:
    AddBookWrap();

    // Stores the name and its pinyin; a missing or empty name leaves both empty.
    void setName(std::optional<std::string> name);
    // Stores the phone's digits 0 to 9 in order, everything else dropped; none stays none.
    void setPhonenumber(std::optional<std::string> phonenumber);

    // YES for this very object, or for another contact whose phone is present and equal.
    bool isEqual(const NSObject* other) const;
    std::size_t hash() const;
    // The upload form: "sortLetters", "phonenumber", "name", "isSelected", "flow_number",
    // "time" and "id".
    nlohmann::json toDictionary() const;

    bool isRegist() const { return isRegist_; }
    void setIsRegist(bool isRegist) { isRegist_ = isRegist; }
    const std::optional<std::string>& sortLetters() const { return sortLetters_; }
    const std::optional<std::string>& phonenumber() const { return phonenumber_; }
    const std::optional<std::string>& name() const { return name_; }
    bool isSelected() const { return isSelected_; }
    int32_t flow_number() const { return flow_number_; }
    // The creation time in milliseconds since 1970.
    int64_t time() const { return time_; }
    const std::string& UId() const { return UId_; }

private:
    bool isRegist_ = false;
    std::optional<std::string> sortLetters_;
    std::optional<std::string> phonenumber_;
    std::optional<std::string> name_;
    bool isSelected_ = false;
    int32_t flow_number_ = 0;
    int64_t time_ = 0;
    std::string UId_ = "0";
};

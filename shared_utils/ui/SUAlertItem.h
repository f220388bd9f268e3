#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>

// One button's content in a library-drawn alert: a title and an optional smaller detail line.
class SUAlertItem : public NSObject {
public:
    static std::shared_ptr<SUAlertItem> itemWithTitle(std::optional<std::string> title, std::optional<std::string> detail);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<std::string>& detail() const { return detail_; }
    void setDetail(std::optional<std::string> detail) { detail_ = std::move(detail); }

    // The same item, or equal titles and equal details; a missing text equals nothing, so
    // two distinct items without details are never equal.
    bool isEqual(const SUAlertItem& other) const;
    // "Title:… Detail:…", "(null)" for a missing text.
    std::string description() const;

private:
    std::optional<std::string> title_;
    std::optional<std::string> detail_;
};

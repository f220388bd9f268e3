/*
 * Holds an alert choice's optional title and detail, compares two items by their texts and prints
 * them as one line.
 */
#include "shared_utils/ui/SUAlertItem.h"

#include <fmt/format.h>

namespace {

// A missing text on either side counts as unequal, so two items both lacking a detail are never
// equal unless they are the same object.
bool equalTexts(const std::optional<std::string>& first, const std::optional<std::string>& second)
{
    return first && second && *first == *second;
}

}

std::shared_ptr<SUAlertItem> SUAlertItem::itemWithTitle(std::optional<std::string> title, std::optional<std::string> detail)
{
    auto item = std::make_shared<SUAlertItem>();
    item->title_ = std::move(title);
    item->detail_ = std::move(detail);
    return item;
}

bool SUAlertItem::isEqual(const SUAlertItem& other) const
{
    return &other == this || (equalTexts(title_, other.title_) && equalTexts(detail_, other.detail_));
}

std::string SUAlertItem::description() const
{
    return fmt::format("Title:{} Detail:{}", title_.value_or("(null)"), detail_.value_or("(null)"));
}

#include "platform/uikit/NSMutableAttributedString.h"

#include <algorithm>

void NSMutableAttributedString::addAttributes(const Attributes& attributes, NSRange range)
{
    // Both ends are clamped to the length, so for a length of 5, the range {3, 10} changes only
    // indices 3 and 4.
    std::size_t end = std::min(range.end(), attributes_.size());
    for (std::size_t i = std::min(range.location, end); i < end; ++i)
        attributes_[i].merge(attributes);
}

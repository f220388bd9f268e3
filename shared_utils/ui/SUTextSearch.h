#pragma once

#include "platform/foundation/NSRange.h"

#include <optional>
#include <string>
#include <vector>

// Substring search in UTF-16 units, for the labels that style ranges of their text.
namespace kovaline {

// Every occurrence of `needle`, searched literally from the start; occurrences never overlap.
// An empty needle has none.
std::vector<NSRange> occurrencesOf(const std::string& text, const std::string& needle);

// The first occurrence of `needle` regardless of letter case.
std::optional<NSRange> firstOccurrenceIgnoringCase(const std::string& text, const std::string& needle);

}

#pragma once

#include <unicode/unistr.h>

#include <string>

// Script and accent transforms of a text, by name.
inline constexpr const char* kCFStringTransformMandarinLatin = "Han-Latin";
inline constexpr const char* kCFStringTransformStripDiacritics = "NFD; [:Nonspacing Mark:] Remove; NFC";

// Applies the transform to the text in place; false (text unchanged) when the transform is
// unknown.
bool CFStringTransform(std::string& text, const char* transform);
// The same on a text already in UTF-16, for callers that apply several transforms in a row.
bool CFStringTransform(icu::UnicodeString& text, const char* transform);

#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>

U_NAMESPACE_BEGIN
class RegexMatcher;
U_NAMESPACE_END

namespace kovaline {

// The operator's phone-number pattern as a filter of numbers: a number passes when it holds a
// match anywhere. A pattern that is missing, blank or not a valid pattern lets every number pass.
// Compiled once; one filter serves one thread.
class PhoneFilter {
public:
    explicit PhoneFilter(const std::optional<std::string>& pattern);
    ~PhoneFilter();
    PhoneFilter(PhoneFilter&&) noexcept;
    PhoneFilter& operator=(PhoneFilter&&) noexcept;

    bool keeps(const std::optional<std::string>& number);

private:
    std::unique_ptr<icu::RegexMatcher> matcher_;
};

}

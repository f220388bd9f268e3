/*
 * Compiles the operator's phone pattern once with ICU and then searches each number for a match
 * anywhere in it. A blank pattern or one that fails to compile leaves no matcher, and then every
 * number passes.
 */
#include "core/session/PhoneFilter.h"

#include "shared_utils/foundation/SUStringUtils.h"

#include <unicode/regex.h>

namespace kovaline {

PhoneFilter::PhoneFilter(const std::optional<std::string>& pattern)
{
    if (SUStringUtils::isStringBlank(pattern))
        return;
    UErrorCode status = U_ZERO_ERROR;
    matcher_ = std::make_unique<icu::RegexMatcher>(icu::UnicodeString::fromUTF8(*pattern), 0, status);
    // If compiling fails, the matcher is dropped, so keeps() lets every number pass instead of
    // searching with it.
    if (U_FAILURE(status))
        matcher_.reset();
}

PhoneFilter::~PhoneFilter() = default;
PhoneFilter::PhoneFilter(PhoneFilter&&) noexcept = default;
PhoneFilter& PhoneFilter::operator=(PhoneFilter&&) noexcept = default;

bool PhoneFilter::keeps(const std::optional<std::string>& number)
{
    if (!matcher_)
        return true;
    // The matcher reads the subject in place: it must outlive the search.
    const auto subject = icu::UnicodeString::fromUTF8(number.value_or(""));
    matcher_->reset(subject);
    UErrorCode status = U_ZERO_ERROR;
    return matcher_->find(0, status) && U_SUCCESS(status);
}

}

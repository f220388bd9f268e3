/*
 * Formats and parses dates through an ICU SimpleDateFormat that is built lazily and kept in
 * engine_. The setters only record the pattern, zone or locale under mutex_. On each format or
 * parse, engine() runs with that lock held and rebuilds the ICU object when the pattern, or the
 * effective zone or locale, differs from what it was built for.
 */
#include "platform/foundation/NSDateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

// The ICU formatter built for one pattern, zone and locale; rebuilt when any of them changes.
struct NSDateFormatter::Engine {
    std::string pattern;
    std::string zone;
    std::string locale;
    std::unique_ptr<icu::SimpleDateFormat> format;
};

NSDateFormatter::NSDateFormatter() = default;

NSDateFormatter::~NSDateFormatter() = default;

void NSDateFormatter::setDateFormat(const std::string& pattern)
{
    std::lock_guard lock(mutex_);
    pattern_ = pattern;
}

std::string NSDateFormatter::dateFormat() const
{
    std::lock_guard lock(mutex_);
    return pattern_;
}

void NSDateFormatter::setTimeZone(const NSTimeZone& timeZone)
{
    std::lock_guard lock(mutex_);
    timeZone_ = timeZone;
}

void NSDateFormatter::setLocale(const NSLocale& locale)
{
    std::lock_guard lock(mutex_);
    locale_ = locale;
}

NSDateFormatter::Engine& NSDateFormatter::engine() const
{
    // The device's zone and locale are read on every call, so a change to them is picked up
    // without notification.
    const std::string zone = (timeZone_ ? *timeZone_ : NSTimeZone::systemTimeZone()).name();
    const std::string locale = (locale_ ? *locale_ : NSLocale::currentLocale()).localeIdentifier();
    // A cached engine whose build failed has no format, so this check fails and the build is
    // retried on each call.
    if (engine_ && engine_->format && engine_->pattern == pattern_ && engine_->zone == zone && engine_->locale == locale)
        return *engine_;
    // The old engine is replaced before building; if ICU fails, engine_ keeps the new settings
    // with no format.
    engine_ = std::make_unique<Engine>(Engine{pattern_, zone, locale, nullptr});
    UErrorCode status = U_ZERO_ERROR;
    // ICU reports a bad pattern through status, which makes both conversions return nothing.
    auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern_),
        icu::Locale::createCanonical(locale.c_str()), status);
    if (U_FAILURE(status))
        return *engine_;
    // The formatter takes ownership of the created zone.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    format->setLenient(false);
    engine_->format = std::move(format);
    return *engine_;
}

std::string NSDateFormatter::stringFromDate(const NSDate& date) const
{
    std::lock_guard lock(mutex_);
    const Engine& current = engine();
    if (!current.format)
        return {};
    icu::UnicodeString text;
    // ICU dates are milliseconds: 1.5 seconds becomes 1500.
    current.format->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string out;
    return text.toUTF8String(out);
}

std::optional<NSDate> NSDateFormatter::dateFromString(const std::string& text) const
{
    std::lock_guard lock(mutex_);
    const Engine& current = engine();
    if (!current.format)
        return std::nullopt;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate parsed = current.format->parse(input, position);
    // The parse must consume the whole text: with pattern "HH:mm", "12:30x" stops before the "x"
    // and gives nothing; an empty text is refused outright.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty())
        return std::nullopt;
    return NSDate::dateWithTimeIntervalSince1970(parsed / 1000.0);
}

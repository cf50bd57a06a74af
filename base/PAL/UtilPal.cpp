#include "base/PAL/UtilPal.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
// GCC 12 reports a false "may be used uninitialized" inside <regex> when sanitizers
// are on; the pragma covers the header's own lines only (clang has no such warning).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#pragma GCC diagnostic pop
#include <string>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/Set.h"
#include "base/platform/foundation/Utf8.h"

namespace {

// The value a filter compares with: a number when the whole text is a decimal number
// (an integer when it has no fraction or exponent and fits), else the text itself.
Value filterOperand(const String& text) {
    std::string_view s = text.view();
    std::string_view digits = !s.empty() && (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.')) return Value(text);
    long long integer = 0;
    auto [intEnd, intError] = std::from_chars(s.data() + (s[0] == '+'), s.data() + s.size(), integer);
    if (intError == std::errc() && intEnd == s.data() + s.size()) return Value(integer);
    double floating = 0;
    auto [end, error] = std::from_chars(s.data() + (s[0] == '+'), s.data() + s.size(), floating);
    if (error == std::errc() && end == s.data() + s.size()) return Value(floating);
    return Value(text);
}

std::wstring wideText(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) out.push_back(static_cast<wchar_t>(utf8Decode(utf8, i)));
    return out;
}

}  // namespace

Ref<Set> UtilPal::filterSet(const Set* set, const String& key, const String& value) {
    auto matches = Set::mutableSet();
    if (!set) return matches->copy();
    const Value operand = filterOperand(value);
    for (const auto& entry : *set) {
        const Object* member = entry.key.object();
        if (member && valueForKey(*member, key.view()).isEqual(operand)) matches->addObject(entry.key);
    }
    return matches->copy();
}

bool UtilPal::stringMatch(const String& text, const String& pattern) {
    if (text.isNil() || pattern.isNil()) return false;
    try {
        // Polynomial mode matches without recursing per character, so long texts cannot
        // exhaust the stack and no pattern backtracks exponentially.
        std::wregex expression(wideText(pattern.view()),
                               std::regex_constants::ECMAScript | std::regex_constants::__polynomial);
        return std::regex_match(wideText(text.view()), expression);
    } catch (const std::regex_error& e) {
        LOG_DIAG("stringMatch: pattern %@ cannot be used (%s)", pattern, e.what());
        return false;
    }
}

void UtilPal::initializeSeed() { srandom(gameRandomnessFixed() ? gameRandomUInt32() : static_cast<unsigned>(std::time(nullptr))); }

uint32_t UtilPal::randomInt() { return randomUInt32(); }

bool UtilPal::isNan(double value) { return std::isnan(value); }

double UtilPal::getClientTimeCurrent() { return Clock::current()->now(); }

double UtilPal::convertServerTimeToClientTime(double serverTime) { return serverTime - kAbsoluteTimeIntervalSince1970; }

double UtilPal::convertClientTimeToServerTime(double clientTime) { return clientTime + kAbsoluteTimeIntervalSince1970; }

int64_t UtilPal::startOfDayInZone(int64_t serverSeconds, const char* zone) {
    UErrorCode status = U_ZERO_ERROR;
    UChar zoneId[64];
    u_uastrncpy(zoneId, zone, 63);
    zoneId[63] = 0;
    UCalendar* calendar = ucal_open(zoneId, -1, "en_US_POSIX", UCAL_GREGORIAN, &status);
    if (U_FAILURE(status)) {
        LOG_DIAG("calendar: no calendar for %s (%s)", zone, u_errorName(status));
        return serverSeconds;
    }
    ucal_setMillis(calendar, static_cast<UDate>(serverSeconds) * 1000.0, &status);
    const int32_t year = ucal_get(calendar, UCAL_YEAR, &status);
    const int32_t era = ucal_get(calendar, UCAL_ERA, &status);
    const int32_t month = ucal_get(calendar, UCAL_MONTH, &status);
    const int32_t day = ucal_get(calendar, UCAL_DATE, &status);
    ucal_clear(calendar);
    ucal_set(calendar, UCAL_ERA, era);
    ucal_setDateTime(calendar, year, month, day, 0, 0, 0, &status);
    const UDate midnight = ucal_getMillis(calendar, &status);
    ucal_close(calendar);
    if (U_FAILURE(status)) return serverSeconds;
    return static_cast<int64_t>(midnight / 1000.0);
}

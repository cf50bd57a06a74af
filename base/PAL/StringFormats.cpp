#include "base/PAL/StringFormats.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <mutex>
#include <string>

#include <unicode/udat.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include "base/PAL/Device.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"

namespace {

// Saturating conversions where the platform would truncate: out-of-range and NaN
// values never reach an undefined cast.
int saturatedInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}
long long saturatedLongLong(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return LLONG_MAX;
    if (d <= -9.2233720368547758e18) return LLONG_MIN;
    return static_cast<long long>(d);
}
// A rounded-up count written with "%u".
unsigned saturatedUnsigned(double d) { return static_cast<unsigned>(saturatedLongLong(d)); }

// ---- ICU formatters ----

std::u16string toUtf16(const String& text) {
    std::u16string out(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.c_str(),
                  static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(length));
    return out;
}

String toUtf8(const UChar* text, int32_t length) {
    std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
    if (U_FAILURE(status)) return String("");
    out.resize(static_cast<size_t>(written));
    return String(out);
}

// One ICU result into UTF-8; `call` writes into the buffer and answers the length.
template <class F>
String icuText(F call) {
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = call(buffer, static_cast<int32_t>(std::size(buffer)), &status);
    if (U_FAILURE(status)) {
        LOG_DIAG("Number or date text failed: %s", u_errorName(status));
        return String("");
    }
    return toUtf8(buffer, length);
}

void setSymbol(UNumberFormat* f, UNumberFormatSymbol symbol, const String& text) {
    const std::u16string s = toUtf16(text);
    UErrorCode status = U_ZERO_ERROR;
    unum_setSymbol(f, symbol, s.data(), static_cast<int32_t>(s.size()), &status);
}

UNumberFormat* openPattern(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* f =
        unum_open(UNUM_PATTERN_DECIMAL, pattern, -1, Device::localeIdentifier().c_str(), nullptr, &status);
    if (U_FAILURE(status)) {
        LOG_DIAG("Cannot make a number formatter: %s", u_errorName(status));
        return nullptr;
    }
    return f;
}

// Each formatter is made on first use and kept for the process; a call that changes a
// formatter's digits holds the lock while it formats.
std::mutex& formatterMutex() {
    static std::mutex m;
    return m;
}

// A separator's text; a key with no text (the tables not yet read) keeps the pattern's own,
// since the formatter keeps what it is given for the process.
String separatorText(const char* key, const char* fallback) {
    const String text = StringFormats::localizedString(key);
    return text == key ? String(fallback) : text;
}

UNumberFormat* amountFormatter() {
    static UNumberFormat* f = [] {
        UNumberFormat* made = openPattern(u"#,##0");
        if (made) setSymbol(made, UNUM_GROUPING_SEPARATOR_SYMBOL, separatorText("S_BASE_CURRENCY_SEPARATOR", ","));
        return made;
    }();
    return f;
}

UNumberFormat* fractionalAmountFormatter() {
    static UNumberFormat* f = [] {
        UNumberFormat* made = openPattern(u"#,##0.###");
        if (!made) return made;
        setSymbol(made, UNUM_GROUPING_SEPARATOR_SYMBOL, separatorText("S_BASE_CURRENCY_SEPARATOR", ","));
        setSymbol(made, UNUM_DECIMAL_SEPARATOR_SYMBOL, separatorText("S_BASE_CURRENCY_DECIMAL_SEPARATOR", "."));
        unum_setAttribute(made, UNUM_DECIMAL_ALWAYS_SHOWN, 1);
        unum_setAttribute(made, UNUM_MIN_INTEGER_DIGITS, 1);
        return made;
    }();
    return f;
}

UNumberFormat* significantDigitsFormatter() {
    static UNumberFormat* f = [] {
        UNumberFormat* made = openPattern(u"#");
        if (made) unum_setAttribute(made, UNUM_SIGNIFICANT_DIGITS_USED, 1);
        return made;
    }();
    return f;
}

UDateFormat* mediumDateFormatter() {
    static UDateFormat* f = [] {
        UErrorCode status = U_ZERO_ERROR;
        UDateFormat* made =
            udat_open(UDAT_NONE, UDAT_MEDIUM, Device::localeIdentifier().c_str(), nullptr, -1, nullptr, 0, &status);
        if (U_FAILURE(status)) {
            LOG_DIAG("Cannot make a date formatter: %s", u_errorName(status));
            return static_cast<UDateFormat*>(nullptr);
        }
        return made;
    }();
    return f;
}

String significantDigits(float value, int digits) {
    std::lock_guard lock(formatterMutex());
    UNumberFormat* f = significantDigitsFormatter();
    if (!f) return String("");
    unum_setAttribute(f, UNUM_MAX_SIGNIFICANT_DIGITS, digits < 1 ? 1 : digits);
    return icuText([&](UChar* b, int32_t n, UErrorCode* s) { return unum_formatDouble(f, value, b, n, nullptr, s); });
}

// ---- localized words ----

String localizedFormat(const char* key, auto... numbers) {
    return format(StringFormats::localizedString(key).c_str(), numbers...);
}

Ref<Array> numberAndUnit(const String& number, const char* unitKey) {
    return Array::with({Value(number), Value(StringFormats::localizedString(unitKey))});
}

}  // namespace

String StringFormats::localizedString(const String& key) {
    Ref<Bundle> bundle = currentBundle();
    if (!bundle) return key;
    return bundle->localizedStringForKey(key, String(""), String());
}

// ---- amounts and counts ----

String StringFormats::capitalizedString(const String& text) {
    std::string out(text.view());
    bool wordStart = true;
    for (char& c : out) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) c = wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                  : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        wordStart = !letter && !(c >= '0' && c <= '9');
    }
    return String(out);
}

String StringFormats::stringWithAmount(long long amount) {
    std::lock_guard lock(formatterMutex());
    UNumberFormat* f = amountFormatter();
    if (!f) return format("%lld", amount);
    return icuText([&](UChar* b, int32_t n, UErrorCode* s) { return unum_formatInt64(f, amount, b, n, nullptr, s); });
}

String StringFormats::stringWithFractionalAmount(double amount, int decimalPlaces) {
    std::lock_guard lock(formatterMutex());
    UNumberFormat* f = fractionalAmountFormatter();
    if (!f) return format("%.*f", decimalPlaces, amount);
    unum_setAttribute(f, UNUM_MIN_FRACTION_DIGITS, decimalPlaces);
    unum_setAttribute(f, UNUM_MAX_FRACTION_DIGITS, decimalPlaces);
    return icuText([&](UChar* b, int32_t n, UErrorCode* s) { return unum_formatDouble(f, amount, b, n, nullptr, s); });
}

String StringFormats::stringWithThousandsFormat(int n) {
    if (n >= 1000000) {
        const double q = static_cast<float>(n) / 1000000.0f;
        return format(n % 1000000 > 99999 ? "%0.1fM" : "%0.0fM", q);
    }
    if (n < 1000) return format("%d", n);
    const double q = static_cast<float>(n) / 1000.0f;
    return format(n % 1000 > 99 ? "%0.1fK" : "%0.0fK", q);
}

String StringFormats::stringWithThousandsFormatAndNoDecimal(int n) {
    if (n >= 1000000) return format("%0.0fM", static_cast<double>(static_cast<float>(n) / 1000000.0f));
    if (n < 1000) return format("%d", n);
    return format("%0.0fK", static_cast<double>(static_cast<float>(n) / 1000.0f));
}

String StringFormats::stringWithThousandsFormat(int n, int digits) {
    if (n < 1000) return format("%d", n);
    if (n < 1000000) return format("%@K", significantDigits(static_cast<float>(n) / 1000.0f, digits));
    return format("%@M", significantDigits(static_cast<float>(n) / 1000000.0f, digits));
}

String StringFormats::friendlyStringForCash(long long n) {
    if (n >= 1000000000) return localizedFormat("S_BASE_BIL_LONG", static_cast<double>(n) / 1e9);
    if (n >= 1000000) return localizedFormat("S_BASE_MIL_LONG", static_cast<double>(n) / 1e6);
    if (n >= 1000) return localizedFormat("S_BASE_THOUSAND_LONG", static_cast<double>(n) / 1000);
    return localizedFormat("S_BASE_NUMBER_LONG", n);
}

String StringFormats::stringWithRankFormat(int n) {
    const char* suffix = "th";
    if (n < 10 || n > 20) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return format("%d%@", n, suffix);
}

// ---- durations as a number and a unit ----

Ref<Array> StringFormats::maturityStrings(long long s, long long threshold) {
    if (s <= 59) return numberAndUnit(format("%ld", s), s == 1 ? "S_BASE_SEC" : "S_BASE_SECS");
    const float seconds = static_cast<float>(s);
    unsigned count;
    const char* singular;
    const char* plural;
    if (s < threshold * 3600) {
        count = saturatedUnsigned(std::ceil(seconds / 60.0f));
        singular = "S_BASE_MIN", plural = "S_BASE_MINS";
    } else if (s < threshold * 79200) {
        count = saturatedUnsigned(std::ceil(seconds / 3600.0f));
        singular = "S_BASE_HOUR", plural = "S_BASE_HOURS";
    } else {
        count = saturatedUnsigned(std::ceil(seconds / 86400.0f));
        singular = "S_BASE_DAY", plural = "S_BASE_DAYS";
    }
    return numberAndUnit(format("%u", count), count == 1 ? singular : plural);
}

String StringFormats::maturityStringWithFormat(long long seconds, long long threshold) {
    Ref<Array> strings = maturityStrings(seconds, threshold);
    return format("%@ %@", strings->stringAtIndex(0), strings->stringAtIndex(1));
}

String StringFormats::returnUnitString(const Array* strings) {
    if (!strings || strings->count() < 2) return String("");
    const String number = strings->stringAtIndex(0);
    const String unit = strings->stringAtIndex(1);
    if (number == "1") return format("/%@", unit);
    return format("/%@ %@", number, unit);
}

Ref<Array> StringFormats::shortMaturityStrings(long long s) {
    if (s <= 59) return numberAndUnit(format("%ld", s), "S_BASE_S");
    if (s <= 3599) return numberAndUnit(format("%u", saturatedUnsigned(std::ceil(static_cast<float>(s) / 60.0f))), "S_BASE_M");
    if (s <= 79199) {
        const unsigned hours = static_cast<unsigned>(s / 3600);
        const unsigned tenths = saturatedUnsigned(std::floor(static_cast<double>(s % 3600) / 3600.0 * 10));
        return numberAndUnit(tenths ? format("%u.%u", hours, tenths) : format("%u", hours), "S_BASE_H");
    }
    return numberAndUnit(format("%u", saturatedUnsigned(std::ceil(static_cast<float>(s) / 86400.0f))), "S_BASE_D");
}

String StringFormats::shortMaturityStringWithFormat(long long seconds) {
    Ref<Array> strings = shortMaturityStrings(seconds);
    return format("%@%@", strings->stringAtIndex(0), strings->stringAtIndex(1));
}

// ---- clock-style durations ----

String StringFormats::stringWithTimeFormatInHours(long long s) {
    // Two digits of hours hold 99: from 100 hours on the days are counted, never wrapped.
    if (s >= 100 * 3600LL) {
        const long long days = s / 86400;
        return localizedFormat("S_BASE_DAYS_AND_HOURS_AND_MINUTES", static_cast<int>(std::min<long long>(days, INT_MAX)),
                               static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60));
    }
    return localizedFormat("S_BASE_HOURS_MINS_SECS", static_cast<long>(s / 3600), static_cast<long>((s / 60) % 60),
                           static_cast<long>(s % 60));
}

String StringFormats::stringWithTimeFormat(long long s) {
    if (s < 0) return String("");
    if (s < 86400) return stringWithTimeFormatInHours(s);
    return maturityStringWithFormat(s, 1);
}

String StringFormats::stringWithTimeFormatWithDays(int s) {
    if (s < 0) return String("");
    if (s < 86400) return stringWithTimeFormatInHours(s);
    return format("%.2d:", s / 86400).stringByAppendingString(stringWithTimeFormatInHours(s % 86400).view());
}

String StringFormats::localizedStringWithTimeFormat(int s) {
    if (s < 0) return String("");
    const int days = s / 86400;
    const int hours = s / 3600 - 24 * days;
    const int minutes = (s / 60) % 60;
    const int seconds = s % 60;
    if (days >= 1) return localizedFormat("S_BASE_DAYS_AND_HOURS_AND_MINUTES", days, hours, minutes);
    if (hours >= 1) return localizedFormat("S_BASE_HOURS_AND_MINUTES_AND_SECONDS", hours, minutes, seconds);
    if (minutes >= 1) return localizedFormat("S_BASE_MINUTES_AND_SECONDS", minutes, seconds);
    return localizedFormat("S_BASE_SECONDS_ONLY", seconds);
}

// ---- time left, compact durations, time since ----

String StringFormats::shortTimeRemainingStringByInterval(double x) {
    if (x >= 86400) {
        const int days = saturatedInt(std::round(x / 86400));
        return localizedFormat(days >= 2 ? "S_BASE_DAYS_LEFT" : "S_BASE_DAY_LEFT", days);
    }
    // Big unit (hours or minutes) and small unit (minutes or seconds); the keys of each
    // row differ only in the plural forms.
    struct Keys {
        const char* bigsAndSmalls;
        const char* bigsAndSmall;
        const char* bigs;
        const char* bigAndSmalls;
        const char* bigAndSmall;
        const char* big;
    };
    static constexpr Keys hourKeys{"S_BASE_HOURS_AND_MINS_LEFT", "S_BASE_HOURS_AND_MIN_LEFT", "S_BASE_HOURS_LEFT",
                                   "S_BASE_HOUR_AND_MINS_LEFT",  "S_BASE_HOUR_AND_MIN_LEFT",  "S_BASE_HOUR_LEFT"};
    static constexpr Keys minuteKeys{"S_BASE_MINS_AND_SECS_LEFT", "S_BASE_MINS_AND_SEC_LEFT", "S_BASE_MINS_LEFT",
                                     "S_BASE_MIN_AND_SECS_LEFT",  "S_BASE_MIN_AND_SEC_LEFT",  "S_BASE_MIN_LEFT"};
    int big, small;
    const Keys* keys;
    if (x >= 3600) {
        big = saturatedInt(x / 3600);
        small = saturatedInt(std::floor((x - 3600.0 * big) / 60));
        keys = &hourKeys;
    } else if (x >= 60) {
        big = saturatedInt(x / 60);
        small = saturatedInt(std::floor(x - 60.0 * big));
        keys = &minuteKeys;
    } else {
        const int seconds = saturatedInt(std::ceil(x));
        return localizedFormat(seconds >= 2 ? "S_BASE_SECS_LEFT" : "S_BASE_SEC_LEFT", seconds);
    }
    const bool plural = big >= 2;
    if (small >= 2) return localizedFormat(plural ? keys->bigsAndSmalls : keys->bigAndSmalls, big, small);
    if (small == 1) return localizedFormat(plural ? keys->bigsAndSmall : keys->bigAndSmall, big, small);
    return localizedFormat(plural ? keys->bigs : keys->big, big);
}

String StringFormats::singleCharacterMaturityStringWithFormat(int s) {
    // A negative count shows as a negative number, not as its unsigned wrap.
    if (s < 60) return format("%d%@", s, localizedString("S_BASE_S"));
    if (s < 3600) {
        const int minutes = s / 60;
        if (s % 60 == 0) return format("%u%@", minutes, localizedString("S_BASE_M"));
        return localizedFormat("S_BASE_M_AND_S", minutes, s - 60 * minutes);
    }
    if (s < 86400) {
        int hours = s / 3600;
        int minutes = saturatedInt(std::ceil((s - 3600.0 * hours) / 60));
        if (minutes == 60) ++hours, minutes = 0;
        if (minutes == 0) return format("%u%@", hours, localizedString("S_BASE_H"));
        return localizedFormat("S_BASE_H_AND_M", hours, minutes);
    }
    int days = s / 86400;
    int hours = saturatedInt(std::ceil((s - 86400.0 * days) / 3600));
    if (hours == 24) ++days, hours = 0;
    if (hours == 0) return format("%u%@", days, localizedString("S_BASE_D"));
    return localizedFormat("S_BASE_D_AND_H", days, hours);
}

String StringFormats::friendlyStringForTimeInterval(double x) {
    const char* one;
    const char* some;
    long n;
    if (x < 60) {
        n = static_cast<long>(saturatedLongLong(std::ceil(x)));
        if (n == 0) return localizedString("S_BASE_A_SECOND_AGO");
        one = "S_BASE_ONE_SECOND_AGO", some = "S_BASE_SOME_SECONDS_AGO";
    } else if (x < 3600) {
        n = static_cast<long>(saturatedLongLong(std::ceil(x / 60)));
        one = "S_BASE_ONE_MINUTE_AGO", some = "S_BASE_SOME_MINUTES_AGO";
    } else if (x < 86400) {
        n = static_cast<long>(saturatedLongLong(std::ceil(x / 3600)));
        one = "S_BASE_ONE_HOUR_AGO", some = "S_BASE_SOME_HOURS_AGO";
    } else if (x < 604800) {
        n = static_cast<long>(saturatedLongLong(std::ceil(x / 86400)));
        one = "S_BASE_ONE_DAY_AGO", some = "S_BASE_SOME_DAYS_AGO";
    } else {
        const double when = Date::dateWithTimeIntervalSinceNow(-x)->timeIntervalSince1970() * 1000.0;
        std::lock_guard lock(formatterMutex());
        UDateFormat* f = mediumDateFormatter();
        if (!f) return String("");
        return icuText([&](UChar* b, int32_t size, UErrorCode* s) { return udat_format(f, when, b, size, nullptr, s); });
    }
    return n == 1 ? localizedFormat(one, 1L) : localizedFormat(some, n);
}

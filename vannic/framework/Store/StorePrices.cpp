#include "vannic/framework/Store/StorePrices.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include "base/platform/foundation/Log.h"

namespace {
String toUtf8(const UChar* text, int32_t length) {
    std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
    if (U_FAILURE(status)) return String("");
    out.resize(static_cast<size_t>(written));
    return String(out);
}

struct CloseFormat {
    void operator()(UNumberFormat* f) const { unum_close(f); }
};
}  // namespace

String StorePrices::currencyText(double amount, const String& localeIdentifier) {
    if (!std::isfinite(amount)) return String("");
    // One formatter, set to each price's locale as it is asked for.
    static std::mutex mutex;
    static std::unique_ptr<UNumberFormat, CloseFormat> formatter;
    static std::string formatterLocale;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string locale = localeIdentifier.isNil() ? std::string() : localeIdentifier.str();
    if (!formatter || formatterLocale != locale) {
        UErrorCode status = U_ZERO_ERROR;
        formatter.reset(unum_open(UNUM_CURRENCY, nullptr, 0, locale.c_str(), nullptr, &status));
        formatterLocale = locale;
        if (U_FAILURE(status)) {
            LOG_DIAG("StorePrices: no currency format for the locale %@: %s", localeIdentifier, u_errorName(status));
            formatter.reset();
            return String("");
        }
    }
    UChar buffer[64];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unum_formatDouble(formatter.get(), amount, buffer, static_cast<int32_t>(std::size(buffer)), nullptr, &status);
    if (U_FAILURE(status)) return String("");
    return toUtf8(buffer, length);
}

String StorePrices::currencyCode(const String& localeIdentifier) {
    if (localeIdentifier.isEmpty()) return String("");
    UChar buffer[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(localeIdentifier.c_str(), buffer, static_cast<int32_t>(std::size(buffer)), &status);
    if (U_FAILURE(status) || length <= 0) return String("");
    return toUtf8(buffer, length);
}

String StorePrices::currentLocale() { return String(uloc_getDefault()); }

String StorePrices::decimalText(double amount) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, amount);
    if (written.ec != std::errc()) return String("0");
    return String(std::string(buffer, written.ptr));
}

#pragma once
// Texts for amounts, counts, ranks and durations, so every screen shows the same units,
// rounding and localized words. The words are "S_BASE_" keys of the game's current
// language bundle; where a localized text is a format, it decides where the numbers go.
// Durations are in seconds.

#include <functional>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class Array;
class Bundle;

class StringFormats {
public:
    StringFormats() = delete;

    // The localized text of a key (empty default value, default table).
    static String localizedString(const String& key);
    // Each word's first letter upper-cased, the others lower-cased (ASCII letters).
    static String capitalizedString(const String& text);

    // ---- amounts and counts ----
    // Grouped thousands with the localized "S_BASE_CURRENCY_SEPARATOR". The separators are
    // read once, when the first amount is written.
    static String stringWithAmount(long long amount);
    // Grouped thousands and exactly that many decimal places (localized separators).
    static String stringWithFractionalAmount(double amount, int decimalPlaces);
    // 1.2K / 3M style: one decimal only when it is at least a tenth.
    static String stringWithThousandsFormat(int n);
    static String stringWithThousandsFormatAndNoDecimal(int n);
    static String stringWithThousandsFormat(int n, int significantDigits);
    static String friendlyStringForCash(long long n);
    // "1st", "12th", "22nd".
    static String stringWithRankFormat(int n);

    // ---- durations as a number and a unit ----
    // [number, localized unit]: seconds up to 59, then minutes below threshold hours,
    // hours below threshold x 22 hours, else days; each rounded up.
    static Ref<Array> maturityStrings(long long seconds, long long threshold);
    static Ref<Array> maturityStrings(long long seconds) { return maturityStrings(seconds, 1); }
    static String maturityStringWithFormat(long long seconds, long long threshold);
    static String maturityStringWithFormat(long long seconds) { return maturityStringWithFormat(seconds, 1); }
    // A per-unit suffix: "/hour", "/2 hours"; "" for an empty array.
    static String returnUnitString(const Array* strings);
    // [number, short unit]: hours with one decimal ("1.5").
    static Ref<Array> shortMaturityStrings(long long seconds);
    static String shortMaturityStringWithFormat(long long seconds);

    // ---- clock-style durations ("" for negative durations) ----
    // Hours modulo 100, minutes and seconds.
    static String stringWithTimeFormatInHours(long long seconds);
    static String stringWithTimeFormat(long long seconds);
    static String stringWithTimeFormatWithDays(int seconds);
    static String localizedStringWithTimeFormat(int seconds);

    // ---- time left, compact durations, time since ----
    static String shortTimeRemainingStringByInterval(double seconds);
    static String singleCharacterMaturityStringWithFormat(int seconds);
    // "2 minutes ago"; from a week on, the medium-style date of that moment.
    static String friendlyStringForTimeInterval(double secondsAgo);
};

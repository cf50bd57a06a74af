#pragma once
// Prices in the currency of a price locale (ICU).

#include "base/platform/foundation/String.h"

class StorePrices {
public:
    StorePrices() = delete;
    // The amount in the locale's currency format ("0,99 €" for de_DE); the empty text when
    // ICU cannot format it.
    static String currencyText(double amount, const String& localeIdentifier);
    // The ISO code of the locale's currency ("EUR"); empty for a locale without one.
    static String currencyCode(const String& localeIdentifier);
    // The device's locale identifier ("en_US"), from the environment as ICU reads it.
    static String currentLocale();
    // The shortest decimal text that reads back as the amount ("4.99", "10", "1234567").
    static String decimalText(double amount);

};

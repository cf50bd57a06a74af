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
};

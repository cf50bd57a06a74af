#pragma once
// The store's product page of an app, the one address every "get this app" link opens.

#include <cstdint>
#include <string_view>

#include "base/platform/foundation/String.h"

class StoreLinks {
public:
    StoreLinks() = delete;
    // nil unless the id is 1 to 19 decimal digits, so nothing else reaches the address.
    static String productPageUrl(std::string_view appId);
    // nil for a negative id.
    static String productPageUrl(int64_t appId);
};

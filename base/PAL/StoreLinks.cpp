#include "base/PAL/StoreLinks.h"

#include <algorithm>
#include <string>

String StoreLinks::productPageUrl(std::string_view appId) {
    if (appId.empty() || appId.size() > 19 || !std::all_of(appId.begin(), appId.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return String("https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=" + std::string(appId) + "&mt=8");
}

String StoreLinks::productPageUrl(int64_t appId) { return productPageUrl(std::to_string(appId)); }

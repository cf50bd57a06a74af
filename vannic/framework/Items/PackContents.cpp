#include "vannic/framework/Items/PackContents.h"

#include <charconv>
#include <limits>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"

namespace {

// A whole number from a number or a decimal text; false for anything else.
bool wholeNumber(const Value& value, int64_t& out) {
    if (value.isIntegral()) {
        out = value.longLongValue();
        return true;
    }
    if (value.isNumber()) {
        const double d = value.doubleValue();
        // Only a fraction-free value within range names a number.
        if (!(d >= -9.2e18 && d <= 9.2e18) || d != static_cast<double>(static_cast<int64_t>(d))) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    const String* text = value.stringPtr();
    if (!text) return false;
    const std::string_view view = text->view();
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    return error == std::errc() && end == view.data() + view.size() && !view.empty();
}

bool itemId(const Value& value, int32_t& out) {
    int64_t id = 0;
    if (!wholeNumber(value, id) || id < 1 || id > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(id);
    return true;
}

}  // namespace

std::vector<PackItemGrant> packItemGrants(const Value& itemIds) {
    std::vector<PackItemGrant> grants;
    if (const Array* list = itemIds.ptr<Array>()) {
        for (const Value& entry : *list) {
            int32_t id = 0;
            if (itemId(entry, id)) grants.push_back({id, 1});
        }
    } else if (const Dictionary* counts = itemIds.ptr<Dictionary>()) {
        for (const Dictionary::Entry& entry : *counts) {
            int32_t id = 0;
            int64_t quantity = 0;
            if (itemId(entry.key, id) && wholeNumber(entry.value, quantity) && quantity >= 1) grants.push_back({id, quantity});
        }
    }
    return grants;
}

PackContents packContents(const Dictionary* pack) {
    PackContents contents;
    if (!pack) return contents;
    const auto amount = [&](const char* key) {
        int64_t value = 0;
        return wholeNumber(pack->objectForKey(key), value) ? value : 0;
    };
    contents.cash = amount("cash");
    contents.favorAmount = amount("favorAmount");
    contents.food = amount("food");
    contents.items = packItemGrants(pack->objectForKey("itemIds"));
    return contents;
}

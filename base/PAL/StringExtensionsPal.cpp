#include "base/PAL/StringExtensionsPal.h"

#include <mutex>

#include "base/PAL/Q7CXX.h"
#include "base/platform/foundation/Bundle.h"

namespace {

struct StringKeyTable {
    StringKeyTable() { map.max_load_factor(1.0f); }
    // Texture loading may ask from more than one thread; a race would hand out one key twice.
    std::mutex mutex;
    Q7CXXObjCValueHashMap<uint64_t, String> map;  // entries are only ever added
};

StringKeyTable& stringKeyTable() {
    static StringKeyTable table;
    return table;
}

struct BundleProviderSlot {
    std::mutex mutex;
    BundleProvider provider;
};

BundleProviderSlot& bundleProviderSlot() {
    static BundleProviderSlot slot;
    return slot;
}

}  // namespace

uint64_t q7hash_detail::keyFrom(const String& text, uint64_t startHash) {
    StringKeyTable& table = stringKeyTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (uint64_t h = startHash;; ++h) {
        if (h == 0) continue;  // 0 means "no texture" to the texture registry
        auto [entry, added] = table.map.try_emplace(h, text);
        if (added || entry->second == text) return h;
    }
}

uint64_t Q7hash(const String& text) { return text.isNil() ? 0 : q7hash_detail::keyFrom(text, text.hash()); }

void setCurrentBundleProvider(BundleProvider provider) {
    BundleProviderSlot& slot = bundleProviderSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.provider = std::move(provider);
}

Ref<Bundle> currentBundle() {
    BundleProvider provider;
    {
        BundleProviderSlot& slot = bundleProviderSlot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        provider = slot.provider;
    }
    return provider ? provider() : Bundle::mainBundle();
}

String asName(const Value& value) {
    if (value.isNil()) return {};
    if (value.isString() && !value.string().isEmpty()) return value.string();
    static const String kNoNameKey("S_BASE_NO_NAME");
    Ref<Bundle> bundle = currentBundle();
    return bundle ? bundle->localizedStringForKey(kNoNameKey, String(""), String()) : kNoNameKey;
}

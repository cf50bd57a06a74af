// Arbitrary bytes as the server's JSON for the stash's tab table ("storageCategories", by
// board version, of "category-subcategory" texts) and a silo's "capacity" table (by storage
// type): the tabs are built and looked up, and the silo's limits and fill are read. Nothing
// may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Items/SiloViewController.h"
#include "vannic/lumora/Items/StorageLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = (Log::setSink([](std::string_view) {}), true);
    (void)quiet;
    const Value parsed = JsonParser::parseWithString(String(std::string(reinterpret_cast<const char*>(bytes), size)));
    Ref<Dictionary> table = parsed.as<Dictionary>();
    for (int32_t version = 0; version <= 3; ++version)
        for (const storage_lists::StashTab& tab : storage_lists::stashTabs(table.get(), version))
            (void)storage_lists::tabAt(table.get(), version, tab.position);
    (void)storage_lists::parseTabEntry(parsed);

    Ref<Item> silo = make<Item>();
    silo->setInfo(Dictionary::mutableWith({{Value("capacity"), parsed}}));
    for (int32_t type = -1; type <= 3; ++type) {
        const int32_t capacity = silo->getStorageLimit(type);
        const float fill = SiloViewController::fillFraction(INT32_MAX, capacity);
        if (!(fill >= 0 && fill <= 1)) __builtin_trap();
        (void)SiloViewController::markerY(fill, 200, 20);
    }
    return 0;
}

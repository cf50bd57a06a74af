#include "vannic/framework/Market/CategorySlot.h"

#include <algorithm>

#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(CategorySlot)

Ref<CategorySlot> CategorySlot::loadById(int64_t categoryId) {
    const Ref<Dictionary>& slots = GameContextBase::instance().categorySlots();
    if (!slots) return {};
    for (const Dictionary::Entry& entry : *slots) {
        Ref<CategorySlot> slot = entry.value.as<CategorySlot>();
        if (slot && slot->id() == categoryId) return slot;
    }
    return {};
}

int CategorySlot::compareKeys(const String& a, const String& b) {
    const long long left = a.longLongValue();
    const long long right = b.longLongValue();
    if (left == right) return 0;
    return left > right ? 1 : -1;
}

std::vector<Ref<CategorySlot>> CategorySlot::slotsInKeyOrder(const Dictionary* slots) {
    std::vector<std::pair<String, Ref<CategorySlot>>> keyed;
    if (slots) {
        for (const Dictionary::Entry& entry : *slots) {
            Ref<CategorySlot> slot = entry.value.as<CategorySlot>();
            if (slot && entry.key.isString()) keyed.emplace_back(entry.key.string(), slot);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return compareKeys(a.first, b.first) < 0; });
    std::vector<Ref<CategorySlot>> ordered;
    ordered.reserve(keyed.size());
    for (auto& [key, slot] : keyed) ordered.push_back(slot);
    return ordered;
}

std::vector<Ref<Dictionary>> CategorySlot::subcategoriesInKeyOrder() const {
    std::vector<std::pair<String, Ref<Dictionary>>> keyed;
    if (subcategories_) {
        for (const Dictionary::Entry& entry : *subcategories_) {
            Ref<Dictionary> record = entry.value.as<Dictionary>();
            // Server data: a record without an id names no subcategory.
            if (!record || !entry.key.isString() || !record->objectForKey("id").isNumber()) continue;
            keyed.emplace_back(entry.key.string(), record);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<Ref<Dictionary>> ordered;
    for (auto& [key, record] : keyed) ordered.push_back(record);
    return ordered;
}

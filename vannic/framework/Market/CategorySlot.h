#pragma once
// One market category of the game data's "categorySlots": the number items carry in their
// `category`, the pictures of its button and header, and its subcategory records (each a
// dictionary with an integer "id"). Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

#define CATEGORY_SLOT_FIELDS(F)                         \
    F(int32_t, id, setId)                               \
    F(String, iconImagePath, setIconImagePath)          \
    F(String, headerImagePath, setHeaderImagePath)      \
    F(Mutable<Dictionary>, subcategories, setSubcategories)

class CategorySlot : public ModelObject {
    DECLARE_MODEL(CategorySlot, ModelObject, CATEGORY_SLOT_FIELDS)
public:
    CategorySlot() = default;

    // The slot among the game context's categorySlots whose id is the argument, whatever
    // its key; nil when none.
    static Ref<CategorySlot> loadById(int64_t categoryId);
    // The slots of the game context, by the integer value of their keys (9 before 10);
    // entries that are no slots are left out.
    static std::vector<Ref<CategorySlot>> slotsInKeyOrder(const Dictionary* slots);
    // Integer order of two keys: 0 equal, 1 the first greater, -1 otherwise.
    static int compareKeys(const String& a, const String& b);
    // The subcategory records in the order of their keys' plain text comparison ("10"
    // before "2"); records that are no dictionaries or lack "id" are left out.
    std::vector<Ref<Dictionary>> subcategoriesInKeyOrder() const;
};

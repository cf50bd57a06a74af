#include "vannic/framework/Items/CraftBase.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/DefinitionIndex.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

using namespace items_detail;

DEFINE_CLASS(CraftBase)

Ref<CraftBase> CraftBase::loadById(int64_t craftId) {
    if (const DefinitionMap* map = ItemServices::instance().filledCraftMap()) {
        thread_local DefinitionIndex<CraftBase> mapIndex;
        return mapIndex.load(*map, craftId);
    }
    thread_local DefinitionIndex<CraftBase> index;
    return index.load(context().heldCrafts(), craftId);
}

int32_t CraftBase::maturity() const { return recipe_ ? recipe_->intForKey("maturity") : 0; }
int32_t CraftBase::fertilizeCost() const { return recipe_ ? recipe_->intForKey("fertilizeCost") : 0; }
int32_t CraftBase::cost() const { return recipe_ ? recipe_->intForKey("cost") : 0; }
int32_t CraftBase::foodCost() const { return recipe_ ? recipe_->intForKey("foodCost") : 0; }
int32_t CraftBase::favorCost() const { return recipe_ ? recipe_->intForKey("favorCost") : 0; }
Ref<Array> CraftBase::parts() const { return recipe_ ? recipe_->arrayForKey("parts") : Ref<Array>(); }
String CraftBase::name() const { return recipe_ ? recipe_->stringForKey("name") : String(); }
String CraftBase::detail() const { return recipe_ ? recipe_->stringForKey("detail") : String(); }

int32_t CraftBase::productItemId() const { return products_ ? products_->intForKey("itemId") : 0; }

int32_t CraftBase::productQuantity() const {
    bool found = false;
    const int32_t quantity = products_ ? products_->intForKey("quantity", &found) : 0;
    return found ? quantity : 1;
}

int32_t CraftBase::experience() const {
    const int32_t xp = products_ ? products_->intForKey("xp") : 0;
    return xp < 1 ? 0 : xp;
}

String CraftBase::thumbnailUrl() const {
    ItemServices& services = ItemServices::instance();
    if (recipe_ && recipe_->containsKey("thumbnail")) return services.craftThumbnailImageUrl(recipe_->stringForKey("thumbnail"));
    Ref<ItemBase> product = ItemBase::loadById(productItemId());
    return product ? services.itemThumbnailImageUrl(product->imagePath()) : String();
}

String CraftBase::unlockId() const { return format("craft%d", id_); }

bool CraftBase::isUnlocked() const {
    UserInfoBase* p = player();
    return p && p->isItemUnlocked(Value(unlockId()));
}

void CraftBase::unlock() const {
    if (UserInfoBase* p = player()) p->unlockItem(Value(unlockId()));
}

int CraftBase::compareDisplayOrder(const CraftBase& other) const {
    const int64_t level = playerLevel();
    const bool locked = level < minLevel_ && !isUnlocked();
    const bool otherLocked = level < other.minLevel() && !other.isUnlocked();
    if (locked != otherLocked) return locked ? 1 : -1;
    if (minLevel_ != other.minLevel()) return minLevel_ < other.minLevel() ? -1 : 1;
    if (id_ != other.id()) return id_ < other.id() ? -1 : 1;
    return 0;
}

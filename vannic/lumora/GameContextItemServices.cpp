#include "vannic/lumora/GameContextItemServices.h"

#include "vannic/framework/Items/Loot.h"
#include "vannic/lumora/Item.h"

DEFINE_CLASS(GameContextItemServices)

Ref<Object> GameContextItemServices::itemWithId(int32_t itemId) const { return Item::loadById(itemId); }

int32_t GameContextItemServices::unrotatedItemId(const Object& item) const {
    const auto* definition = dynamic_cast<const ItemBase*>(&item);
    return definition ? definition->unrotatedItemId() : 0;
}

bool GameContextItemServices::isPowerUp(const Object& item) const {
    const auto* definition = dynamic_cast<const ItemBase*>(&item);
    return definition && definition->isPowerUp();
}

Ref<Object> GameContextItemServices::newUserLootTracking() const { return make<UserLootTracking>(); }

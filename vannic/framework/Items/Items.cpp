#include "vannic/framework/Items/Items.h"

#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftHelper.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Items/UserItem.h"

void registerItemClasses() {
    registerClass<ItemBase>();
    registerClass<CraftQueueItemBase>();
    registerClass<CraftHelper>();
    registerClass<ItemUpgradeHelper>();
    registerClass<ItemUpgradeHelperInfo>();
    registerClass<LootManagerBase>();
    registerClass<ItemServices>();
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<CraftBase>();
    models.registerClass<Loot>();
    models.registerClass<ItemLoot>();
    models.registerClass<UserLootTracking>();
    models.registerClass<UserItem>();
}

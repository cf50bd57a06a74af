#include "vannic/lumora/Lumora.h"

#include "vannic/lumora/GameContext.h"
#include "vannic/lumora/MasterViewController.h"
#include "vannic/lumora/UserStateSyncManager.h"
#include "vannic/lumora/UserInfo.h"
#include "vannic/lumora/VannicAppDelegate.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/lumora/Craft.h"
#include "vannic/lumora/GameContextItemServices.h"
#include "vannic/lumora/Item.h"
#include "vannic/lumora/LootManager.h"
#include "vannic/lumora/Board/LumoraBoard.h"

void registerLumoraClasses() {
    registerClass<GameContext>();
    registerClass<VannicAppDelegate>();
    registerClass<MasterViewController>();
    registerClass<MasterViewControllerServices>();
    registerClass<UserStateSyncManager>();
    ModelObjectManager::instance().registerClass<UserInfo>();
    // Items, crafts and loot: the framework's classes, the game's records and services.
    registerItemClasses();
    registerClass<CreatureItem>();
    registerClass<CraftQueueItem>();
    registerClass<LootManager>();
    registerClass<GameContextItemServices>();
    ModelObjectManager::instance().registerClass<Item>();
    ModelObjectManager::instance().registerClass<Craft>();
    SingletonSlot<LootManagerBase>::useClass<LootManager>();
    SingletonSlot<GameContextServices>::useClass<GameContextItemServices>();
    // The board, its cells and citizens; its answers to the ports below it.
    registerLumoraBoardClasses();
}

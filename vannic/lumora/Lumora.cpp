#include "vannic/lumora/Lumora.h"

#include "vannic/lumora/GameContext.h"
#include "vannic/lumora/UserInfo.h"
#include "vannic/lumora/VannicAppDelegate.h"

void registerLumoraClasses() {
    registerClass<GameContext>();
    registerClass<VannicAppDelegate>();
    ModelObjectManager::instance().registerClass<UserInfo>();
}

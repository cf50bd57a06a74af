#include "vannic/framework/Combat/Combat.h"

#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/JavaScriptHelper.h"
#include "vannic/framework/Combat/Level.h"

void registerCombatClasses() {
    registerClass<CampaignServices>();
    registerClass<JavaScriptHelper>();
    ModelObjectManager::instance().registerClass<Level>();
}

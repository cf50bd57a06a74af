#include "vannic/framework/Combat/Combat.h"

#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/JavaScriptHelper.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/PvEAreaManager.h"
#include "vannic/framework/Combat/RegionBase.h"

void registerCombatClasses() {
    registerClass<CampaignServices>();
    registerClass<JavaScriptHelper>();
    registerClass<PvEAreaManager>();
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<LevelView>();
    models.registerClass<Level>();
    models.registerClass<RegionBase>();
}

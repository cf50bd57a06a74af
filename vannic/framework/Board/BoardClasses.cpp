#include "vannic/framework/Board/BoardClasses.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardRating.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"
#include "vannic/framework/Board/WallFeatureManager.h"

void registerBoardClasses() {
    registerClass<CellBase>();
    registerClass<UserExpansion>();
    registerClass<BoardManagerBase>();
    registerClass<BoardServices>();
    registerClass<OnBoardExpansion>();
    registerClass<OnBoardBlockExpansion>();
    registerClass<OnBoardTimingExpansion>();
    registerClass<BlockExpansionReward>();
    registerClass<Land>();
    registerClass<ProceduralLandBase>();
    registerClass<ProceduralLand>();
    registerClass<LegacyWallTile>();
    registerClass<LegacyWall>();
    registerClass<LegacyWallFeature>();
    registerClass<Door>();
    registerClass<WallFeatureManager>();
    registerClass<MicroTappableBase>();
    registerClass<MicroTappableManagerBase>();
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<BoardBase>();
    models.registerClass<Expansion>();
    models.registerClass<ExpansionCost>();
    models.registerClass<BoardRating>();
}

#include "vannic/framework/Board/BoardClasses.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardRating.h"
#include "vannic/framework/Board/BoardRewardServices.h"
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
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"

void registerBoardClasses() {
    // Board objects' billboards take their footprint from the cell's item.
    FarmBillboardPrimitive::setCellItemLookup([](DriveModel* model, Ref<Object>* item, Size* footprint) {
        const auto* cell = dynamic_cast<const CellBase*>(model);
        if (!cell) return false;
        Ref<ItemBase> cellItem = cell->item();
        if (cellItem) *footprint = cellItem->size();
        *item = cellItem;
        return true;
    });
    registerClass<CellBase>();
    registerClass<UserExpansion>();
    registerClass<BoardManagerBase>();
    registerClass<BoardServices>();
    registerClass<BoardRewardServices>();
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

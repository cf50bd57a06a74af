#include "vannic/framework/BoardObjects/BoardObjects.h"

#include "vannic/framework/Board/BoardManagerBase.h"

#include "vannic/framework/BoardObjects/AvatarBase.h"
#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"
#include "vannic/framework/BoardObjects/BackgroundSceneDriveStar.h"
#include "vannic/framework/BoardObjects/BlockExpansionRewardDriveStar.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/BuildingDriveStar.h"
#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"
#include "vannic/framework/BoardObjects/CropDriveStar.h"
#include "vannic/framework/BoardObjects/Cursor2DDriveStar.h"
#include "vannic/framework/BoardObjects/Cursor3DDriveStar.h"
#include "vannic/framework/BoardObjects/CursorDriveStar.h"
#include "vannic/framework/BoardObjects/CursorGridDriveStar.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/GroundAndWallDriveStar.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardServices.h"
#include "vannic/framework/BoardObjects/LandDriveStar.h"
#include "vannic/framework/BoardObjects/LegacyWallDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardBlockExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardTimingExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/ProceduralLandDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/BoardObjects/RoadDriveStar.h"

void registerBoardObjectClasses() {
    registerClass<InteractiveReward>();
    // The board grants its rewards through this model.
    registerClass<InteractiveRewardServices>();
    SingletonSlot<BoardRewardServices>::useClass<InteractiveRewardServices>();
    registerClass<GameScreenServices>();
    registerClass<BoardObjectVisuals>();
    registerClass<BoardParticles>();
    registerClass<FarmDriveStar>();
    registerClass<BackgroundSceneDriveStarBase>();
    registerClass<BackgroundSceneDriveStar>();
    registerClass<LandDriveStar>();
    registerClass<ProceduralLandDriveStarBase>();
    registerClass<ProceduralLandDriveStar>();
    registerClass<RoadDriveStar>();
    registerClass<LegacyWallDriveStar>();
    registerClass<GroundAndWallDriveStar>();
    registerClass<OnBoardExpansionDriveStar>();
    registerClass<OnBoardBlockExpansionDriveStarBase>();
    registerClass<OnBoardBlockExpansionDriveStar>();
    registerClass<OnBoardTimingExpansionDriveStar>();
    registerClass<BlockExpansionRewardDriveStarBase>();
    registerClass<GroundTileDriveStar>();
    registerClass<CropDriveStar>();
    registerClass<DecorationDriveStar>();
    registerClass<BuildingDriveStar>();
    registerClass<MultiPhaseItemDriveStar>();
    registerClass<FactoryDriveStarBase>();
    registerClass<CursorDriveStar>();
    registerClass<Cursor2DDriveStar>();
    registerClass<CursorGridDriveStar>();
    registerClass<Cursor3DDriveStar>();
    registerClass<ProgressBarBillboardPrimitive>();
    registerClass<RadialProgressBarBillboardPrimitive>();
    registerClass<BottomFillProgressBarBillboardPrimitive>();
    registerClass<ProgressDriveStarBase>();
    registerClass<ProgressDriveStar>();
    registerClass<AvatarBase>();
    registerClass<AvatarDriveStarBase>();
    registerClass<CitizenDriveStarBase>();
}

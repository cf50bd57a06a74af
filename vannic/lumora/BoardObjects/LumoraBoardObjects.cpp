#include "vannic/lumora/BoardObjects/LumoraBoardObjects.h"

#include "vannic/lumora/BoardObjects/Avatar.h"
#include "vannic/lumora/BoardObjects/AvatarDriveStar.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/BoardObjects/CreatureBuildingDriveStar.h"
#include "vannic/lumora/BoardObjects/DragonBuildingDriveStar.h"
#include "vannic/lumora/BoardObjects/FoliageDriveStar.h"

void registerLumoraBoardObjectClasses() {
    registerClass<CreatureGroundTileDriveStar>();
    registerClass<CreatureBuildingDriveStar>();
    registerClass<CreatureDecorationDriveStar>();
    registerClass<FoliageDriveStar>();
    registerClass<DragonFoliageDriveStar>();
    registerClass<DragonBuildingDriveStar>();
    registerClass<TournamentArenaDriveStar>();
    registerClass<CreatureAvatar>();
    registerClass<Avatar>();
    registerClass<AvatarDriveStar>();
    registerClass<CreatureCitizenDriveStar>();
    registerClass<CitizenDriveStar>();
}

#include "vannic/lumora/Board/LumoraBoard.h"

#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Board/MicroTappable.h"
#include "vannic/lumora/Citizens/Citizen.h"

void registerLumoraBoardClasses() {
    registerSceneClasses();
    registerCitizenClasses();
    registerBoardClasses();
    registerBoardObjectClasses();
    registerClass<CreatureCell>();
    registerClass<Cell>();
    registerClass<CreatureBoardManager>();
    registerClass<CreatureCitizen>();
    registerClass<Citizen>();
    registerClass<BoardManager>();
    registerClass<CreatureBoard>();
    ModelObjectManager::instance().registerClass<Board>();

    SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
    registerClass<MicroTappable>();
    registerClass<MicroTappableManager>();
    SingletonSlot<MicroTappableManagerBase>::useClass<MicroTappableManager>();
}

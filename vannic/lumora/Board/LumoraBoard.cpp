#include "vannic/lumora/Board/LumoraBoard.h"

#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/BoardDialogs/BoardDialogs.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/BoardDialogs/BuildingUpgradeViewController.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/BoardDialogs/LumoraCellDialogServices.h"
#include "vannic/lumora/Board/LumoraCreatureBoardServices.h"
#include "vannic/lumora/Board/MicroTappable.h"
#include "vannic/lumora/BoardDialogs/PermitExpansionConfirmDialogView.h"
#include "vannic/lumora/BoardObjects/LumoraBoardObjects.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/framework/Shell/CallCenter.h"

void registerLumoraBoardClasses() {
    registerSceneClasses();
    registerCitizenClasses();
    registerBoardClasses();
    registerBoardObjectClasses();
    registerBoardDialogClasses();
    registerClass<PermitExpansionConfirmDialogView>();
    registerLumoraBoardObjectClasses();
    registerClass<CreatureCell>();
    registerClass<Cell>();
    registerClass<CreatureBoardManager>();
    registerClass<CreatureCitizen>();
    registerClass<Citizen>();
    registerClass<BoardManager>();
    registerClass<CreatureBoard>();
    ModelObjectManager::instance().registerClass<Board>();
    ModelObjectManager::instance().registerClass<Trade>();
    registerCreatureRecordClasses();

    SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
    SingletonSlot<CreatureBoardServices>::useClass<LumoraCreatureBoardServices>();
    registerClass<MicroTappable>();
    registerClass<MicroTappableManager>();
    SingletonSlot<MicroTappableManagerBase>::useClass<MicroTappableManager>();
    // The cell timer dialogs and the upgrade page.
    registerClass<LumoraCellDialogServices>();
    SingletonSlot<CellDialogServices>::useClass<LumoraCellDialogServices>();
    registerClass<BuildingUpgradeViewController>();
    CallCenter::registerViewControllerClass(BuildingUpgradeViewController::staticClassInfo());
}

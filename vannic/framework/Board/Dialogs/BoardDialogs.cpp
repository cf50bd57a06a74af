#include "vannic/framework/Board/Dialogs/BoardDialogs.h"

#include "vannic/framework/Board/Dialogs/BlockExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/BoardRatingDialogView.h"
#include "vannic/framework/Board/Dialogs/BuildingUpgradeViewControllerBase.h"
#include "vannic/framework/Board/Dialogs/CellDialogServices.h"
#include "vannic/framework/Board/Dialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/Board/Dialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/Board/Dialogs/FertilizeView.h"
#include "vannic/framework/Board/Dialogs/GemTreeDialogView.h"
#include "vannic/framework/Board/Dialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/LandExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/Board/Dialogs/RepowerView.h"
#include "vannic/framework/Board/Dialogs/ReviveCropsDialogView.h"
#include "vannic/framework/Board/Dialogs/UpgradeDialogView.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerBoardDialogClasses() {
    registerClass<BlockExpansionDialogView>();
    registerClass<PermitExpansionConfirmDialogViewBase>();
    registerClass<LandExpansionDialogView>();
    registerClass<LandExpansionItemView>();
    registerClass<BoardRatingDialogView>();
    registerClass<FertilizeBlockExpansionDialogView>();
    registerClass<ExpansionRewardDialogView>();
    registerClass<CellDialogServices>();
    registerClass<FertilizeView>();
    registerClass<FertilizeBuildingDialogView>();
    registerClass<RepowerView>();
    registerClass<GemTreeDialogView>();
    registerClass<ReviveCropsDialogView>();
    registerClass<UpgradeDialogView>();
    registerClass<UpgradeDialogRowView>();
    registerClass<BuildingUpgradeViewControllerBase>();
}

void registerBoardDialogsWithDialogManager(DialogManagerBase& manager) {
    manager.registerClass(BlockExpansionDialogView::staticClassInfo());
    manager.registerClass(BoardRatingDialogView::staticClassInfo());
    manager.registerClass(FertilizeBlockExpansionDialogView::staticClassInfo());
    manager.registerClass(FertilizeBuildingDialogView::staticClassInfo());
}

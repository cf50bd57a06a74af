#include "vannic/framework/BoardDialogs/BoardDialogs.h"

#include "vannic/framework/BoardDialogs/BlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/BoardRatingDialogView.h"
#include "vannic/framework/BoardDialogs/BuildingUpgradeViewControllerBase.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBuildingDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeView.h"
#include "vannic/framework/BoardDialogs/GemTreeDialogView.h"
#include "vannic/framework/BoardDialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/LandExpansionDialogView.h"
#include "vannic/framework/BoardDialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/BoardDialogs/RepowerView.h"
#include "vannic/framework/BoardDialogs/ReviveCropsDialogView.h"
#include "vannic/framework/BoardDialogs/UpgradeDialogView.h"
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

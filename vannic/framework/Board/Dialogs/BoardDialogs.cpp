#include "vannic/framework/Board/Dialogs/BoardDialogs.h"

#include "vannic/framework/Board/Dialogs/BlockExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/BoardRatingDialogView.h"
#include "vannic/framework/Board/Dialogs/ExpansionRewardDialogView.h"
#include "vannic/framework/Board/Dialogs/FertilizeBlockExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/LandExpansionDialogView.h"
#include "vannic/framework/Board/Dialogs/PermitExpansionConfirmDialogViewBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerBoardDialogClasses() {
    registerClass<BlockExpansionDialogView>();
    registerClass<PermitExpansionConfirmDialogViewBase>();
    registerClass<LandExpansionDialogView>();
    registerClass<LandExpansionItemView>();
    registerClass<BoardRatingDialogView>();
    registerClass<FertilizeBlockExpansionDialogView>();
    registerClass<ExpansionRewardDialogView>();
}

void registerBoardDialogsWithDialogManager(DialogManagerBase& manager) {
    manager.registerClass(BlockExpansionDialogView::staticClassInfo());
    manager.registerClass(BoardRatingDialogView::staticClassInfo());
    manager.registerClass(FertilizeBlockExpansionDialogView::staticClassInfo());
}

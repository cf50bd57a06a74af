#include "vannic/framework/Items/Screens/ItemScreens.h"

#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerItemScreenClasses() {
    registerClass<ConfirmSellDialogView>();
    registerClass<CustomizeDialogView>();
    registerClass<UnlockDialogView>();
    registerClass<FactoryActionsView>();
    registerClass<CraftingInfoSliderDialogView>();
}

void registerItemScreensWithDialogManager(DialogManagerBase& manager) { manager.registerClass(UnlockDialogView::staticClassInfo()); }

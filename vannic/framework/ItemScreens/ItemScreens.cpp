#include "vannic/framework/ItemScreens/ItemScreens.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerItemScreenClasses() {
    registerClass<ConfirmSellDialogView>();
    registerClass<ConstructableViewController>();
    CallCenter::registerViewControllerClass(ConstructableViewController::staticClassInfo());
    registerClass<CustomizeDialogView>();
    registerClass<UnlockDialogView>();
    registerClass<FactoryActionsView>();
    registerClass<CraftingInfoSliderDialogView>();
}

void registerItemScreensWithDialogManager(DialogManagerBase& manager) { manager.registerClass(UnlockDialogView::staticClassInfo()); }

#include "vannic/framework/Items/Screens/ItemScreens.h"

#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerItemScreenClasses() {
    registerClass<ConfirmSellDialogView>();
}

void registerItemScreensWithDialogManager(DialogManagerBase& manager) {}

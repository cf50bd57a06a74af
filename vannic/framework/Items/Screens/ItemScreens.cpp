#include "vannic/framework/Items/Screens/ItemScreens.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerItemScreenClasses() {
    registerClass<ConfirmSellDialogView>();
    registerClass<ConstructableViewController>();
    CallCenter::registerViewControllerClass(ConstructableViewController::staticClassInfo());
}

void registerItemScreensWithDialogManager(DialogManagerBase& manager) {}

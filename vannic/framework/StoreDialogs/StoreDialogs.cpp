#include "vannic/framework/StoreDialogs/StoreDialogs.h"

#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerStoreDialogClasses() {
    registerClass<InsufficientGoldDialogView>();
    registerClass<InsufficientGoldDefaultDialogView>();
    registerClass<InsufficientGoldMiniIAPDialogView>();
    registerClass<InsufficientGoldColumnDialogView>();
    registerClass<ValuePackDialogView>();
}

void registerStoreDialogsWithDialogManager(DialogManagerBase& manager) { manager.registerClass(InsufficientGoldDialogView::staticClassInfo()); }

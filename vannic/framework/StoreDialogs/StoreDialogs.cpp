#include "vannic/framework/StoreDialogs/StoreDialogs.h"

#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerStoreDialogClasses() {
    registerClass<InsufficientGoldDialogView>();
    registerClass<InsufficientGoldDefaultDialogView>();
    registerClass<InsufficientGoldMiniIAPDialogView>();
    registerClass<InsufficientGoldColumnDialogView>();
    registerClass<ValuePackDialogView>();
    registerClass<ExpressAppleStoreItemView>();
    registerClass<ExpressAppleStoreItemViewTall>();
    registerClass<ExpressAppleStoreView>();
    registerClass<AppleStoreItemView>();
}

void registerStoreDialogsWithDialogManager(DialogManagerBase& manager) { manager.registerClass(InsufficientGoldDialogView::staticClassInfo()); }

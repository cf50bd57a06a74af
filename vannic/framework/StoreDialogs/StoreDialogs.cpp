#include "vannic/framework/StoreDialogs/StoreDialogs.h"

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

void registerStoreDialogClasses() {
    registerClass<InsufficientGoldDialogView>();
    registerClass<InsufficientGoldDefaultDialogView>();
    registerClass<InsufficientGoldMiniIAPDialogView>();
    registerClass<InsufficientGoldColumnDialogView>();
    registerClass<ValuePackDialogView>();
    registerClass<ExpressAppleStoreItemView>();
    registerClass<ExpressAppleStoreItemViewTall>();
    registerClass<ProductStoreDialogView>();
    registerClass<ExpressAppleStoreView>();
    registerClass<AppleStoreItemView>();
    registerClass<AppleStoreView>();
    registerClass<CurrencyStoreItemView>();
    registerClass<CashStoreItemView>();
    registerClass<AppleCashStoreItemView>();
    registerClass<AppleFoodStoreItemView>();
    registerClass<AppleSuperFoodStoreItemView>();
    registerClass<CurrencyStoreView>();
    registerClass<CashStoreView>();
    registerClass<AppleCashStoreView>();
    registerClass<AppleFoodStoreView>();
    registerClass<StoreViewController>();
    registerClass<ExpressStoreViewController>();
    CallCenter::registerViewControllerClass(StoreViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(ExpressStoreViewController::staticClassInfo());
}

void registerStoreDialogsWithDialogManager(DialogManagerBase& manager) { manager.registerClass(InsufficientGoldDialogView::staticClassInfo()); }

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
    registerClass<IAPSaleTimerView>();
    registerClass<SaleDialogView>();
    registerClass<GiftSaleDialogView>();
    registerClass<InsufficientEnergyDialogView>();
    registerClass<CrateInfoView>();
    registerClass<CrateResultView>();
    registerClass<PackInfoView>();
    registerClass<PackResultView>();
    registerClass<LimitedTimeItemDialogView>();
    registerClass<RedeemDialogView>();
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
    registerClass<StorePage>();
    registerClass<StoreViewController>();
    registerClass<ExpressStoreViewController>();
    CallCenter::registerViewControllerClass(StoreViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(ExpressStoreViewController::staticClassInfo());
}

void registerStoreDialogsWithDialogManager(DialogManagerBase& manager) {
    manager.registerClass(InsufficientGoldDialogView::staticClassInfo());
    manager.registerClass(RedeemDialogView::staticClassInfo());
    manager.registerClass(CrateResultView::staticClassInfo());
    manager.registerClass(PackResultView::staticClassInfo());
    manager.registerClass(InsufficientEnergyDialogView::staticClassInfo());
}

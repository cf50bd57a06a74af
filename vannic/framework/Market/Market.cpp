#include "vannic/framework/Market/Market.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/CallCenter.h"

void registerMarketClasses() {
    registerClass<MarketViewControllerBase>();
    registerClass<MarketItemViewBase>();
    registerClass<FactoryItemView>();
    registerClass<MarketItemViewAnimated>();
    registerClass<CrateItemView>();
    registerClass<MarketLockedItemView>();
    registerClass<MarketOfferItemView>();
    registerClass<ProductionViewControllerBase>();
    registerClass<XibSlotDialogView>();
    registerClass<ShopItemView>();
    registerClass<ShopItemInfoDialogView>();
    registerClass<CategoryViewController>();
    CallCenter::registerViewControllerClass(CategoryViewController::staticClassInfo());
    ModelObjectManager::instance().registerClass<CategorySlot>();
}

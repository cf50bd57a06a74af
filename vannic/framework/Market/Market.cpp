#include "vannic/framework/Market/Market.h"

void registerMarketClasses() {
    registerClass<MarketViewControllerBase>();
    registerClass<MarketItemViewBase>();
    registerClass<FactoryItemView>();
    registerClass<ProductionViewControllerBase>();
    registerClass<ShopItemView>();
    registerClass<ShopItemInfoDialogView>();
}

#pragma once
// The market screens' bases: the paged market, its item views and the production base;
// the shop-style page with its cards and item details.

#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/CategoryViewController.h"
#include "vannic/framework/Market/ItemUnlockedProtocol.h"
#include "vannic/framework/Market/MarketItemViewBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Market/ProductionViewControllerBase.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"

void registerMarketClasses();

#pragma once
// The market screens' bases: the paged market, its item views and the production base.

#include "vannic/framework/Market/ItemUnlockedProtocol.h"
#include "vannic/framework/Market/MarketItemViewBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Market/ProductionViewControllerBase.h"

void registerMarketClasses();

#pragma once
// The purchase dialogs and pages of premium currency and packs: the shortage dialogs, the
// express store with its cells and page, the premium-currency store, the coin and food
// panels, the store page, the value pack offer, the sales, the energy, crate and pack
// dialogs, the limited-time item and the redeem offer.

#include "vannic/framework/StoreDialogs/AppleStoreView.h"
#include "vannic/framework/StoreDialogs/CurrencyStore.h"
#include "vannic/framework/StoreDialogs/ExpressStore.h"
#include "vannic/framework/StoreDialogs/InsufficientGoldDialogs.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/StoreDialogs/RedeemDialogs.h"
#include "vannic/framework/StoreDialogs/SaleDialogs.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/StoreDialogs/StoreScreens.h"
#include "vannic/framework/StoreDialogs/ValuePackDialogView.h"

class DialogManagerBase;

// The classes, and the store pages with the page registry.
void registerStoreDialogClasses();
// The shortage dialogs' maker under "InsufficientGoldDialogView", and the dialogs the
// server asks for by name (redeem, crate and pack results, energy).
void registerStoreDialogsWithDialogManager(DialogManagerBase& manager);

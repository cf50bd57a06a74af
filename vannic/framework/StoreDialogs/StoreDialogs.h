#pragma once
// The purchase dialogs of premium currency and packs: the shortage dialogs, the express
// store with its cells, the value pack offer, the sales, the energy, crate and pack
// dialogs, the limited-time item and the redeem offer.

#include "vannic/framework/StoreDialogs/ExpressStore.h"
#include "vannic/framework/StoreDialogs/InsufficientGoldDialogs.h"
#include "vannic/framework/StoreDialogs/OfferDialogs.h"
#include "vannic/framework/StoreDialogs/RedeemDialogs.h"
#include "vannic/framework/StoreDialogs/SaleDialogs.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/StoreDialogs/ValuePackDialogView.h"

class DialogManagerBase;

void registerStoreDialogClasses();
// The shortage dialogs' maker under "InsufficientGoldDialogView", and the dialogs the
// server asks for by name (redeem, crate and pack results, energy).
void registerStoreDialogsWithDialogManager(DialogManagerBase& manager);

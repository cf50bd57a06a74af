#pragma once
// The purchase dialogs of premium currency and packs: the shortage dialogs, the express
// store with its cells and the value pack offer.

#include "vannic/framework/StoreDialogs/ExpressStore.h"
#include "vannic/framework/StoreDialogs/InsufficientGoldDialogs.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/StoreDialogs/ValuePackDialogView.h"

class DialogManagerBase;

void registerStoreDialogClasses();
// The shortage dialogs' maker under "InsufficientGoldDialogView".
void registerStoreDialogsWithDialogManager(DialogManagerBase& manager);

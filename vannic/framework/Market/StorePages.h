#pragma once
// The in-app store page the constants choose ("useNewStore": the express store), opened on
// its coin or its premium-currency tab from the market or the shop. Main thread only.

#include "base/platform/foundation/String.h"

namespace StorePages {
// Nothing in the tutorial, below "homeFavorButtonMinLevel" unless "unlockedMode" is set, or
// without a "cashStoreCategory". The store goes back to the page named, closes to the game.
bool openCoins(const String& backPage);
// Nothing in the tutorial or below "homeFavorButtonMinLevel". Both store pages go back to
// the page named (none when empty); the store closes to the game.
bool openPremium(const String& backPage);
}  // namespace StorePages

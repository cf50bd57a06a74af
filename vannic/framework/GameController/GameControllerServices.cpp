#include "vannic/framework/GameController/GameControllerServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

DEFINE_CLASS(GameControllerServices)

namespace {
// The game action the market's purchases are recorded under.
constexpr int32_t kMarketPurchaseAction = 16;
constexpr int32_t kCoins = 0, kFavor = 1;
}  // namespace

bool GameControllerServices::checkIfUserCanBuyItem(const ItemBase& item, int32_t count, bool showDialogIfNeeded) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return false;
    if (player->groupSize() < item.minGroupSize()) {
        if (showDialogIfNeeded) showDialogWithResourceKey("dialogInsufficientNeighbors");
        return false;
    }
    // A refusal has recorded the shortfall and asked for the shortage message already.
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    return purchases.checkIfUserCanAfford(kMarketPurchaseAction, PurchaseManagerRoot::totalCost(item.cost(), count), kCoins,
                                          item.id(), count) &&
           purchases.checkIfUserCanAfford(kMarketPurchaseAction, PurchaseManagerRoot::totalCost(item.favorCost(), count), kFavor,
                                          item.id(), count);
}

#include "vannic/framework/Events/SpinWheelRules.h"

#include <algorithm>
#include <limits>

#include "base/PAL/MathUtil.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"

namespace spin_wheel {
namespace {
int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

Dictionary* playerSavedState() {
    UserInfoBase* player = GameContextBase::instance().userInfo().get();
    if (!player) return nullptr;
    if (!player->savedState() || !player->savedState()->isMutable())
        player->setSavedState(player->savedState() ? player->savedState()->mutableCopy() : Dictionary::mutableDictionary());
    return player->savedState().get();
}
}  // namespace

int32_t remainingSpins(const Dictionary* savedState, int32_t freeSpinInterval, int32_t freeSpinNum, int64_t now) {
    const int32_t saved = savedState ? savedState->intForKey(kRemainingSpins) : 0;
    if (saved != 0) return saved;
    if (secondsToFreeSpin(savedState, freeSpinInterval, now) > 0) return 0;
    return std::max(0, freeSpinNum);
}

int64_t secondsToFreeSpin(const Dictionary* savedState, int32_t freeSpinInterval, int64_t now) {
    const int64_t last = savedState ? savedState->longLongForKey(kLastSpinningTime) : 0;
    if (last <= 0 || freeSpinInterval <= 0) return 0;
    return std::max<int64_t>(0, last + freeSpinInterval - now);
}

SpinAnswer readBonusSpinAnswer(const Dictionary* result, int32_t wedges) {
    SpinAnswer answer;
    if (!result || result->intForKey("success") != 1) return answer;
    const Value index = result->objectForKey("landingWedgeIndex");
    const long long landing = index.longLongValue();
    if (index.isNilOrNull() || landing < 0 || landing >= wedges) return answer;
    answer.accepted = true;
    answer.landingIndex = static_cast<uint32_t>(landing);
    const Ref<Dictionary> item = result->dictionaryForKey("item");
    answer.itemId = item ? item->intForKey("id") : 0;
    answer.quantity = item ? item->intForKey("amount") : 0;
    return answer;
}

void saveSpinCounters(const Dictionary* result) {
    Dictionary* saved = playerSavedState();
    if (!saved || !result) return;
    saved->setInt(result->intForKey(kLastSpinningTime), Value(kLastSpinningTime));
    saved->setInt(result->intForKey(kRemainingSpins), Value(kRemainingSpins));
}

SpinPrice spinPrice(const Dictionary* bonusSpinCost) {
    if (!bonusSpinCost) return {};
    return {bonusSpinCost->longLongForKey("favorCost"), bonusSpinCost->longLongForKey("cost")};
}

bool canBuySpins(const SpinPrice& price, int64_t quantity) {
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    const int64_t favor = PurchaseManagerRoot::totalCost(price.favor, quantity);
    const int64_t cash = PurchaseManagerRoot::totalCost(price.cash, quantity);
    return purchases.checkIfUserCanAfford(kBuySpinAction, favor, 1, Ref<Array>()) &&
           purchases.checkIfUserCanAfford(kBuySpinAction, cash, 0, Ref<Array>());
}

bool buySpins(const SpinPrice& price, int64_t quantity) {
    if (quantity <= 0 || price.favor < 0 || price.cash < 0 || !canBuySpins(price, quantity)) return false;
    GameContextBase& game = GameContextBase::instance();
    const int64_t favor = PurchaseManagerRoot::totalCost(price.favor, quantity);
    Ref<BuySpinChangeEvent> record = make<BuySpinChangeEvent>();
    record->spinCost = clampToInt(PurchaseManagerRoot::totalCost(price.cash, quantity));
    record->spinFavorCost = clampToInt(favor);
    record->quantity = clampToInt(quantity);
    record->time = clampToInt(game.now());
    game.addChangeEvent(*record);
    if (UserInfoBase* player = game.userInfo().get()) player->adjustFavorAmount(favor);
    if (Dictionary* saved = playerSavedState())
        saved->setInt(clampToInt(MathUtil::saturatingAdd(saved->intForKey(kRemainingSpins), quantity)), Value(kRemainingSpins));
    return true;
}

}  // namespace spin_wheel

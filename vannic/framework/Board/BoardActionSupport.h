#pragma once
// What the board manager's action files share: reward, achievement, game-action and
// currency codes, and the small steps every action takes (grant at a cell, record a cell's
// event, check the spending). Included by the action files only.

#include <cstdint>
#include <string_view>

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRewardServices.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace board_detail {

enum RewardType : int32_t {
    kCash = 1,
    kExperience = 2,
    kKarma = 8,
    kItem = 32,
    kFavor = 64,
    kMastery = 128,
    kHappiness = 4096,
};

enum AchievementType : int32_t {
    kTotalHarvestings = 10,
    kTotalWaterings = 50,
    kTotalFavorSpent = 60,
    kTotalCashSpent = 70,
};

// What the store's spending check is told is being paid for.
enum GameAction : int32_t {
    kBuyPartAction = 8,
    kBuyExpansionAction = 9,
    kStartContractAction = 24,
    kBuyAllConstructablePartsAction = 28,
    kFertilizeAction = 30,
    kGatherAction = 31,
    kUnlockSlotAction = 40,
    kBuyAllCraftPartsAction = 53,
    kBuyAllCollectionPartsAction = 71,
};

enum Currency : int32_t { kCoins = 0, kFavorCurrency = 1, kSocialPoints = 7 };

// A coin-type part is held as cash, not in storage.
constexpr int32_t kCoinRewardType = 16;

inline BoardServices& services() { return BoardServices::instance(); }

inline int64_t playerLevel() {
    const UserInfoBase* user = player();
    return user ? user->level() : 0;
}

// The game data's expansion of the id, or nil.
inline Ref<Expansion> expansionWithId(int64_t expansionId) {
    Ref<Dictionary> expansions = context().expansions();
    return expansions ? expansions->objectForKey(decimalKey(expansionId)).as<Expansion>() : Ref<Expansion>();
}

inline int32_t intConstant(std::string_view name) { return appConstant(name).intValue(); }

inline void reward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity = 1) {
    BoardRewardServices::instance().addReward(type, value, cell, quantity);
}

// Whether the own board takes the cell as one of its own.
inline bool accepts(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    return cell && board && board->isValidCell(cell);
}

template <class Event>
Ref<Event> cellEvent(const CellBase& cell, int32_t time) {
    Ref<Event> event = make<Event>();
    event->time = time;
    event->x = cell.x();
    event->z = cell.z();
    event->itemId = cell.itemId();
    return event;
}

template <class Event>
void queue(const Ref<Event>& event) {
    context().addChangeEvent(*event);
}

inline void setFlag(CellBase& cell, int32_t flag, bool on) {
    cell.setFlags(on ? cell.flags() | flag : cell.flags() & ~flag);
}

inline void rankSpending() {
    services().increaseRankIfNeeded(kTotalCashSpent);
    services().increaseRankIfNeeded(kTotalFavorSpent);
}

}  // namespace board_detail

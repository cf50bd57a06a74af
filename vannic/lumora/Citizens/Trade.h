#pragma once
// A trade offer of the trading post: what a creature traded away yields ("reward": item
// ids to quantities under "itemIds", loot tables under "lootIds") after its maturity, and
// the favor price of finishing it early. Sent with the game data under "trades".

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define TRADE_FIELDS(F, G, S, A)              \
    F(int32_t, id, setId)                     \
    F(int32_t, maturity, setMaturity)         \
    F(int32_t, fertilizeCost, setFertilizeCost) \
    F(Ref<Dictionary>, reward, setReward)

class Trade : public ModelObject {
    DECLARE_SHELL_MODEL(Trade, ModelObject, TRADE_FIELDS)
public:
    Trade() = default;
    // The game context's trade under the decimal id; nil when there is none.
    static Ref<Trade> loadById(int64_t tradeId);
};

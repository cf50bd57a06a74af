// Arbitrary bytes as the JSON of a mining tunnel from the server's constants, played as a
// round: the prize hidden, squares dug until the moves run out, finds rolled against a loot
// table, and the hint, animation, repair and package look-ups the pages make. Nothing may
// crash, leak, divide by zero or allocate without bound.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/BoardModelClasses.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Mining/MiningGameState.h"
#include "vannic/framework/Mining/MiningGrid.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
// Items 1 to 3 (3 a construction part of limit 5), loot table 501 dropping item 1 or 2.
void makeGame() {
    registerBoardModelClasses();
    registerMiningResourceClass();
    Log::setSink([](std::string_view) {});
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    GameContextBase& context = GameContextBase::instance();
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        if (id == 3) {
            item->setCategory(22);
            item->setMaxAllowed(5);
        }
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
    Ref<Loot> loot = make<Loot>();
    loot->setId(501);
    loot->setInfo(Array::with({Value(Dictionary::with({{"itemId", 1}, {"quantity", 2}, {"frequency", 500}})),
                               Value(Dictionary::with({{"itemId", 3}, {"quantity", 9}, {"frequency", 500}}))}));
    context.setLoots(Dictionary::mutableWith({{"501", Value(loot)}}));
    ClassFactory::instance().setObject(make<LootManagerBase>(), "LootManagerProtocol");
    Ref<UserInfoBase> player = make<UserInfoBase>();
    player->setId(12);
    context.setUserInfo(player);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    Ref<MiningResource> tunnel = parsed.as<MiningResource>();
    if (!tunnel) return 0;
    const MiningGrid grid{makeRect(100, 120, 750, 500), tunnel->gridWidth(), tunnel->gridHeight()};
    (void)grid.indexFromPoint({180, 370});
    (void)tunnel->repairFullPrice(1);
    (void)tunnel->entryPackageAt(size % 4);
    if (!tunnel->isPlayable()) return 0;

    Ref<MiningGameState> round = make<MiningGameState>();
    const int32_t moves = std::min(tunnel->movesPerItem(), 64);
    round->setMovesLeft(moves);
    round->setMaxMoves(moves);
    const int32_t squares = tunnel->squareCount();
    for (int32_t dig = 0; dig < moves && round->startGame(*tunnel); ++dig) {
        const int32_t index = static_cast<int32_t>((static_cast<int64_t>(dig) * 7919) % squares);
        (void)prizeHint(grid.gamePointFromIndex(index), grid.gamePointFromIndex(round->prizeIndex()));
        (void)tunnel->animationForMovesLeft(round->movesLeft());
        (void)tunnel->proximityMessageForDistance(dig);
        (void)proratedRepairCost(tunnel->repairFullPrice(dig + 1), round->maxMoves(), round->movesLeft());
        (void)round->makeMove(index, *tunnel);
        (void)round->makeMove(round->prizeIndex(), *tunnel);
    }
    (void)round->prizeTotals();
    RunLoop::main().cancelAll();
    return 0;
}

// Arbitrary bytes as the JSON reward of a land expansion the player buys: its coins,
// experience, favor, the item it unlocks and the objects and foliage it places (lists of
// offsets and item ids, and a template expansion naming itself). Nothing may crash, leak or
// read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/BoardModelClasses.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/BoardObjects.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {
// Items 1 to 3 of 120, 240 and 1200000 server units; item 3 needs level 1000.
void makeGame() {
    registerBoardModelClasses();
    registerBoardObjectClasses();
    Log::setSink([](std::string_view) {});
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
    GameContextBase& context = GameContextBase::instance();
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    const int32_t sizes[] = {120, 240, 1200000};
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        item->setWidth(sizes[id - 1]);
        item->setHeight(sizes[id - 1]);
        item->setMinLevel(id == 3 ? 1000 : 0);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
    Ref<UserInfoBase> player = make<UserInfoBase>();
    player->setCash(1000);
    context.setUserInfo(player);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    GameContextBase& context = GameContextBase::instance();
    Ref<BoardBase> board = make<BoardBase>();
    board->setWidth(1200);
    board->setHeight(1200);
    context.setBoard(board);
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(5);
    expansion->setX(1200);
    expansion->setWidth(600);
    expansion->setHeight(600);
    expansion->setMaturity(60);
    expansion->setBoardVersion(1);
    expansion->setReward(
        JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>());
    context.setExpansions(Dictionary::mutableWith({{"5", Value(expansion)}}));
    BoardManagerBase::instance().addExpansion(5, false);
    InteractiveReward::instance().collectPendingRewards();
    // The refreshes the purchase scheduled would pile up over the runs.
    RunLoop::main().cancelAll();
    context.setBoard(nullptr);
    return 0;
}

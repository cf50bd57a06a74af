// Arbitrary bytes as the server's serialized cells and user expansions of a board: the
// first half of the input as cells, the whole as expansions. Then every pass over the
// cells the board makes when it is shown. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/PAL.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "tests/test_support/BoardModelClasses.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
// Items of every kind the masks look at, including a wall larger than the board.
void makeGame() {
    registerBoardModelClasses();
    Log::setSink([](std::string_view) {});
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    ConfigManager::instance().setC_USE_BLOCK_EXPANSION(true);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    const int32_t flags[] = {0x10, 0x20, 0x100000, 0x200000, 0};
    for (int32_t id = 1; id <= 5; ++id) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id);
        item->setWidth(id == 4 ? 1200000 : 120);
        item->setHeight(120);
        item->setFlags(flags[id - 1]);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    GameContextBase::instance().setItems(items);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Ref<BoardBase> board = make<BoardBase>();
    board->setWidth(1200);
    board->setHeight(1200);
    board->setSerializedCells(String(text.substr(0, size / 2)));
    board->setSerializedUserExpansions(String(text));
    board->updateRoadCells();
    board->itemCounts();
    board->boundingBox();
    board->happiness();
    for (const Ref<CellBase>& cell : board->cells()) {
        cell->canHarvest();
        cell->secondsToMaturity();
        cell->updateCraftQueue();
    }
    return 0;
}

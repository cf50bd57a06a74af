// Arbitrary bytes as the server's citizen lists of a creature board (placed, stored and
// enemy citizens, each in the secondary escaping) and as its cells: the citizens are tied
// to their cells and the habitats' income is asked. Nothing may crash, leak or read out
// of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"

namespace {
// A habitat (1), a creature (2) and a storage cave (3), with citizens in cells of their own.
void makeGame() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setUserCitizenEnabled(true);
    constants->setDefaultMaturityTime(60);
    constants->setNumberOfFeedingPerLevel(1);
    context.setAppConstants(constants);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    const int32_t categories[] = {4, 1, 3};
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(categories[id - 1]);
        item->setSubcategory(id == 3 ? 11 : 0);
        item->setIncome(100);
        item->setPopulation(4);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Ref<Board> board = make<Board>();
    board->setWidth(1200);
    board->setHeight(1200);
    board->setSerializedCells(String(text.substr(0, size / 2)));
    board->setSerializedCitizens(String(text));
    board->setSerializedStoredCitizens(String(text.substr(size / 2)));
    board->setSerializedEnemyCitizens(String(text.substr(size / 3)));
    GameContext::instance().setBoard(board);
    board->reconstructScene();
    board->nextAvailableCitizenId();
    board->specificRatingParameters();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    for (const Ref<CellBase>& cell : board->cells()) {
        auto* creatureCell = dynamic_cast<CreatureCell*>(cell.get());
        if (!creatureCell) continue;
        manager.incomeFromCell(creatureCell);
        manager.recordIncomeFromCell(creatureCell, 100);
        creatureCell->frameId();
    }
    manager.firstBreedingCaveCell();
    GameContext::instance().setBoard(nullptr);
    return 0;
}

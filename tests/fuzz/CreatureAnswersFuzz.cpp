// Arbitrary bytes as JSON from the game server: as the answer to a breeding request (the
// cave and the parents waiting in it, the refund of a refusal) and as the reward of a trade
// collected at the trading post. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Citizens/Trade.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/UserInfo.h"

namespace {
// A habitat (4001), a creature (2001), a breeding cave (3005) and a trading post (3020).
void makeGame() {
    setUpGameData();
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setUserCitizenEnabled(true);
    context.setAppConstants(constants);
    Ref<UserInfo> player = make<UserInfo>();
    player->setId(12345);
    context.setUserInfo(player);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    for (const auto& [id, category, subcategory] : {std::tuple{4001, 4, 0}, {2001, 1, 0}, {3005, 3, 5}, {3020, 3, 0}}) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(category);
        item->setSubcategory(subcategory);
        if (id == 3020) item->setInfo(Dictionary::with({{"isTradeShop", 1}}));
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
}

Ref<CreatureCell> placeCell(Board& board, int32_t cellId, int32_t x, int32_t itemId) {
    auto cell = cast<CreatureCell>(CellBase::cellWithId(cellId, x, 0, itemId, 0, 0, 1, 0, nullptr));
    board.addCell(cell);
    return cell;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    Ref<Dictionary> answer = JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>();
    GameContext& context = GameContext::instance();
    Ref<Board> board = make<Board>();
    board->setWidth(2400);
    board->setHeight(2400);
    context.setBoard(board);
    Ref<CreatureCell> habitat = placeCell(*board, 7, 0, 4001);
    Ref<CreatureCell> cave = placeCell(*board, 9, 480, 3005);
    Ref<CreatureCell> post = placeCell(*board, 11, 960, 3020);
    for (int32_t id : {3, 4}) {
        Ref<Citizen> citizen = make<Citizen>();
        citizen->setCitizenId(id);
        citizen->setItemId(2001);
        citizen->setHomeCellId(7);
        citizen->setCurrentCellId(9);
        board->addCitizen(citizen);
        habitat->addCitizen(id);
        cave->addCitizen(id);
    }
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    manager.receiveChildIdResponse(answer);

    Ref<Trade> trade = make<Trade>();
    trade->setId(5);
    trade->setReward(answer);
    context.setTrades(Dictionary::mutableWith({{"5", Value(trade)}}));
    post->setTradeId(5);
    post->setFlags(CellBase::kFertilized);
    manager.harvestTradeCell(post.get());
    context.setBoard(nullptr);
    context.setTrades(nullptr);
    return 0;
}

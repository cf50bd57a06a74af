// Arbitrary bytes as a page of a player's recorded history: each line a record text, offered
// as the playback manager offers it (parsed, at least two elements) to the whole handler
// chain on the playback context, whose board holds a habitat with two citizens, a second
// habitat, a storage cave and a roost. Change events, recorded calls, gifts, parts and
// sync-error reports all run. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Playback/PlayBackManager.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
void makeGame() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
    GameContext::instance();
    // The replay runs on the playback context, as it does from the settings page.
    RootGameContext::setGameContext(PlayBackManager::instance().gameContext()->context());
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setUserCitizenEnabled(true);
    constants->setDefaultMaturityTime(60);
    context.setAppConstants(constants);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    struct Kind {
        int32_t id, category, subcategory;
    };
    for (const Kind& kind : {Kind{4001, 4, 0}, Kind{2001, 1, 0}, Kind{3011, 3, 11}, Kind{3006, 3, 6}, Kind{3005, 3, 5}}) {
        Ref<Item> item = make<Item>();
        item->setId(kind.id);
        item->setCategory(kind.category);
        item->setSubcategory(kind.subcategory);
        item->setPopulation(4);
        items->setObject(Value(item), Value(std::to_string(kind.id)));
    }
    context.setItems(items);
}

void placeBoard() {
    Ref<Board> board = make<Board>();
    board->setWidth(2400);
    board->setHeight(2400);
    board->setSerializedCells("1#0,0,4001,0;2#480,0,4001,0;3#960,0,3011,0;4#1440,0,3006,0;5#1920,0,3005,0");
    board->setSerializedCitizens("[{'id':5,'itemId':2001,'currentCellId':1,'homeCellId':1},"
                                 "{'id':6,'itemId':2001,'currentCellId':1,'homeCellId':1}]");
    GameContext::instance().setBoard(board);
    board->reconstructScene();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    placeBoard();
    std::string_view rest(reinterpret_cast<const char*>(bytes), size);
    const std::vector<PlayBackHandler*>& chain = PlayBackManager::instance().playBackHandlers();
    for (int count = 0; !rest.empty() && count < 64; ++count) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        Ref<Array> record = JsonParser::JSONValue(line).as<Array>();
        if (!record || record->count() < 2) continue;
        for (PlayBackHandler* handler : chain)
            if (handler->playForward(*record)) break;
    }
    PlayBackManager::instance().tavrelApi()->setResponder(nullptr);
    GameContext::instance().setBoard(nullptr);
    return 0;
}

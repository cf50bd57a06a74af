// Arbitrary JSON as a creature's server dictionary and as its habitat's "paths" and a
// workshop's "customActions": the creature is placed on its habitat's walking line, walks and
// acts for a few frames, then plays the workshop's custom steps. Nothing may crash, leak,
// hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CitizenManager.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {
// A habitat (1), a creature (2) that walks and idles, and a workshop (3).
void makeGame() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setUserCitizenEnabled(true);
    constants->setNumberOfFeedingPerLevel(1);
    constants->setRandomAnimationPathChunkSize(0.5);
    constants->setMaximumAnimatingOnSamePath(2);
    constants->setMaximumXOverZPathAngle(3);
    constants->setMaximumZOverXPathAngle(3);
    context.setAppConstants(constants);
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    const int32_t categories[] = {4, 1, 3};
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(categories[id - 1]);
        item->setPopulation(4);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    items->objectForKey("2").as<Item>()->setAnimationTimings(JsonParser::parseWithString(
        R"({"stage1": {"a1": {"probabilityWeight": 1}, "a1a3": {}, "a3": {"pace": 0.5, "probabilityWeight": 2}}})"));
    context.setItems(items);
}

Ref<Dictionary> dictionaryIn(std::string_view text) {
    return JsonParser::parseWithString(std::string(text)).as<Dictionary>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    board_detail::seedRandom(static_cast<uint32_t>(size));
    // Three parts split at the first two newlines: the citizen, the habitat's info, the
    // workshop's info.
    const size_t first = text.find('\n');
    const size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
    const std::string_view citizenText = text.substr(0, first);
    const std::string_view habitatText = first == std::string_view::npos ? std::string_view() : text.substr(first + 1, second - first - 1);
    const std::string_view workshopText = second == std::string_view::npos ? std::string_view() : text.substr(second + 1);
    GameContext& context = GameContext::instance();
    context.items()->objectForKey("1").as<Item>()->setInfo(dictionaryIn(habitatText));
    context.items()->objectForKey("3").as<Item>()->setInfo(dictionaryIn(workshopText));

    Ref<Board> board = make<Board>();
    board->setWidth(1200);
    board->setHeight(1200);
    board->setSerializedCells("1#0,0,1,0,0;3#480,0,3,0,0");
    Ref<Citizen> citizen = Citizen::citizenWithDictionary(dictionaryIn(citizenText).get());
    citizen->setItemId(2);
    citizen->setCitizenId(1);
    citizen->setCurrentCellId(1);
    citizen->setHomeCellId(1);
    board->citizens()->setObject(Value(citizen), Value("1"));
    context.setBoard(board);
    board->reconstructScene();

    CitizenManager& manager = CitizenManager::instance();
    manager.initializeGraphicsPathsForCitizens();
    // A few frames of walking and the acts that follow.
    for (int frame = 1; frame <= 40; ++frame) {
        citizen->animationUpdated(static_cast<float>(frame) * 0.25f);
        if (frame % 8 == 0) citizen->animationStopped();
    }
    citizen->setCurrentCellId(3);
    manager.startCustomActs(*citizen, board->cellById(3).get());
    for (int step = 0; step < 8; ++step) citizen->animationStopped();
    context.setBoard(nullptr);
    return 0;
}

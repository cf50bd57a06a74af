// The local game server's reading of the change events a client sends and of the board it
// keeps: the input's first line as the board's cells, its second as its creatures, the rest
// as records (one a line, split at ","), each applied to the sample world's player and their
// run of its stage event. Coins, gems and food never go below nothing; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/devserver/PlayerEvents.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"

namespace {
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const Ref<Dictionary> world = [] {
        registerFoundationClasses();
        registerPALClasses();
        Log::setSink([](std::string_view) {});
        std::ifstream in(LUMORA_SOURCE_DIR "/apps/devserver/world/gameData.json");
        std::stringstream text;
        text << in.rdbuf();
        return JsonParser::JSONValue(text.str()).as<Dictionary>();
    }();
    if (!world) std::abort();
    const std::vector<std::string> lines = split(std::string(reinterpret_cast<const char*>(bytes), size), '\n');
    long long favor = 40;
    player_events::Player player{world->dictionaryForKey("userInfo")->mutableCopy(), world->dictionaryForKey("storedItems")->mutableCopy(),
                                 world->dictionaryForKey("board")->mutableCopy(), &favor, Dictionary::mutableDictionary()};
    if (!lines.empty()) player.board->setObject(Value(String(lines[0])), "serializedCells");
    if (lines.size() > 1) player.board->setObject(Value(String(lines[1])), "serializedCitizens");
    for (size_t i = 2; i < lines.size(); ++i) {
        std::string why;
        player_events::apply(*world, player, split(lines[i], ','), why);
        if (player.userInfo->longLongForKey("cash") < 0 || favor < 0 || player.userInfo->longLongForKey("food") < 0) std::abort();
    }
    return 0;
}

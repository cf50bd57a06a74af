#pragma once
// Scenes a hostile server could send, for the engine's test and its benchmark: each an
// optional prefab file, an entity file and the text of hostile.esl, the script their scripted
// components run (idle.esl, which does nothing, beside it), the frames to run and a line the
// engine tells about it once.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/test_support/Sanitized.h"

namespace hostile {

// The client's memory ceiling while a hostile scene runs.
constexpr uint64_t kClientMemoryCeiling = uint64_t{300} << 20;

// Under a sanitizer the resident size also holds its shadow memory and its quarantine of freed
// blocks (256 MB by default), so the ceiling is measured in the plain build only.
#ifdef SANITIZED_BUILD
constexpr bool kResidentSizeIsTheScenes = false;
#else
constexpr bool kResidentSizeIsTheScenes = true;
#endif

// The process's resident peak since the last reset (the kernel's high-water mark).
inline uint64_t residentPeak() {
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t kilobytes = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kilobytes) return kilobytes << 10;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}
inline void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline std::string repeated(const std::string& piece, size_t times, const char* separator = ",") {
    std::string out;
    out.reserve((piece.size() + 1) * times);
    for (size_t i = 0; i < times; ++i) {
        if (i) out += separator;
        out += piece;
    }
    return out;
}

// An entity named after its scripts, with that many scripted components running the file.
inline std::string scripted(const char* name, size_t components, const char* file) {
    const std::string component = std::string(R"({"type": "ESLuaComponent", "filePath": ")") + file + "\"}";
    return std::string(R"({"type": "ESEntity", "name": ")") + name + R"(", "components": [)" + repeated(component, components) + "]}";
}

struct HostileScene {
    const char* name;
    std::string prefabs;   // one prefab file, or empty
    std::string entities;  // one entity file
    std::string script;    // the text of hostile.esl, which the scene's scripted components run
    int frames;
    const char* told;  // a line the scene makes the engine tell
};

inline std::vector<HostileScene> hostileScenes() {
    const std::string maker = scripted("maker", 1, "hostile.esl");
    const std::string dictionaries = repeated("{}", 1'000'000);
    return {
        {"a prefab of 990 scripted components, made 50 times a frame", scripted("big", 990, "idle.esl"), maker,
         "function update() for i = 1, 50 do ESEngineInstantiatePrefab('big', 0, 0, 0, 0, 0, 0) end end", 10,
         "holds more than 1000 entities, components and interpreters"},
        {"a prefab of 300 scripted components, made 50 times a frame", scripted("big", 300, "idle.esl"), maker,
         "function update() for i = 1, 50 do ESEngineInstantiatePrefab('big', 0, 0, 0, 0, 0, 0) end end", 10,
         "the most scripts may fill it with"},
        {"300 scripted components whose starts keep 12 MB of strings each", "", scripted("hogs", 300, "hostile.esl"),
         "function start() keep = {} for i = 1, 3 do keep[i] = ('x'):rep(4096):rep(1024) end end", 5, "not enough memory"},
        {"load of a 2 MB chunk in a loop", "", maker,
         "local chunk = string.rep('x = 1 ', 350000) function update() for i = 1, 1e9 do load(chunk) end end", 5, "script stopped"},
        {"table.sort of 30,000 numbers five times a frame", "", maker,
         "local t = {} for i = 1, 30000 do t[i] = (i * 7919) % 30011 end "
         "function update() for k = 1, 5 do table.sort(t) table.sort(t, function(a, b) return a > b end) end end",
         5, "script stopped"},
        {"collectgarbage in a loop", "", maker,
         "local keep = {} for i = 1, 20000 do keep[i] = {i} end function update() while true do collectgarbage() end end", 5,
         "script stopped"},
        {"six-way concatenation of 1 MB strings in a loop", "", maker,
         "local s = ('x'):rep(1024):rep(1024) function update() while true do local u = s .. s .. s .. s .. s .. s end end", 5,
         "script stopped"},
        {"a million plain dictionaries in a transform's unused field", "",
         R"({"type": "ESEntity", "components": [{"type": "ESTransformComponent", "unused": [)" + dictionaries + "]}]}", "", 2,
         "JSON values: it loads nothing"},
        {"a prefab making itself when it starts", R"({"type": "ESEntity", "name": "self", "components": [{"type": "ESLuaComponent", "filePath": "hostile.esl"}]})",
         R"({"type": "ESEntity", "name": "first", "components": [{"type": "ESLuaComponent", "filePath": "hostile.esl"}]})",
         "function start() ESEntityInstantiatePrefab('self', 0, 0, 0, 0, 0, 0) ESEntityInstantiatePrefab('self', 0, 0, 0, 0, 0, 0) end", 5,
         "nested more than 8 deep"},
        {"a pattern search that backtracks every frame", "", maker,
         "function update() found = ('a'):rep(26):find(('a?'):rep(26) .. ('a'):rep(26)) end", 5, "script stopped"},
        {"50,000 scripted components", "", "[" + repeated(scripted("many", 5, "idle.esl"), 10000) + "]", "", 2,
         "holds more than 1000 entities, components and interpreters"},
        {"the program's classes by name", "", maker,
         "function update() local dialog = loc.toclass('ESEngine') if dialog then dialog:instance():destroyAllEntities() end end", 5,
         "loc.toclass(\"ESEngine\") refused"},
    };
}

}  // namespace hostile

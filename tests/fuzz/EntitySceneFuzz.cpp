// Arbitrary bytes as an entity scene file: the first byte picks the kind (systems, prefabs
// or entities), the rest is the file, read through the raw snappy buffer, UTF-8, JSON and
// the model parser; then two engine updates with a touch of each phase queued and a message
// to every root, then the scene is dropped again. Scripted components run the shipped
// script scene.esl, which makes the prefab "big" at every start and update and asks for a
// program class by name. Nothing may crash, hang or leak.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/test_support/ScriptedSceneFolder.h"
#include "vannic/framework/EntityComponent/ESEngine.h"

namespace {
constexpr const char* kSceneScript =
    "function start() ESEngineInstantiatePrefab('big', 0, 0, 0, 0, 0, 0) end\n"
    "function update() ESEntityInstantiatePrefab('big', 0, 0, 0, 0, 0, 0) local c = loc.toclass('ESEngine') end\n";

// A folder for the bundle, with the shipped script, and the scene file's path in it.
std::string scratchFile() {
    const std::string dir = scriptedSceneFolder("fuzz_entity_scene");
    if (FILE* f = std::fopen((dir + "/scene.esl").c_str(), "wb")) {
        std::fputs(kSceneScript, f);
        std::fclose(f);
    }
    return dir + "/scene";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = scratchFile();
    if (size == 0) return 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    ESEngine& engine = ESEngine::instance();
    const String file(path);
    switch (data[0] % 3) {
        case 0: engine.loadSystemDataFromJSONFile(file); break;
        case 1:
            engine.addFromJSONFile(file, true);
            for (const auto& prefab : *engine.prefabs()) engine.instantiatePrefabWithName(prefab.key.string());
            break;
        default: engine.addFromJSONFile(file, false); break;
    }
    for (int64_t phase = 0; phase <= 4; ++phase) ESTouchHandler::instance().queueTouch(make<ESTouch>(1, 2, phase));
    Ref<ESOutMsgDef> message = make<ESOutMsgDef>(String("pressed"));
    engine.sendMessage(*message);
    engine.update();
    engine.update();
    engine.destroyAllEntities();
    engine.destroyAllPrefabs();
    engine.update();
    return 0;
}

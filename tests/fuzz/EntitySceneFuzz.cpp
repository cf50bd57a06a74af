// Arbitrary bytes as an entity scene file: the first byte picks the kind (systems, prefabs
// or entities), the rest is the file, read through the raw snappy buffer, UTF-8, JSON and
// the model parser; then one engine update with a touch of each phase queued and a message
// to every root, then the scene is dropped again. Nothing may crash, hang or leak.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/EntityComponent.h"

namespace {
std::string scratchFile() {
    char path[] = "/tmp/fuzz_entity_scene_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        registerFoundationClasses();
        registerPALClasses();
        registerEntityComponentClasses();
        Log::setSink([](std::string_view) {});
        return scratchFile();
    }();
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
    engine.destroyAllEntities();
    engine.destroyAllPrefabs();
    engine.update();
    return 0;
}

// Arbitrary text as the script of a scripted component on an entity with a transform:
// loaded in the sandbox, every hook called once, a message and an engine frame, then the
// entity dropped. The same text is the shipped script of the prefab "p", so a script making
// "p" makes itself. Nothing may crash, hang past the limits or leak.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/test_support/ScriptedSceneFolder.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"
#include "vannic/framework/Lua/ESLuaComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string shipped = [] {
        const std::string dir = scriptedSceneFolder("fuzz_lua_script");
        ESEngine::instance().addFromJSON(
            R"({"type": "ESEntity", "name": "p", "components": [{"type": "ESTransformComponent"}, {"type": "ESLuaComponent", "filePath": "fuzz.esl"}]})",
            true);
        return dir + "/fuzz.esl";
    }();
    if (FILE* f = std::fopen(shipped.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    ESEngine& engine = ESEngine::instance();
    Ref<ESEntity> entity = make<ESEntity>();
    entity->setName("fuzz");
    entity->addComponent(make<ESTransformComponent>());
    Ref<ESLuaComponent> script = make<ESLuaComponent>();
    entity->addComponent(script);
    engine.addEntity(entity);
    script->loadScriptText(std::string_view(reinterpret_cast<const char*>(data), size), "=fuzz");
    script->start();
    script->updateWithTimeElapsed(0.016);
    script->fixedUpdateWithTimeElapsed(0.016);
    script->finalUpdate();
    script->onTouchDown(1, 2);
    script->onTouchDragged(3, 4);
    script->onTouchUp(5, 6);
    script->consumesTouches();
    script->callMethod("getFunctionNames", {});
    Ref<ESOutMsgDef> message = make<ESOutMsgDef>(String("pressed"));
    message->setExtraInfo(Dictionary::with({{Value("n"), Value(1)}}));
    entity->sendMessage(*message);
    engine.update();
    engine.destroyAllEntities();
    engine.update();
    return 0;
}

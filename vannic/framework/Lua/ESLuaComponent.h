#pragma once
// A component whose behaviour is a Lua script in a sandboxed state of its own. The script
// loads when the component starts; from then on each hook of the component calls the
// script's global function of the same name, if it defines one. Script errors never stop
// the engine: a script that fails to load leaves the component inert, a failing hook ends
// that call only. Keys of the scene-file object that the component does not declare are
// kept in `properties`, readable and writable by the script through `self`.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/EntityComponent/ESSystem.h"
#include "vannic/framework/Lua/LuaSandbox.h"

#define ES_LUA_COMPONENT_FIELDS(F) F(String, filePath, setFilePath)

class ESLuaComponent : public ESComponent {
    DECLARE_MODEL(ESLuaComponent, ESComponent, ES_LUA_COMPONENT_FIELDS)
public:
    ESLuaComponent();
    ~ESLuaComponent() override;

    ESSystem& system() const override;

    LuaSandbox& sandbox() { return *sandbox_; }
    lua_State* luaState() const { return sandbox_->state(); }
    bool isLoaded() const { return isLoaded_; }
    const Ref<Dictionary>& properties() const { return properties_; }
    // The entity the script's entity functions act on: the parent when the script loaded.
    Ref<ESEntity> boundEntity() const { return boundEntity_.lock(); }

    // The script file from the verified cache or the application bundle.
    void loadScript();
    // The script from text (debug tools and tests); the same steps as loadScript.
    bool loadScriptText(std::string_view code, const char* chunkName);
    // The global function's one result as an object; the error text when it fails; none
    // when there is no such function.
    Value callMethod(const String& name, const std::vector<Value>& args);
    void sendMessage(const String& name) { sendMessageWithInfo(name, nullptr); }
    void sendMessageWithInfo(const String& name, const Ref<Dictionary>& info);
    Ref<ESOutMsgDef> constructMessage() const { return make<ESOutMsgDef>(); }
    // Told after a script call failed; the error is already logged.
    void checkErrors() {}

    Value valueForUndefinedKey(const String& key) const;
    bool setValueForUndefinedKey(const Value& value, const String& key);

    // ---- hooks ----
    void start() override;
    void updateWithTimeElapsed(double seconds) override;
    void fixedUpdateWithTimeElapsed(double step) override;
    void finalUpdate() override;
    void onMessage(ESMessage& message) override;
    void onDestroy() override;
    void onTouchDown(int32_t x, int32_t y) override;
    void onTouchUp(int32_t x, int32_t y) override;
    void onTouchDragged(int32_t x, int32_t y) override;
    void onActivate() override;
    void onDeactivate() override;
    bool consumesTouches() const override;

private:
    // Pushes the named global function; false (nothing pushed) when it is none.
    bool pushHook(const char* name) const;
    // Runs the pushed function; its results are dropped, so the stack is as before.
    void runHook(int nargs) const;
    void hookWithNumber(const char* name, double value);
    void hookWithPoint(const char* name, int32_t x, int32_t y);
    void hook(const char* name);
    // A failed load or call told once per script and cause.
    void reportFailure(const char* what, const std::string& error) const;

    std::unique_ptr<LuaSandbox> sandbox_;
    ESObjectCount interpreter_;
    Ref<Dictionary> properties_ = Dictionary::mutableDictionary();
    WeakRef<ESEntity> boundEntity_;
    bool isLoaded_ = false;
    // Started in a frame whose script work was spent: starts in the next frame with room.
    bool startWaits_ = false;
};

class ESLuaSystem : public ESSystem {
    DECLARE_CLASS(ESLuaSystem, ESSystem)
    DECLARE_SINGLETON(ESLuaSystem)
public:
    // Made during the engine's frame (by the first scripted component of a scene loading in
    // it), it opens that frame's allowance, which the frame's end closes.
    ESLuaSystem();
    ESSystem& classInstance() const override { return ESLuaSystem::instance(); }

    // The frame's scripts share one allowance of work.
    void frameBegan() override;
    void frameEnded() override;
    // The bridge, the engine functions, the entity functions bound to the component.
    static void registerMethods(ESLuaComponent& component);
    // The memory all scripted components' interpreters share, whatever their number.
    static constexpr size_t kScriptMemory = size_t{64} << 20;
    static LuaSandbox::Pool& scriptMemory();
    // Logs the line about a script once per script name and line: a script that fails the
    // same way every frame, or a thousand copies of it, say so once.
    void report(const std::string& script, const std::string& line);
    // About the script running in L.
    static void report(lua_State* L, const std::string& line);

private:
    std::set<std::string> told_;
};

#include "vannic/framework/Lua/Lua.h"

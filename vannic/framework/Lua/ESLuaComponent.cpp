#include "vannic/framework/Lua/ESLuaComponent.h"

#include <string>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/Lua/LuaBridge.h"

BEGIN_METHODS(ESLuaComponent)
METHOD("sendMessage:", &ESLuaComponent::sendMessage)
METHOD("sendMessage:withInfo:", &ESLuaComponent::sendMessageWithInfo)
METHOD("constructMessage", &ESLuaComponent::constructMessage)
METHOD("isLoaded", &ESLuaComponent::isLoaded)
END_METHODS
DEFINE_CLASS(ESLuaSystem)

namespace {
// Script files are small; anything larger is no script of ours.
constexpr size_t kMaxScriptLength = size_t{1} << 20;
}  // namespace

LuaSandbox::Pool& ESLuaSystem::scriptMemory() {
    static LuaSandbox::Pool pool{kScriptMemory};
    return pool;
}

namespace {
// Distinct lines told; past this many a hostile scene could fill memory with them.
constexpr size_t kMaxReported = 4096;
}  // namespace

void ESLuaSystem::report(const std::string& script, const std::string& line) {
    if (told_.size() >= kMaxReported || !told_.insert(script + '\n' + line).second) return;
    LOG_DIAG("ESLuaComponent: %s: %s", script.empty() ? "a script" : script.c_str(), line.c_str());
}

void ESLuaSystem::report(lua_State* L, const std::string& line) {
    const LuaSandbox* box = LuaSandbox::of(L);
    instance().report(box ? box->name() : std::string(), line);
}

ESLuaComponent::ESLuaComponent() : sandbox_(std::make_unique<LuaSandbox>(LuaSandbox::Limits{.pool = &ESLuaSystem::scriptMemory()})) {}

ESLuaComponent::~ESLuaComponent() = default;


ESSystem& ESLuaComponent::system() const { return ESLuaSystem::instance(); }

ESLuaSystem::ESLuaSystem() {
    if (ESEngine::instance().inFrame()) frameBegan();
}

void ESLuaSystem::frameBegan() { LuaSandbox::beginFrame(); }
void ESLuaSystem::frameEnded() { LuaSandbox::endFrame(); }

void ESLuaComponent::loadScript() {
    if (filePath_.isEmpty() || isLoaded_) return;
    const String path = ESEngine::filePathFromFileUrl(filePath_);
    Ref<Data> data = path.isEmpty() ? nullptr : Files::readFile(path.view(), kMaxScriptLength);
    if (!data) {
        ESLuaSystem::instance().report(filePath_.str(), "no local copy of the script");
        return;
    }
    const std::string chunkName = "@" + filePath_.str();
    loadScriptText(data->view(), chunkName.c_str());
}

bool ESLuaComponent::loadScriptText(std::string_view code, const char* chunkName) {
    sandbox_->setName(chunkName);
    if (isLoaded_) return false;
    if (!luaState()) {
        ESLuaSystem::instance().report(chunkName, "no interpreter: the scene's scripts hold all of their " + std::to_string(ESLuaSystem::kScriptMemory >> 20) + " MB");
        return false;
    }
    std::string error;
    if (!sandbox_->loadText(code, chunkName, &error) || !sandbox_->call(0, 0, &error)) {
        reportFailure("did not load: ", error);
        return false;
    }
    boundEntity_ = WeakRef<ESEntity>(parent().get());
    ESLuaSystem::registerMethods(*this);
    LuaBridge::pushObject(luaState(), this, LuaBridge::kObjectMetatable);
    lua_setglobal(luaState(), "self");
    isLoaded_ = true;
    return true;
}

// An empty error: the call did not begin, the frame's script work being spent.
void ESLuaComponent::reportFailure(const char* what, const std::string& error) const {
    // A stop is one cause wherever in the script it struck.
    const size_t stop = error.find("script stopped: ");
    const std::string line = error.empty()                ? "waits for the next frame: the frame's script work is spent"
                             : stop != std::string::npos ? what + error.substr(stop)
                                                         : what + error;
    ESLuaSystem::instance().report(sandbox_->name(), line);
}

bool ESLuaComponent::pushHook(const char* name) const {
    lua_State* L = luaState();
    if (!isLoaded_ || !L || !lua_checkstack(L, 8)) return false;
    lua_getglobal(L, name);
    if (lua_type(L, -1) == LUA_TFUNCTION) return true;
    lua_pop(L, 1);
    return false;
}

void ESLuaComponent::runHook(int nargs) const {
    lua_State* L = luaState();
    const int base = lua_gettop(L) - nargs - 1;
    std::string error;
    if (!sandbox_->call(nargs, 0, &error)) {
        reportFailure("", error);
        const_cast<ESLuaComponent*>(this)->checkErrors();
    }
    lua_settop(L, base);
}

void ESLuaComponent::hook(const char* name) {
    if (pushHook(name)) runHook(0);
}

void ESLuaComponent::hookWithNumber(const char* name, double value) {
    if (!pushHook(name)) return;
    lua_pushnumber(luaState(), value);
    runHook(1);
}

void ESLuaComponent::hookWithPoint(const char* name, int32_t x, int32_t y) {
    if (!pushHook(name)) return;
    lua_pushinteger(luaState(), x);
    lua_pushinteger(luaState(), y);
    runHook(2);
}

void ESLuaComponent::start() {
    startWaits_ = LuaSandbox::frameSpent();
    if (startWaits_) {
        reportFailure("", "");
        return;
    }
    loadScript();
    // Loading may have spent the frame: the start hook then waits too.
    startWaits_ = LuaSandbox::frameSpent();
    if (!startWaits_) hook("start");
}

void ESLuaComponent::updateWithTimeElapsed(double seconds) {
    if (!startWaits_) hookWithNumber("update", seconds);
    else if (!LuaSandbox::frameSpent()) start();
}
void ESLuaComponent::fixedUpdateWithTimeElapsed(double step) { hookWithNumber("fixedUpdate", step); }
void ESLuaComponent::finalUpdate() { hook("finalUpdate"); }
void ESLuaComponent::onDestroy() {
    hook("onDestroy");
    // What the script's last call was given may hold this component (a dictionary it put
    // `self` in), and no later call comes to let it go.
    sandbox_->releaseHeld();
}
void ESLuaComponent::onTouchDown(int32_t x, int32_t y) { hookWithPoint("onTouchDown", x, y); }
void ESLuaComponent::onTouchUp(int32_t x, int32_t y) { hookWithPoint("onTouchUp", x, y); }
void ESLuaComponent::onTouchDragged(int32_t x, int32_t y) { hookWithPoint("onTouchDragged", x, y); }
void ESLuaComponent::onActivate() { hook("onActivate"); }
void ESLuaComponent::onDeactivate() { hook("onDeactivate"); }

void ESLuaComponent::onMessage(ESMessage& message) {
    if (!pushHook("onMessage")) return;
    LuaBridge::pushObject(luaState(), &message, LuaBridge::kObjectMetatable);
    runHook(1);
}

bool ESLuaComponent::consumesTouches() const {
    if (!pushHook("consumesTouches")) return false;
    lua_State* L = luaState();
    const int base = lua_gettop(L) - 1;
    bool consumes = false;
    if (sandbox_->call(0, 1, nullptr)) consumes = lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1);
    lua_settop(L, base);
    return consumes;
}

Value ESLuaComponent::callMethod(const String& name, const std::vector<Value>& args) {
    if (!pushHook(name.c_str())) return Value();
    lua_State* L = luaState();
    const int base = lua_gettop(L) - 1;
    int pushed = 0;
    for (const Value& arg : args) {
        if (arg.isNil()) break;
        LuaBridge::push(L, arg);
        ++pushed;
    }
    std::string error;
    Value result;
    if (sandbox_->call(pushed, 1, &error)) {
        result = LuaBridge::toValue(L, -1);
    } else {
        checkErrors();
        result = Value(String(error));
    }
    lua_settop(L, base);
    return result;
}

void ESLuaComponent::sendMessageWithInfo(const String& name, const Ref<Dictionary>& info) {
    Ref<ESOutMsgDef> message = make<ESOutMsgDef>(name, this);
    message->setExtraInfo(info);
    if (Ref<ESEntity> entity = parent()) entity->sendMessage(*message);
}

Value ESLuaComponent::valueForUndefinedKey(const String& key) const { return properties_->objectForKey(Value(key)); }

bool ESLuaComponent::setValueForUndefinedKey(const Value& value, const String& key) {
    if (key.isEmpty()) return false;
    if (value) properties_->setObject(value, Value(key));
    else properties_->removeObjectForKey(Value(key));
    return true;
}

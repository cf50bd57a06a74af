#include <algorithm>
#include <string>
#include <vector>

#include "base/PAL/UndefinedKeys.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LocSelectorMapper.h"
#include "vannic/framework/Lua/LuaBridge.h"
#include "vannic/framework/Shell/RootGameContext.h"

// The global functions of a script: the engine's, and those of the entity the script
// belongs to. Each checks its argument count first and does nothing when it does not fit.

namespace {

constexpr int kMaxTableDepth = 32;
// Prefabs made by scripts while a script of a prefab made by a script starts, and so on: a
// few levels make a scene, more are a prefab making itself.
constexpr int kMaxPrefabDepth = 8;
int prefabDepth = 0;  // scripts run on the main thread only
// Each object a prefab builds costs the running script as much time as this many
// instructions: a run makes a few hundred at most, however few instructions each start takes.
constexpr uint64_t kCostPerObject = 2500;

// Text, or a number as its text; nil otherwise.
String textArg(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return String();
    lua_pushvalue(L, index);  // a copy: converting a number in place would change the argument
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    String out(std::string_view(text, length));
    lua_pop(L, 1);
    return out;
}

double numberArg(lua_State* L, int index) { return lua_isnumber(L, index) ? lua_tonumber(L, index) : 0; }

ESLuaComponent* componentOf(lua_State* L) { return static_cast<ESLuaComponent*>(lua_touserdata(L, lua_upvalueindex(1))); }

Ref<ESEntity> boundEntity(lua_State* L) {
    ESLuaComponent* component = componentOf(L);
    return component ? component->boundEntity() : Ref<ESEntity>();
}

// A message from the script's arguments first..last: the last is the name, or a table of
// extra information after the name.
Ref<ESOutMsgDef> messageFromArgs(lua_State* L, int first, int last) {
    Ref<ESOutMsgDef> message = make<ESOutMsgDef>();
    if (lua_isstring(L, last)) {
        message->setMsgString(textArg(L, last));
    } else if (lua_type(L, last) == LUA_TTABLE) {
        if (last > first) message->setMsgString(textArg(L, last - 1));
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        lua_pushnil(L);
        while (lua_next(L, last) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const String key = LuaBridge::toText(L, -2);
                switch (lua_type(L, -1)) {
                case LUA_TBOOLEAN: info->setObject(Value(lua_toboolean(L, -1) != 0), Value(key)); break;
                case LUA_TNUMBER: info->setObject(Value(static_cast<double>(lua_tonumber(L, -1))), Value(key)); break;
                case LUA_TSTRING: info->setObject(Value(LuaBridge::toText(L, -1)), Value(key)); break;
                default: break;
                }
            }
            lua_pop(L, 1);
        }
        if (info->count() > 0) message->setExtraInfo(info);
    }
    return message;
}

// The objects the named prefab would build; within the bridge's guard, so its strings are gone
// before a charge may raise.
size_t prefabObjects(lua_State* L) {
    size_t objects = 0;
    LuaBridge::guarded(L, [&] {
        objects = ESEngine::instance().prefabObjectCount(textArg(L, 1));
        return 0;
    });
    return objects;
}

// Nothing with a destructor may live outside the guarded body: a Lua error jumps over it.
int instantiatePrefab(lua_State* L, bool asChild) {
    const int n = lua_gettop(L);
    if (n != 7 && n != 8) return 0;
    const size_t objects = prefabObjects(L);
    // Live objects past which none is made: entities, components and interpreters, made by
    // files or scripts. A prefab that would pass it is not charged, only refused.
    const bool room = ESObjectCount::live() + objects <= ESEngine::kMaxLiveObjects;
    if (room) LuaSandbox::spend(L, kCostPerObject * std::max<size_t>(objects, 1));
    return LuaBridge::guarded(L, [&] {
        const String name = textArg(L, 1);
        Ref<ESEntity> parent = asChild ? boundEntity(L) : Ref<ESEntity>();
        if (name.isEmpty() || (asChild && !parent) || objects == 0) return 0;
        if (!room) {
            ESLuaSystem::report(L, format("the prefab %@ is not made: the scene holds %zu entities, components and interpreters, the most scripts may fill it with",
                                         name, ESEngine::kMaxLiveObjects).str());
            return 0;
        }
        if (prefabDepth >= kMaxPrefabDepth) {
            ESLuaSystem::report(L, format("the prefab %@ is not made: scripts making prefabs nested more than %d deep", name, kMaxPrefabDepth).str());
            return 0;
        }
        struct Nesting {
            Nesting() { ++prefabDepth; }
            ~Nesting() { --prefabDepth; }
        } nesting;
        Ref<ESEntity> entity = parent ? parent->instantiatePrefabWithName(name) : ESEngine::instance().instantiatePrefabWithName(name);
        if (!entity) return 0;
        if (n == 8) entity->setName(textArg(L, 8));
        if (auto* t = dynamic_cast<ESTransformComponent*>(entity->firstComponentWithType(ESTransformComponent::staticClassInfo()).get())) {
            t->setXPos(static_cast<float>(numberArg(L, 2)));
            t->setYPos(static_cast<float>(numberArg(L, 3)));
            t->setZPos(static_cast<float>(numberArg(L, 4)));
            t->setXRotation(static_cast<float>(numberArg(L, 5)));
            t->setYRotation(static_cast<float>(numberArg(L, 6)));
            t->setZRotation(static_cast<float>(numberArg(L, 7)));
        }
        return 0;
    });
}

int engineInstantiatePrefab(lua_State* L) { return instantiatePrefab(L, false); }

int engineDestroyAllEntities(lua_State* L) {
    const int n = lua_gettop(L);
    if (n > 1) return 0;
    return LuaBridge::guarded(L, [&] {
        const String name = n == 1 ? textArg(L, 1) : String();
        if (n == 0) ESEngine::instance().destroyAllEntities();
        else if (!name.isNil()) ESEngine::instance().destroyAllEntitiesWithName(name);
        return 0;
    });
}

int engineEnableEntity(lua_State* L) {
    if (lua_gettop(L) != 2) return 0;
    const bool flag = lua_toboolean(L, 2) != 0;
    return LuaBridge::guarded(L, [&] {
        const String name = textArg(L, 1);
        for (const Ref<ESEntity>& e : ESEngine::instance().entitiesWithName(name)) e->setEnabled(flag);
        return 0;
    });
}

int engineSendMessageToEntities(lua_State* L) {
    const int n = lua_gettop(L);
    if (n != 2 && n != 3) return 0;
    return LuaBridge::guarded(L, [&] {
        const String name = textArg(L, 1);
        Ref<ESOutMsgDef> message = messageFromArgs(L, 2, n);
        for (const Ref<ESEntity>& e : ESEngine::instance().entitiesWithName(name)) e->sendMessage(*message);
        return 0;
    });
}

void pushContextValue(lua_State* L, const Value& value, int depth);

void pushContainer(lua_State* L, const Value& value, int depth) {
    LuaSandbox* box = LuaSandbox::of(L);
    lua_newtable(L);
    if (depth >= kMaxTableDepth || !lua_checkstack(L, 4)) return;
    if (const Dictionary* d = value.ptr<Dictionary>()) {
        for (const auto& entry : *d) {
            if (box && box->nearCeiling()) return;
            const String key = entry.key.isString() ? entry.key.string() : (entry.key.isObject() ? entry.key.object()->description() : String(std::to_string(entry.key.doubleValue())));
            lua_pushlstring(L, key.c_str(), key.size());
            pushContextValue(L, entry.value, depth + 1);
            lua_rawset(L, -3);
        }
    } else if (const Array* a = value.ptr<Array>()) {
        lua_Integer i = 0;
        for (const Value& element : *a) {
            if (box && box->nearCeiling()) return;
            lua_pushinteger(L, i++);
            pushContextValue(L, element, depth + 1);
            lua_rawset(L, -3);
        }
    }
}

void pushContextValue(lua_State* L, const Value& value, int depth) {
    if (value.isNumber()) {
        lua_pushnumber(L, value.doubleValue());
    } else if (value.isString()) {
        lua_pushlstring(L, value.stringPtr()->c_str(), value.stringPtr()->size());
    } else if (value.ptr<Dictionary>() || value.ptr<Array>()) {
        pushContainer(L, value, depth);
    } else if (value.isObject()) {
        const String text = value.object()->description();
        lua_pushlstring(L, text.c_str(), text.size());
    } else {
        lua_pushnil(L);
    }
}

// Walks the names from the game context; the object holding the last one, or null.
Object* walkPath(std::string_view path, std::string_view& last) {
    Object* current = ContentContext::root();
    if (!current) return nullptr;
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            last = path.substr(start);
            return current->classInfo().fieldNamed(last) ? current : nullptr;
        }
        const FieldInfo* field = current->classInfo().fieldNamed(path.substr(start, dot - start));
        if (!field) return nullptr;
        const Value next = field->get(*current);
        if (!next.isObject()) return nullptr;
        current = next.object();  // held by the object before it for the rest of the walk
        start = dot + 1;
    }
}

int gameContextGetValue(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    return LuaBridge::guarded(L, [&] {
        const String path = textArg(L, 1);
        std::string_view name;
        Object* holder = path.isEmpty() ? nullptr : walkPath(path.view(), name);
        if (!holder) return 0;
        const FieldInfo* field = holder->classInfo().fieldNamed(name);
        const Value value = field->get(*holder);
        if (field->kind & (FieldKind::Double | FieldKind::Float | FieldKind::Int32)) lua_pushnumber(L, value.doubleValue());
        else if (field->kind & (FieldKind::Dictionary | FieldKind::Array)) pushContainer(L, value, 0);  // mutable ones too
        else if (field->kind & FieldKind::String) pushContextValue(L, value, 0);
        else lua_pushnumber(L, 0);
        return 1;
    });
}

int gameContextSetValue(lua_State* L) {
    if (lua_gettop(L) != 2) return 0;
    return LuaBridge::guarded(L, [&] {
        const String path = textArg(L, 1);
        const size_t dot = path.view().rfind('.');
        if (dot == std::string_view::npos) return 0;
        std::string_view name;
        Object* holder = walkPath(path.view(), name);
        if (!holder) return 0;
        const FieldInfo* field = holder->classInfo().fieldNamed(name);
        Value value;
        if (field->kind & FieldKind::Double) value = Value(numberArg(L, 2));
        else if (field->kind & FieldKind::Float) value = Value(static_cast<float>(numberArg(L, 2)));
        else if (field->kind & FieldKind::Int32) value = Value(static_cast<int32_t>(numberArg(L, 2)));
        else if (field->kind & FieldKind::String) value = Value(textArg(L, 2));
        else return 0;
        // Downloaded scripts write the player's context: every write leaves a trace.
        LOG_DIAG("script: game context %s set", path.c_str());
        field->set(*holder, value);
        return 0;
    });
}

// An operation by its exact program name on the target, arguments from `first` on.
int invokeByName(lua_State* L, Object* target, const String& selector, int first) {
    if (!target || selector.isEmpty()) return 0;
    const ScriptOperation op = LocSelectorMapper::exactOperation(target->classInfo(), selector.view());
    if (!op) return 0;
    const int n = lua_gettop(L);
    std::vector<Value> args;
    for (size_t i = 0; i < op.argumentCount(); ++i) {
        const int index = first + static_cast<int>(i);
        const std::string code = op.argumentEncoding(i);
        const bool number = index <= n && lua_type(L, index) == LUA_TNUMBER;
        const char c = code.empty() ? 'v' : code[0];
        if ((c == 'd' || c == 'f') && number) args.push_back(Value(static_cast<double>(lua_tonumber(L, index))));
        else if ((c == 'i' || c == 's' || c == 'I' || c == 'S') && number) args.push_back(Value(static_cast<int32_t>(lua_tonumber(L, index))));
        else if (c == '@' && index <= n && lua_isstring(L, index)) args.push_back(Value(textArg(L, index)));
        else args.push_back(Value());  // booleans and other kinds are not converted
    }
    const Value result = op.invoke(target, args);
    const std::string code = op.returnEncoding();
    const char c = code.empty() ? 'v' : code[0];
    if (c == 'd' || c == 'f' || c == 'i' || c == 's' || c == 'I' || c == 'S') {
        lua_pushnumber(L, result.doubleValue());
        return 1;
    }
    if (c == '@') {
        if (result.isString()) lua_pushlstring(L, result.stringPtr()->c_str(), result.stringPtr()->size());
        else if (result.isObject()) pushContextValue(L, Value(result.object()->description()), 0);
        else lua_pushnil(L);
        return 1;
    }
    return 0;
}

int entityInvokeMethod(lua_State* L) {
    if (lua_gettop(L) < 1) return 0;
    return LuaBridge::guarded(L, [&] {
        Ref<ESEntity> entity = boundEntity(L);
        return invokeByName(L, entity.get(), textArg(L, 1), 3);
    });
}

int entityInvokeComponentMethod(lua_State* L) {
    if (lua_gettop(L) < 2) return 0;
    return LuaBridge::guarded(L, [&] {
        Ref<ESEntity> entity = boundEntity(L);
        const String className = textArg(L, 1);
        if (!entity || className.isEmpty() || !ClassRegistry::hasClassNamed(className.view())) return 0;
        std::vector<Ref<ESComponent>> found = entity->componentsWithType(*ClassRegistry::classNamed(className.view()));
        return found.empty() ? 0 : invokeByName(L, found.front().get(), textArg(L, 2), 3);
    });
}

int entitySendMessage(lua_State* L) {
    const int n = lua_gettop(L);
    if (n != 1 && n != 2) return 0;
    return LuaBridge::guarded(L, [&] {
        Ref<ESEntity> entity = boundEntity(L);
        Ref<ESOutMsgDef> message = messageFromArgs(L, 1, n);
        if (entity) entity->sendMessage(*message);
        return 0;
    });
}

int entityEnable(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    const bool flag = lua_toboolean(L, 1) != 0;
    return LuaBridge::guarded(L, [&] {
        if (Ref<ESEntity> entity = boundEntity(L)) entity->setEnabled(flag);
        return 0;
    });
}

int entityDestroy(lua_State* L) {
    if (lua_gettop(L) != 0) return 0;
    return LuaBridge::guarded(L, [&] {
        if (Ref<ESEntity> entity = boundEntity(L)) entity->destroy();
        return 0;
    });
}

int entityInstantiatePrefab(lua_State* L) { return instantiatePrefab(L, true); }

}  // namespace

void ESLuaSystem::registerMethods(ESLuaComponent& component) {
    lua_State* L = component.luaState();
    LuaBridge::open(L);
    static const luaL_Reg engineFunctions[] = {
        {"ESEngineInstantiatePrefab", engineInstantiatePrefab}, {"ESEngineDestroyAllEntities", engineDestroyAllEntities},
        {"ESEngineEnableEntity", engineEnableEntity},           {"ESEngineSendMessageToEntities", engineSendMessageToEntities},
        {"GameContextGetValue", gameContextGetValue},           {"GameContextSetValue", gameContextSetValue},
    };
    for (const luaL_Reg& f : engineFunctions) {
        lua_pushcfunction(L, f.func);
        lua_setglobal(L, f.name);
    }
    // Bound to the component, which outlives its state; the entity is looked up weakly.
    static const luaL_Reg entityFunctions[] = {
        {"ESEntityInvokeMethod", entityInvokeMethod}, {"ESEntityInvokeComponentMethod", entityInvokeComponentMethod},
        {"ESEntitySendMessage", entitySendMessage},   {"ESEntityEnable", entityEnable},
        {"ESEntityDestroy", entityDestroy},           {"ESEntityInstantiatePrefab", entityInstantiatePrefab},
    };
    for (const luaL_Reg& f : entityFunctions) {
        lua_pushlightuserdata(L, &component);
        lua_pushcclosure(L, f.func, 1);
        lua_setglobal(L, f.name);
    }
}

void registerLuaClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<ESLuaComponent>();
    models.registerClass<ESLuaSystem>();
    ESEngine::setObjectsPerInstance(ESLuaComponent::staticClassInfo(), 2);  // with its interpreter
    // Scene-file keys the component does not declare are kept for its script.
    UndefinedKeys::registerSetter(ESLuaComponent::staticClassInfo(), [](Object& target, const Value& value, const String& key) {
        if (auto* component = dynamic_cast<ESLuaComponent*>(&target)) component->setValueForUndefinedKey(value, key);
    });
}

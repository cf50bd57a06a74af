#include "vannic/framework/Lua/LuaBridge.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Lua/LocSelectorMapper.h"
#include "vannic/framework/Lua/LuaSandbox.h"

namespace LuaBridge {
namespace {

constexpr uint32_t kMagic = 0x10c0b1ec;
// Tables nested deeper than this (or referring to themselves) are cut there.
constexpr int kMaxDepth = 32;

struct Bridged {
    uint32_t magic = kMagic;
    bool alive = true;
    WeakRef<Object> object;
    const ClassInfo* cls = nullptr;  // set for a bridged class
};

Bridged* bridgedAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(Bridged)) return nullptr;
    if (!lua_getmetatable(L, index)) return nullptr;
    bool ours = false;
    for (const char* name : {kObjectMetatable, kArrayMetatable, kDictionaryMetatable}) {
        luaL_getmetatable(L, name);
        ours = ours || lua_rawequal(L, -1, -2);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (!ours) return nullptr;
    auto* b = static_cast<Bridged*>(lua_touserdata(L, index));
    return b->magic == kMagic && b->alive ? b : nullptr;
}

void hold(lua_State* L, const Value& value) {
    if (!value.isObject()) return;
    if (LuaSandbox* box = LuaSandbox::of(L)) box->hold(Ref<Object>(value.object()));
}

// One conversion of script data: tables on the current path (a table holding itself) are
// left out, and so is everything past a total of entries (tables shared many times over).
struct Conversion {
    std::vector<const void*> path;
    size_t entries = 0;
};
constexpr size_t kMaxEntries = 100000;

Value convert(lua_State* L, int index, Conversion& conversion);

Ref<Dictionary> tableToDictionary(lua_State* L, int index, Conversion& conversion) {
    Ref<Dictionary> out = Dictionary::mutableDictionary();
    if (conversion.path.size() >= static_cast<size_t>(kMaxDepth) || !lua_checkstack(L, 3)) return out;
    index = lua_absindex(L, index);
    conversion.path.push_back(lua_topointer(L, index));
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (++conversion.entries > kMaxEntries) {
            lua_pop(L, 2);
            break;
        }
        const Value key = convert(L, -2, conversion);
        const Value value = convert(L, -1, conversion);
        lua_pop(L, 1);
        if (key && !key.isNull() && value) out->setObject(value, key);
    }
    conversion.path.pop_back();
    return out;
}

Value convert(lua_State* L, int index, Conversion& conversion) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return Value(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER: return Value(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return Value(String(std::string_view(text, length)));
    }
    case LUA_TTABLE: {
        const void* table = lua_topointer(L, index);
        if (std::find(conversion.path.begin(), conversion.path.end(), table) != conversion.path.end()) return Value();
        return Value(tableToDictionary(L, index, conversion));
    }
    case LUA_TUSERDATA: {
        Bridged* b = bridgedAt(L, index);
        return b ? Value(b->object.lock()) : Value();
    }
    default: return Value();
    }
}

// ---- the object metatable ----

int objectIndex(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE) return 0;
    lua_createtable(L, 0, 1);
    luaL_getmetatable(L, kObjectMetatable);
    lua_pushvalue(L, 2);
    lua_rawset(L, -3);
    luaL_getmetatable(L, kObjectMetatable);
    lua_setmetatable(L, -2);
    return 1;
}

int objectNewIndex(lua_State* L) {
    if (lua_type(L, 1) == LUA_TTABLE || lua_type(L, 2) != LUA_TSTRING) return 0;
    return guarded(L, [&] {
        Bridged* b = bridgedAt(L, 1);
        Ref<Object> target = b && !b->cls ? b->object.lock() : Ref<Object>();
        if (!target) return 0;
        const String key = toText(L, 2);
        Value value = toValue(L, 3);
        const FieldInfo* field = target->classInfo().fieldNamed(key.view());
        if (!value && field) {
            // The zero of the declared type: none has no other form.
            if (field->kind & FieldKind::Bool) value = Value(false);
            else if (field->kind & FieldKind::Int32) value = Value(0);
            else if (field->kind & FieldKind::Int64) value = Value(0LL);
            else if (field->kind & (FieldKind::Float | FieldKind::Double)) value = Value(0.0);
        }
        if (field) setValueForKey(*target, value, key.view());
        else if (auto* component = dynamic_cast<ESLuaComponent*>(target.get())) component->setValueForUndefinedKey(value, key);
        return 0;
    });
}

// Reads an argument of the operation from the script by its type code.
Value argumentFrom(lua_State* L, int index, const std::string& code) {
    const char c = code.empty() ? 'v' : code[0];
    switch (c) {
    case '@':
    case '#': return toValue(L, index);
    case 'B': return Value(lua_toboolean(L, index) != 0);
    case 'c':
    case 'C':
        if (lua_type(L, index) == LUA_TBOOLEAN) return Value(lua_toboolean(L, index) != 0);
        return Value(static_cast<int32_t>(static_cast<signed char>(lua_tointeger(L, index))));
    case 's':
    case 'i':
    case 'S':
    case 'I': return Value(static_cast<int32_t>(static_cast<int64_t>(lua_tonumber(L, index))));
    case 'l':
    case 'q':
    case 'L':
    case 'Q': {
        const lua_Number n = lua_tonumber(L, index);
        // Past the 64-bit range the conversion has no meaning: the nearest end.
        const int64_t v = n >= 9.2233720368547758e18 ? INT64_MAX : n <= -9.2233720368547758e18 ? INT64_MIN : static_cast<int64_t>(n);
        return Value(static_cast<long long>(v));
    }
    case 'd': return Value(static_cast<double>(lua_tonumber(L, index)));
    case 'f': return Value(static_cast<float>(lua_tonumber(L, index)));
    default: return Value();
    }
}

void pushResult(lua_State* L, const Value& result, const std::string& code) {
    const char c = code.empty() ? 'v' : code[0];
    switch (c) {
    case '@':
    case '#':
        hold(L, result);
        push(L, result);
        return;
    case 'B': lua_pushboolean(L, result.boolValue()); return;
    case 'c':
    case 'C': {
        const long long v = result.longLongValue();
        if (v == 0 || v == 1) lua_pushboolean(L, v == 1);
        else lua_pushnumber(L, static_cast<lua_Number>(v));
        return;
    }
    case 's': case 'i': case 'S': case 'I': case 'l': case 'q': case 'L': case 'Q':
        lua_pushnumber(L, static_cast<lua_Number>(result.longLongValue()));
        return;
    case 'f':
    case 'd': lua_pushnumber(L, result.doubleValue()); return;
    default: lua_pushnil(L); return;
    }
}

// A value of the object without arguments: a field, an operation without arguments, or a
// scripted component's stored key.
void pushValueForName(lua_State* L, Object& target, const String& name) {
    const ClassInfo& cls = target.classInfo();
    if (const FieldInfo* field = cls.fieldNamed(name.view())) {
        pushResult(L, field->get(target), field->typeEncoding);
        return;
    }
    if (const MethodInfo* m = cls.methodForSelector(name.view()); m && m->argumentCount() == 0) {
        pushResult(L, m->imp(&target, nullptr, 0), m->returnEncoding);
        return;
    }
    if (auto* component = dynamic_cast<ESLuaComponent*>(&target)) {
        const Value v = component->valueForUndefinedKey(name);
        hold(L, v);
        push(L, v);
        return;
    }
    lua_pushnil(L);
}

int objectCall(lua_State* L) {
    const int n = lua_gettop(L);
    if (n < 2 || lua_type(L, 1) != LUA_TTABLE || !lua_isuserdata(L, 2)) return luaL_error(L, "invalid call");
    luaL_getmetatable(L, kObjectMetatable);
    lua_rawget(L, 1);
    if (lua_type(L, -1) != LUA_TSTRING) return luaL_error(L, "invalid call");
    lua_pop(L, 1);
    return guarded(L, [&]() -> int {
        luaL_getmetatable(L, kObjectMetatable);
        lua_rawget(L, 1);
        const String name = toText(L, -1);
        lua_pop(L, 1);
        Bridged* b = bridgedAt(L, 2);
        Ref<Object> target = b ? b->object.lock() : Ref<Object>();
        const ClassInfo* cls = b ? b->cls : nullptr;
        if (!target && !cls) {
            lua_pushnil(L);  // a dead object, or no object at all
            return 1;
        }
        if (n == 2) {
            if (target) {
                pushValueForName(L, *target, name);
            } else if (const MethodInfo* m = cls->classMethodForSelector(name.view()); m && m->argumentCount() == 0) {
                pushResult(L, m->imp(nullptr, nullptr, 0), m->returnEncoding);
            } else {
                lua_pushnil(L);
            }
            return 1;
        }
        const ScriptOperation op = LocSelectorMapper::instance().selectorOfClass(target ? target->classInfo() : *cls, name.view(), !target);
        if (!op || static_cast<size_t>(n - 2) < op.argumentCount()) {
            lua_pushnil(L);
            return 1;
        }
        std::vector<Value> args;
        args.reserve(op.argumentCount());
        for (size_t i = 0; i < op.argumentCount(); ++i) args.push_back(argumentFrom(L, 3 + static_cast<int>(i), op.argumentEncoding(i)));
        const Value result = op.invoke(target.get(), args);
        pushResult(L, result, op.returnEncoding());
        return 1;
    });
}

int bridgedGc(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_rawlen(L, 1) != sizeof(Bridged)) return 0;
    auto* b = static_cast<Bridged*>(lua_touserdata(L, 1));
    if (b->magic != kMagic) return 0;
    if (b->alive) b->object.~WeakRef<Object>();
    b->alive = false;
    b->magic = 0;
    return 0;
}

// ---- arrays and dictionaries ----

using LuaBridge::guarded;

template <class T>
Ref<T> containerAt(lua_State* L, int index) {
    Bridged* b = bridgedAt(L, index);
    return b && !b->cls ? Ref<T>(dynamic_cast<T*>(b->object.lock().get())) : Ref<T>();
}

int arrayAdd(lua_State* L) {
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        const Value v = toValue(L, 2);
        if (a && a->isMutable() && v) a->addObject(v);
        return 0;
    });
}

int arrayInsert(lua_State* L) {
    const lua_Integer index = luaL_checkinteger(L, 2);
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        const Value v = toValue(L, 3);
        if (a && a->isMutable() && v && index >= 1 && static_cast<size_t>(index) <= a->count() + 1)
            a->insertObject(v, static_cast<size_t>(index - 1));
        return 0;
    });
}

int arrayGet(lua_State* L) {
    const lua_Integer index = luaL_checkinteger(L, 2);
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        if (a && index >= 1 && static_cast<size_t>(index) <= a->count()) push(L, (*a)[static_cast<size_t>(index - 1)]);
        else lua_pushnil(L);
        return 1;
    });
}

int arrayRemove(lua_State* L) {
    const lua_Integer index = luaL_checkinteger(L, 2);
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        if (a && a->isMutable() && index >= 1 && static_cast<size_t>(index) <= a->count()) a->removeObjectAtIndex(static_cast<size_t>(index - 1));
        return 0;
    });
}

int arrayCount(lua_State* L) {
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        lua_pushnumber(L, a ? static_cast<lua_Number>(a->count()) : 0);
        return 1;
    });
}

int arrayToTable(lua_State* L) {
    return guarded(L, [&] {
        Ref<Array> a = containerAt<Array>(L, 1);
        lua_createtable(L, a ? static_cast<int>(a->count()) : 0, 0);
        if (a) {
            int i = 0;
            for (const Value& v : *a) {
                push(L, v);
                lua_rawseti(L, -2, ++i);
            }
        }
        return 1;
    });
}

int dictionaryGet(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        const Value key = toValue(L, 2);
        push(L, d && key ? d->objectForKey(key) : Value());
        return 1;
    });
}

int dictionarySet(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        const Value key = toValue(L, 2);
        const Value value = toValue(L, 3);
        if (d && d->isMutable() && key) d->setObject(value ? value : Value::null(), key);
        return 0;
    });
}

int dictionaryHasKey(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        const Value key = toValue(L, 2);
        lua_pushboolean(L, d && key && d->containsKey(key));
        return 1;
    });
}

int dictionaryRemove(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        const Value key = toValue(L, 2);
        if (d && d->isMutable() && key) d->removeObjectForKey(key);
        return 0;
    });
}

int dictionaryCount(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        lua_pushnumber(L, d ? static_cast<lua_Number>(d->count()) : 0);
        return 1;
    });
}

int dictionaryToTable(lua_State* L) {
    return guarded(L, [&] {
        Ref<Dictionary> d = containerAt<Dictionary>(L, 1);
        lua_createtable(L, 0, d ? static_cast<int>(d->count()) : 0);
        if (d) {
            for (const auto& entry : *d) {
                push(L, entry.key);
                if (lua_isnil(L, -1)) {
                    lua_pop(L, 1);
                    continue;
                }
                push(L, entry.value);
                lua_rawset(L, -3);
            }
        }
        return 1;
    });
}

// ---- the module ----

// The classes made for scenes: entities, components, systems and messages. Through any other
// a script would reach the program's own pages, dialogs and managers.
bool madeForScenes(const ClassInfo& cls) {
    return cls.isSubclassOf(ESEntity::staticClassInfo()) || cls.isSubclassOf(ESComponent::staticClassInfo()) ||
           cls.isSubclassOf(ESSystem::staticClassInfo()) || cls.isSubclassOf(ESMessage::staticClassInfo());
}

int locToClass(lua_State* L) {
    return guarded(L, [&] {
        const String name = toText(L, 1);
        const ClassInfo* cls = !name.isEmpty() && ClassRegistry::hasClassNamed(name.view()) ? ClassRegistry::classNamed(name.view()) : nullptr;
        if (cls && madeForScenes(*cls)) {
            pushClass(L, *cls);
            return 1;
        }
        lua_pushnil(L);
        if (!name.isEmpty()) ESLuaSystem::report(L, "loc.toclass(\"" + name.str() + "\") refused: no class made for scenes has that name");
        return 1;
    });
}

int locToArray(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) {
        lua_pushnil(L);
        return 1;
    }
    return guarded(L, [&] {
        const size_t n = lua_rawlen(L, 1);
        Ref<Array> a = Array::mutableArray();
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, 1, static_cast<int>(i));
            const Value v = toValue(L, -1);
            lua_pop(L, 1);
            if (v) a->addObject(v);  // nil has no place in an array
        }
        hold(L, Value(a));
        pushObject(L, a.get(), kArrayMetatable);
        return 1;
    });
}

int locToDictionary(lua_State* L) {
    if (lua_type(L, 1) != LUA_TTABLE) {
        lua_pushnil(L);
        return 1;
    }
    return guarded(L, [&] {
        const Value d = toValue(L, 1);
        hold(L, d);
        push(L, d);
        return 1;
    });
}

int openLoc(lua_State* L) {
    static const luaL_Reg functions[] = {{"toclass", locToClass}, {"toarray", locToArray}, {"todictionary", locToDictionary}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

// A container metatable: the methods in a table of their own behind __index, so a script
// never reaches the finalizer.
void makeContainerMetatable(lua_State* L, const char* name, const luaL_Reg* methods) {
    if (!luaL_newmetatable(L, name)) {
        lua_pop(L, 1);
        return;
    }
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, bridgedGc);
    lua_setfield(L, -2, "__gc");
    lua_pushstring(L, kGuard);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
}

}  // namespace

void open(lua_State* L) {
    if (luaL_newmetatable(L, kObjectMetatable)) {
        static const luaL_Reg entries[] = {{"__index", objectIndex}, {"__newindex", objectNewIndex}, {"__call", objectCall}, {"__gc", bridgedGc}, {nullptr, nullptr}};
        luaL_setfuncs(L, entries, 0);
        lua_pushstring(L, kGuard);
        lua_setfield(L, -2, "__metatable");
        lua_pushvalue(L, -1);
        lua_setmetatable(L, -2);
    }
    lua_pop(L, 1);
    static const luaL_Reg arrayMethods[] = {{"add", arrayAdd}, {"insert", arrayInsert}, {"get", arrayGet}, {"remove", arrayRemove},
                                            {"count", arrayCount}, {"totable", arrayToTable}, {nullptr, nullptr}};
    makeContainerMetatable(L, kArrayMetatable, arrayMethods);
    static const luaL_Reg dictionaryMethods[] = {{"get", dictionaryGet}, {"set", dictionarySet}, {"haskey", dictionaryHasKey}, {"remove", dictionaryRemove},
                                                 {"count", dictionaryCount}, {"totable", dictionaryToTable}, {nullptr, nullptr}};
    makeContainerMetatable(L, kDictionaryMetatable, dictionaryMethods);
    luaL_requiref(L, "loc", openLoc, 1);
    lua_pop(L, 1);
}

bool pushObject(lua_State* L, Object* object, const char* metatable) {
    void* memory = lua_newuserdata(L, sizeof(Bridged));
    auto* b = new (memory) Bridged;
    b->object = WeakRef<Object>(object);
    luaL_getmetatable(L, metatable);
    if (lua_isnil(L, -1)) {
        // Without its metatable nothing would release the reference: drop it now.
        lua_pop(L, 1);
        b->object.~WeakRef<Object>();
        b->alive = false;
        return false;
    }
    lua_setmetatable(L, -2);
    return true;
}

void pushClass(lua_State* L, const ClassInfo& cls) {
    if (pushObject(L, nullptr, kObjectMetatable)) static_cast<Bridged*>(lua_touserdata(L, -1))->cls = &cls;
}

void push(lua_State* L, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Number:
        if (value.numberType() == Value::NumberType::Bool) lua_pushboolean(L, value.boolValue());
        else if (value.isIntegral()) lua_pushnumber(L, static_cast<lua_Number>(value.longLongValue()));
        else lua_pushnumber(L, value.doubleValue());
        return;
    case Value::Kind::String: {
        const std::string_view text = value.stringPtr()->view();
        lua_pushlstring(L, text.data(), text.size());
        return;
    }
    case Value::Kind::Object: {
        Object* o = value.object();
        if (dynamic_cast<Array*>(o)) pushObject(L, o, kArrayMetatable);
        else if (dynamic_cast<Dictionary*>(o)) pushObject(L, o, kDictionaryMetatable);
        else pushObject(L, o, kObjectMetatable);
        return;
    }
    default: lua_pushnil(L); return;
    }
}

Value toValue(lua_State* L, int index) {
    Conversion conversion;
    return convert(L, index, conversion);
}

Object* toObject(lua_State* L, int index) {
    Bridged* b = bridgedAt(L, index);
    return b && !b->cls ? b->object.lock().get() : nullptr;
}

const ClassInfo* toClass(lua_State* L, int index) {
    Bridged* b = bridgedAt(L, index);
    return b ? b->cls : nullptr;
}

String toText(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) return String();
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return String(std::string_view(text, length));
}

}  // namespace LuaBridge

#pragma once
// Program objects in Lua: a bridged value is a userdata that refers to an object without
// keeping it (a dead one reads nil) and carries one of three metatables. Objects answer
// `obj:name(args)` through LocSelectorMapper; arrays and dictionaries get a small method
// set; the module "loc" finds classes and turns tables into arrays and dictionaries.

#include <cstdio>
#include <exception>

#include <lua.hpp>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Object.h"
#include "vannic/framework/Lua/LuaSandbox.h"

namespace LuaBridge {
inline constexpr const char* kObjectMetatable = "loc_object_metatable";
inline constexpr const char* kArrayMetatable = "loc_array_metatable";
inline constexpr const char* kDictionaryMetatable = "loc_dictionary_metatable";
// What getmetatable answers for a bridged object.
inline constexpr const char* kGuard = "locked";

// The three metatables and the module "loc" (global and loaded); existing ones stay.
void open(lua_State* L);

// Push rules: nil for none and the null marker, strings, numbers by their stored type
// (booleans as booleans), arrays, dictionaries and other objects bridged.
void push(lua_State* L, const Value& value);
// The userdata with the named metatable; false (the userdata pushed bare) when the state
// has no such metatable.
bool pushObject(lua_State* L, Object* object, const char* metatable);
void pushClass(lua_State* L, const ClassInfo& cls);

// The general conversion: booleans, numbers (double), strings, tables (dictionaries, by
// the same rule), bridged objects; none for the rest (light userdata included).
Value toValue(lua_State* L, int index);
// A live bridged object, else null.
Object* toObject(lua_State* L, int index);
// A bridged class, else null.
const ClassInfo* toClass(lua_State* L, int index);
// Only a Lua string.
String toText(lua_State* L, int index);

// Runs the body of a program function that a script calls: Lua errors are raised only
// after its C++ frames are gone, C++ exceptions become Lua errors, and a negative answer
// raises "invalid call". The answer is the number of results pushed.
template <class Body>
int guarded(lua_State* L, Body&& body) {
    char message[256] = "";
    int results = 0;
    {
        LuaSandbox::NativeScope native(L);
        try {
            results = body();
        } catch (const std::exception& e) {
            std::snprintf(message, sizeof message, "%s", e.what());
        } catch (...) {
            std::snprintf(message, sizeof message, "program error");
        }
        if (!message[0] && results < 0) std::snprintf(message, sizeof message, "invalid call");
    }
    if (message[0]) return luaL_error(L, "%s", message);
    return results;
}
}  // namespace LuaBridge

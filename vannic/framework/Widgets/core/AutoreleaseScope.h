#pragma once
// A release scope: objects created while it is the innermost open scope are released once,
// in creation order, when it closes (also when an exception unwinds through it).

#include <cstddef>

class Object;

namespace Core {

class AutoreleaseScope {
public:
    AutoreleaseScope();
    ~AutoreleaseScope();
    AutoreleaseScope(const AutoreleaseScope&) = delete;
    AutoreleaseScope& operator=(const AutoreleaseScope&) = delete;

    // Records a newly created object in the innermost open scope; nothing when none is open.
    static void record(const Object* object);
    static size_t openScopes();

private:
    size_t depth_;  // this scope's place on the stack
};

}  // namespace Core

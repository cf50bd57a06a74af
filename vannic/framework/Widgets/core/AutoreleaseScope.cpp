#include "vannic/framework/Widgets/core/AutoreleaseScope.h"

#include <algorithm>

#include "base/platform/foundation/Object.h"

namespace Core {

namespace {

// Main thread only, like every widget object; never torn down.
std::vector<AutoreleaseScope*>& scopeStack() {
    static auto* stack = new std::vector<AutoreleaseScope*>();
    return *stack;
}

}  // namespace

AutoreleaseScope::AutoreleaseScope() { scopeStack().push_back(this); }

AutoreleaseScope::~AutoreleaseScope() {
    // Off the stack first: objects made while these are released belong to the outer scope.
    auto& stack = scopeStack();
    if (!stack.empty() && stack.back() == this) stack.pop_back();
    else if (auto it = std::find(stack.rbegin(), stack.rend(), this); it != stack.rend()) stack.erase(std::next(it).base());
    for (const Object* object : objects_) object->release();
}

void AutoreleaseScope::record(const Object* object) {
    auto& stack = scopeStack();
    if (!stack.empty()) stack.back()->objects_.push_back(object);
}

size_t AutoreleaseScope::openScopes() { return scopeStack().size(); }

}  // namespace Core

#include "vannic/framework/Widgets/core/AutoreleaseScope.h"

#include <utility>
#include <vector>

#include "base/platform/foundation/Object.h"

namespace Core {

namespace {

// One list per open scope, innermost last. Closed scopes leave their lists (and the lists'
// storage) behind for the next scope at that depth, so a scope rarely allocates.
// Main thread only, like every widget object; never torn down.
struct ScopeStack {
    std::vector<std::vector<const Object*>> lists;
    size_t depth = 0;
};

ScopeStack& scopeStack() {
    static auto* stack = new ScopeStack();
    return *stack;
}

}  // namespace

AutoreleaseScope::AutoreleaseScope() {
    ScopeStack& stack = scopeStack();
    depth_ = stack.depth++;
    if (stack.lists.size() < stack.depth) stack.lists.emplace_back();
}

AutoreleaseScope::~AutoreleaseScope() {
    // Off the stack first: objects made while these are released belong to the outer scope,
    // and a scope opened meanwhile gets a list of its own.
    ScopeStack& stack = scopeStack();
    stack.depth = depth_;
    std::vector<const Object*> objects = std::move(stack.lists[depth_]);
    stack.lists[depth_].clear();
    for (const Object* object : objects) object->release();
    objects.clear();
    if (stack.lists[depth_].capacity() < objects.capacity()) stack.lists[depth_] = std::move(objects);
}

void AutoreleaseScope::record(const Object* object) {
    ScopeStack& stack = scopeStack();
    if (stack.depth) stack.lists[stack.depth - 1].push_back(object);
}

size_t AutoreleaseScope::openScopes() { return scopeStack().depth; }

}  // namespace Core

#include "base/platform/foundation/CycleGuard.h"

#include <vector>

namespace {

struct EnteredContainer {
    CycleGuard::Walk walk;
    const Object* object;
    const Object* partner;
};

// Innermost last; walks nest only as deep as the containers they are inside.
thread_local std::vector<EnteredContainer> enteredContainers;

}  // namespace

CycleGuard::CycleGuard(Walk walk, const Object* object, const Object* partner) {
    for (auto it = enteredContainers.rbegin(); it != enteredContainers.rend(); ++it) {
        if (it->walk != walk || it->object != object) continue;
        if (walk == Walk::Equality && it->partner != partner) continue;
        repeat_ = true;
        partner_ = const_cast<Object*>(it->partner);
        return;
    }
    enteredContainers.push_back({walk, object, partner});
}

CycleGuard::~CycleGuard() {
    if (!repeat_) enteredContainers.pop_back();
}

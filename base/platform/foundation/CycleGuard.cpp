#include "base/platform/foundation/CycleGuard.h"

#include <vector>

namespace {

struct Entered {
    CycleGuard::Walk walk;
    const Object* object;
    const Object* partner;
};

// Innermost last; walks nest only as deep as the containers they are inside.
thread_local std::vector<Entered> entered;

}  // namespace

CycleGuard::CycleGuard(Walk walk, const Object* object, const Object* partner) {
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        if (it->walk != walk || it->object != object) continue;
        if (walk == Walk::Equality && it->partner != partner) continue;
        repeat_ = true;
        partner_ = const_cast<Object*>(it->partner);
        return;
    }
    entered.push_back({walk, object, partner});
}

CycleGuard::~CycleGuard() {
    if (!repeat_) entered.pop_back();
}

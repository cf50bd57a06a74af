#include "base/platform/foundation/Object.h"

#include <thread>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/String.h"

namespace {
// Keeps a dying object's count away from zero so that handles made and dropped
// inside its destructor cannot delete it a second time.
constexpr uint32_t kDyingCount = 1u << 30;
}

// No weak handle can appear once the count is zero (making one needs a strong
// reference), so a plain load decides whether there is a control block to clear.
Object::~Object() {
    if (weak_.load(std::memory_order_acquire))
        if (WeakControl* w = weak_.exchange(nullptr, std::memory_order_acq_rel)) w->objectDying();
}

void Object::release() const noexcept {
    // The only holder of an object without weak handles needs no atomic step: another
    // reference can only come from a strong one or through a weak handle's control block.
    if (refs_.load(std::memory_order_acquire) == 1 && !weak_.load(std::memory_order_acquire)) return dispose();
    // Read before the step: once it is taken, another thread's last release may free us.
    const bool watches = watchesFallToOne_;
    const uint32_t before = refs_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) dispose();
    else if (before == 2 && watches) countFellToOne();
}

void Object::release(uint32_t count) const noexcept {
    if (!count) return;
    const bool watches = watchesFallToOne_;
    const uint32_t before = refs_.fetch_sub(count, std::memory_order_acq_rel);
    if (before == count) dispose();
    else if (before == count + 1 && watches) countFellToOne();
}

void Object::dispose() const noexcept {
    if (weak_.load(std::memory_order_acquire))
        if (WeakControl* w = weak_.exchange(nullptr, std::memory_order_acq_rel)) w->objectDying();
    refs_.store(kDyingCount, std::memory_order_relaxed);
    delete this;
}

WeakControl* Object::weakControl() const {
    WeakControl* w = weak_.load(std::memory_order_acquire);
    if (w) return w;
    auto* fresh = new WeakControl(const_cast<Object*>(this));
    if (weak_.compare_exchange_strong(w, fresh, std::memory_order_acq_rel)) return fresh;
    delete fresh;
    return w;
}

const char* Object::className() const { return classInfo().name(); }

bool Object::isKindOfClass(const ClassInfo& info) const { return classInfo().isSubclassOf(info); }

// A question: the class may be absent from the program, and then no object is of it.
bool Object::isKindOfClassNamed(std::string_view name) const {
    const ClassInfo* info = ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
    return info && isKindOfClass(*info);
}

String Object::description() const { return format("<%s: %p>", className(), static_cast<const void*>(this)); }

Ref<Object> Object::copyWithZone() const { return {}; }
Ref<Object> Object::deepCopyObject() const { return {}; }
Ref<Object> Object::clone() const { return {}; }

Object* WeakControl::tryRetain() {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    Object* o = object_;
    if (o) {
        uint32_t n = o->refs_.load(std::memory_order_relaxed);
        do {
            if (n == 0) { o = nullptr; break; }
        } while (!o->refs_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel));
    }
    lock_.clear(std::memory_order_release);
    return o;
}

void WeakControl::objectDying() {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    object_ = nullptr;
    lock_.clear(std::memory_order_release);
    releaseRef();
}

void WeakControl::releaseRef() noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

#pragma once
// Walks through containers (equality, description, deep copy, nested search) note each
// container they are inside on a per-thread list, so a walk that comes back to one of
// them through a cycle stops there instead of recursing until the stack overflows.
//
//   bool Array::isEqual(const Object* other) const {
//       CycleGuard guard(CycleGuard::Walk::Equality, this, other);
//       if (guard.isRepeat()) return true;   // already being compared further up
//       ...

#include <cstdint>

class Object;

class CycleGuard {
public:
    enum class Walk : uint8_t { Equality, Description, DeepCopy, Search };

    // Enters the object unless this walk is already inside it. `partner` is the other
    // side of a comparison (an Equality walk repeats only for the same pair) or the copy
    // being made of the object (a DeepCopy walk hands it back on a repeat).
    CycleGuard(Walk walk, const Object* object, const Object* partner = nullptr);
    ~CycleGuard();
    CycleGuard(const CycleGuard&) = delete;
    CycleGuard& operator=(const CycleGuard&) = delete;

    bool isRepeat() const { return repeat_; }
    // On a repeat: the partner the object was first entered with.
    Object* partner() const { return partner_; }

private:
    bool repeat_ = false;
    Object* partner_ = nullptr;
};

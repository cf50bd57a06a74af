#pragma once
// Root class of the object model: intrusive atomic reference count, strong Ref<T>
// and zeroing WeakRef<T> handles.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

class ClassInfo;
class String;
class WeakControl;
template <class T> class Ref;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() const noexcept;
    // Several references at once, for holders that hand out counted references from a
    // batch taken in one step rather than one atomic operation each.
    void retain(uint32_t count) const noexcept { refs_.fetch_add(count, std::memory_order_relaxed); }
    void release(uint32_t count) const noexcept;
    uint32_t retainCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

    // Reflection: the class as registered (see ClassInfo.h). Classes declared with
    // DECLARE_CLASS / DECLARE_MODEL override it.
    virtual const ClassInfo& classInfo() const;
    static const ClassInfo& staticClassInfo();
    const char* className() const;
    bool isKindOfClass(const ClassInfo& info) const;
    // NO when no class of that name is registered.
    bool isKindOfClassNamed(std::string_view name) const;

    virtual bool isEqual(const Object* other) const { return this == other; }
    virtual size_t hash() const { return reinterpret_cast<size_t>(this); }
    virtual String description() const;

    // Copying, for containers and copies of records: nil means the object does not
    // answer that kind of copy.
    virtual Ref<Object> copyWithZone() const;
    virtual Ref<Object> deepCopyObject() const;
    virtual Ref<Object> clone() const;

protected:
    // For two objects that hold each other: after watchFallToOne, a release that leaves
    // exactly one reference calls countFellToOne, so the pair can let go of each other once
    // no one else holds either. The release touches nothing of the object after the call.
    void watchFallToOne() const noexcept { watchesFallToOne_ = true; }
    virtual void countFellToOne() const {}

private:
    friend class WeakControl;
    template <class T> friend class WeakRef;
    WeakControl* weakControl() const;
    void dispose() const noexcept;  // the last reference went

    // Starts at one, held by whoever created the object (make<T> adopts it), so that
    // Ref(this) in a constructor cannot free the object under construction.
    mutable std::atomic<uint32_t> refs_{1};
    mutable bool watchesFallToOne_ = false;  // fits beside the count: objects stay their size
    mutable std::atomic<WeakControl*> weak_{nullptr};
};

template <class T>
class Ref {
public:
    using element_type = T;
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p) { if (p_) p_->retain(); }
    // Takes over the creation reference of a freshly made object.
    static Ref adopt(T* p) noexcept { Ref r; r.p_ = p; return r; }
    Ref(const Ref& o) noexcept : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) noexcept : p_(o.get()) { if (p_) p_->retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(const Ref& o) noexcept { Ref(o).swap(*this); return *this; }
    Ref& operator=(Ref&& o) noexcept { Ref(std::move(o)).swap(*this); return *this; }
    Ref& operator=(std::nullptr_t) noexcept { Ref().swap(*this); return *this; }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Gives up ownership without releasing; for moves between Ref types.
    T* detach() noexcept { T* p = p_; p_ = nullptr; return p; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// Checked downcast: nil when the object is not a T.
template <class T, class U>
Ref<T> cast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}
// The same from a handle given up: its reference moves over, no count changes.
template <class T, class U>
Ref<T> cast(Ref<U>&& r) {
    T* p = dynamic_cast<T*>(r.get());
    if (!p) return {};
    r.detach();
    return Ref<T>::adopt(p);
}

// Shared between an object and its weak handles; outlives the object while
// handles remain. The mutex orders "object dies" against "handle locks".
class WeakControl {
public:
    Object* tryRetain();
    void objectDying();
    void addRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void releaseRef() noexcept;

private:
    friend class Object;
    explicit WeakControl(Object* o) : object_(o) {}
    std::atomic<uint32_t> refs_{1};  // one held by the object itself
    std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    Object* object_;
};

template <class T>
class WeakRef {
public:
    WeakRef() noexcept = default;
    WeakRef(std::nullptr_t) noexcept {}
    WeakRef(T* p) : ctl_(p ? static_cast<const Object*>(p)->weakControl() : nullptr) {
        if (ctl_) ctl_->addRef();
    }
    WeakRef(const Ref<T>& r) : WeakRef(r.get()) {}
    WeakRef(const WeakRef& o) noexcept : ctl_(o.ctl_) { if (ctl_) ctl_->addRef(); }
    WeakRef(WeakRef&& o) noexcept : ctl_(o.ctl_) { o.ctl_ = nullptr; }
    ~WeakRef() { if (ctl_) ctl_->releaseRef(); }
    WeakRef& operator=(WeakRef o) noexcept { std::swap(ctl_, o.ctl_); return *this; }

    // A strong handle, or nil once the object has started dying.
    Ref<T> lock() const {
        if (!ctl_) return {};
        Object* o = ctl_->tryRetain();
        if (!o) return {};
        Ref<T> r(static_cast<T*>(o));
        o->release();  // tryRetain's reference is now held by r
        return r;
    }
    bool expired() const { return !lock(); }
    // Identity comparison without locking: same control block means same object.
    bool refersTo(const Object* o) const { return ctl_ && o && ctl_ == o->weak_.load(std::memory_order_acquire); }

private:
    WeakControl* ctl_ = nullptr;
};

#pragma once
// One shared instance per class, created on first use as the class the game installed
// (usually its most derived subclass), and replaceable or resettable in tests.
//
//   class GameContextBase : public Object { DECLARE_SINGLETON(GameContextBase) ... };
//   SingletonSlot<GameContextBase>::useClass<GameContext>();   // at start-up
//   GameContextBase::instance();                                // a GameContext
//
// A subclass that wants its own type back declares DECLARE_SINGLETON_SUBCLASS(GameContext,
// GameContextBase): GameContext::instance() is then the same object, checked to be one.

#include <atomic>
#include <functional>
#include <mutex>
#include <type_traits>
#include <typeinfo>

#include "base/platform/foundation/Object.h"

// Logs why no instance can be given and aborts: a missing singleton is a programming error.
[[noreturn]] void singletonFailed(const std::type_info& type, const char* why);

template <class T>
class SingletonSlot {
public:
    using Factory = std::function<Ref<T>()>;

    static T& instance() {
        if (T* p = hot_.object.load(std::memory_order_acquire)) return *p;
        return create();
    }
    template <class D>
    static D& instanceAs() {
        static_assert(std::is_base_of_v<T, D>, "the class must derive from the singleton's class");
        // Hot paths ask for the subclass all the time: each installed instance is cast once.
        if (D* checked = checkedInstance<D>()) return *checked;
        return castInstance<D>();
    }
    static bool exists() { return existing() != nullptr; }
    static T* existing() { return hot_.object.load(std::memory_order_acquire); }
    // The existing instance when it is a D, else nullptr; never creates one. Cast once per
    // installed instance, as instanceAs does.
    template <class D>
    static D* existingAs() {
        static_assert(std::is_base_of_v<T, D>, "the class must derive from the singleton's class");
        if (D* checked = checkedInstance<D>()) return checked;
        const uint64_t generation = hot_.generation.load(std::memory_order_acquire);
        D* d = dynamic_cast<D*>(hot_.object.load(std::memory_order_acquire));
        if (d) keepCast<D>(generation);
        return d;
    }

    // Used by the next creation; nullptr restores the default (T itself, when it can be made).
    static void setFactory(Factory factory) {
        std::lock_guard<std::recursive_mutex> lock(slot().mutex);
        slot().factory = std::move(factory);
    }
    template <class D>
    static void useClass() {
        static_assert(std::is_base_of_v<T, D>, "the class must derive from the singleton's class");
        setFactory([] { return Ref<T>(make<D>()); });
    }
    // Replaces the instance; nullptr drops it, so the next instance() creates a fresh one.
    static void install(Ref<T> object) {
        Slot& s = slot();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        object.swap(s.object);
        publish(s.object.get());
        // The old instance is released after the lock, when `object` goes out of scope.
    }
    static void reset() { install(nullptr); }

private:
    // Read on every use: constant-initialised, so no guard is asked first.
    struct Hot {
        std::atomic<T*> object{nullptr};
        std::atomic<uint64_t> generation{0};  // odd while the instance changes
    };
    static inline constinit Hot hot_{};
    // The even generation whose instance was found to be a D; never one while none was.
    template <class D>
    static inline constinit std::atomic<uint64_t> checkedAs_{1};

    struct Slot {
        std::recursive_mutex mutex;  // recursive so that creating twice at once is reported, not deadlocked
        Ref<T> object;
        Factory factory;
        bool creating = false;
    };
    static Slot& slot() {
        // Never destroyed: singletons live until the process ends.
        static Slot* s = new Slot;
        return *s;
    }
    // Under the slot's lock.
    static void publish(T* object) {
        hot_.generation.fetch_add(1, std::memory_order_acq_rel);
        hot_.object.store(object, std::memory_order_release);
        hot_.generation.fetch_add(1, std::memory_order_release);
    }
    template <class D>
    [[gnu::noinline]] static D& castInstance() {
        const uint64_t generation = hot_.generation.load(std::memory_order_acquire);
        T& base = instance();
        D* d = dynamic_cast<D*>(&base);
        if (!d) singletonFailed(typeid(D), "the installed instance is not of this class");
        keepCast<D>(generation);
        return *d;
    }
    // The instance, when this generation's was already cast to a D. The generation is odd
    // while the instance changes, so an object read between two equal readings of it is that
    // generation's instance.
    template <class D>
    static D* checkedInstance() {
        const uint64_t generation = hot_.generation.load(std::memory_order_acquire);
        T* base = hot_.object.load(std::memory_order_acquire);
        if (base && generation == checkedAs_<D>.load(std::memory_order_relaxed) &&
            generation == hot_.generation.load(std::memory_order_relaxed))
            return static_cast<D*>(base);
        return nullptr;
    }
    // Kept only when no install ran since `generation` was read: the cast then holds for it.
    template <class D>
    static void keepCast(uint64_t generation) {
        if (generation % 2 == 0 && generation == hot_.generation.load(std::memory_order_acquire))
            checkedAs_<D>.store(generation, std::memory_order_relaxed);
    }
    static T& create() {
        Slot& s = slot();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        if (s.object) return *s.object;
        if (s.creating) singletonFailed(typeid(T), "instance() asked for while it is being created");
        s.creating = true;
        Ref<T> object = s.factory ? s.factory() : makeDefault();
        s.creating = false;
        if (!object) singletonFailed(typeid(T), "no class installed and the class cannot be made itself");
        s.object = std::move(object);
        publish(s.object.get());
        return *s.object;
    }
    static Ref<T> makeDefault() {
        // Checked here, not with is_default_constructible, so a private constructor works
        // for classes that befriend their slot (DECLARE_SINGLETON does).
        if constexpr (requires { new T(); })
            return Ref<T>::adopt(new T());
        else
            return nullptr;
    }
};

#define DECLARE_SINGLETON(Class)                                           \
    friend class ::SingletonSlot<Class>;                                   \
                                                                           \
public:                                                                    \
    static Class& instance() { return ::SingletonSlot<Class>::instance(); } \
    static void resetInstance() { ::SingletonSlot<Class>::reset(); }

#define DECLARE_SINGLETON_SUBCLASS(Class, Base) \
public:                                         \
    static Class& instance() { return ::SingletonSlot<Base>::template instanceAs<Class>(); }

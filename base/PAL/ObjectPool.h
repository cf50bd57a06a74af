#pragma once
// Pools that recycle instances of a class instead of destroying them. A PoolingObject
// keeps a count of its own (poolRetain/poolRelease): when it drops to 0 the instance goes
// back to the pool that made it, or is destroyed when it is not recycleable, the pool is
// full or the pool is gone. Ref and Value handles keep only its memory alive, never its
// place in the pool. Main thread only.
//
//   class Spark : public PoolingObject {
//       DECLARE_CLASS(Spark, PoolingObject)
//   public:
//       static int classPoolSize() { return 20; }
//       void init() override { PoolingObject::init(); age_ = 0; }
//   };
//   // Spark.cpp: BEGIN_METHODS(Spark) CLASS_METHOD("classPoolSize", &Spark::classPoolSize) END_METHODS
//   Spark* s = PoolingObject::alloc<Spark>();
//   s->init();
//   ...
//   s->poolRelease();  // back to the pool

#include <cstdint>
#include <unordered_map>

#include "base/PAL/Q7CXX.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class PoolingObject;

class ObjectPool : public Object {
public:
    static constexpr int32_t kDefaultPoolSize = 50;

    // The pool size is the class's class operation "classPoolSize" when it has one.
    explicit ObjectPool(const ClassInfo& poolClass);
    ~ObjectPool() override;

    const ClassInfo& poolClass() const { return poolClass_; }
    int32_t poolSize() const { return poolSize_; }
    size_t availableCount() const { return availableInstances_.size(); }

    // An instance with count 1, owned by the caller, who initialises it with init(): the
    // most recently returned one, else a new one. nil (with a log line) when the class
    // cannot make PoolingObjects.
    PoolingObject* nextInstance();
    // For an instance whose count dropped to 0: kept (count 1, owned by the pool) while the
    // pool holds no more than poolSize free instances, else destroyed.
    void returnObjectToPool(PoolingObject* instance);
    // Destroys every free instance.
    void releaseAll();

private:
    const ClassInfo& poolClass_;
    int32_t poolSize_;
    Q7CXXArrayList<PoolingObject*> availableInstances_;  // a stack
};

class ObjectPoolManager : public Object {
    DECLARE_SINGLETON(ObjectPoolManager)
public:
    // The class's pool, made on first request.
    Ref<ObjectPool> poolWithClass(const ClassInfo& poolClass);
    void releaseAll();

private:
    std::unordered_map<const ClassInfo*, Ref<ObjectPool>> objectPoolDict_;
};

class PoolingObject : public Object {
    DECLARE_CLASS(PoolingObject, Object)
public:
    // An instance from T's pool, count 1 and owned by the caller, who calls init() next.
    template <class T>
    static T* alloc() {
        return dynamic_cast<T*>(cachedObjectPool<T>()->nextInstance());
    }
    template <class T>
    static Ref<ObjectPool> cachedObjectPool() {
        return ObjectPoolManager::instance().poolWithClass(T::staticClassInfo());
    }

    void registerForPool(ObjectPool* pool) { ownerPool_ = WeakRef<ObjectPool>(pool); }
    // Subclasses reset their state here and call this first; it makes the instance recycleable.
    virtual void init() { recycleable_ = true; }
    // Called just before the instance goes back to its pool.
    virtual void willReturnToPool() {}

    PoolingObject* poolRetain();
    // At 0 the instance goes back to its pool or is destroyed; nothing may use it afterwards.
    void poolRelease();
    uint32_t referenceCount() const { return refCount_; }
    bool recycleable() const { return recycleable_; }
    void setRecycleable(bool recycleable) { recycleable_ = recycleable; }

private:
    friend class ObjectPool;
    void destroy();

    WeakRef<ObjectPool> ownerPool_;
    // Holds the instance while its own count is above 0 or it waits in a pool.
    Ref<Object> self_;
    uint32_t refCount_ = 0;
    bool recycleable_ = false;
    bool inPool_ = false;  // waiting in its pool's free list, which owns the one count
};

#include "base/PAL/ObjectPool.h"

#include "base/platform/foundation/Log.h"

DEFINE_CLASS(PoolingObject)

ObjectPool::ObjectPool(const ClassInfo& poolClass) : poolClass_(poolClass), poolSize_(kDefaultPoolSize) {
    if (std::optional<Value> size = poolClass.invokeOptionalClassMethod("classPoolSize")) poolSize_ = size->intValue();
}

ObjectPool::~ObjectPool() { releaseAll(); }

PoolingObject* ObjectPool::nextInstance() {
    if (!availableInstances_.empty()) {
        PoolingObject* instance = availableInstances_.back();  // its count of 1 passes to the caller
        availableInstances_.pop_back();
        instance->inPool_ = false;
        return instance;
    }
    Ref<Object> made = poolClass_.createInstance();
    auto* instance = dynamic_cast<PoolingObject*>(made.get());
    if (!instance) {
        LOG_DIAG("ObjectPool: %s cannot make pooled instances", poolClass_.name());
        return nullptr;
    }
    instance->self_ = std::move(made);
    instance->registerForPool(this);
    return instance->poolRetain();
}

void ObjectPool::returnObjectToPool(PoolingObject* instance) {
    if (!instance || instance->refCount_ != 0) {
        LOG_DIAG("ObjectPool: only an instance released to 0 can return to its pool");
        return;
    }
    if (static_cast<int64_t>(availableInstances_.size()) > poolSize_) {
        instance->destroy();
        return;
    }
    instance->willReturnToPool();
    availableInstances_.push_back(instance);
    instance->inPool_ = true;
    instance->poolRetain();
}

void ObjectPool::releaseAll() {
    Q7CXXArrayList<PoolingObject*> released;
    released.swap(availableInstances_);
    for (PoolingObject* instance : released) {
        instance->inPool_ = false;
        instance->setRecycleable(false);
        instance->poolRelease();
    }
}

Ref<ObjectPool> ObjectPoolManager::poolWithClass(const ClassInfo& poolClass) {
    Ref<ObjectPool>& pool = objectPoolDict_[&poolClass];
    if (!pool) pool = make<ObjectPool>(poolClass);
    return pool;
}

void ObjectPoolManager::releaseAll() {
    for (auto& [poolClass, pool] : objectPoolDict_) pool->releaseAll();
}

PoolingObject* PoolingObject::poolRetain() {
    if (refCount_++ == 0 && !self_) self_ = Ref<Object>(this);
    return this;
}

void PoolingObject::poolRelease() {
    // Once back in its pool only the pool may give up the instance; one more release
    // would put it in the free list twice and hand it out twice.
    if (refCount_ == 0 || inPool_) {
        LOG_DIAG("PoolingObject: released more often than retained");
        return;
    }
    if (--refCount_ > 0) return;
    Ref<ObjectPool> pool = ownerPool_.lock();
    if (recycleable_ && pool) pool->returnObjectToPool(this);
    else destroy();
}

void PoolingObject::destroy() {
    // Dropping the self-reference may delete this object: it is the last thing done here.
    Ref<Object> last = std::move(self_);
}

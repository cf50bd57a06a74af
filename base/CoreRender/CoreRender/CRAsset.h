#pragma once
// The root of every render-core asset (texture, camera, drawable, ...): named outside the
// core only by the integer key of its manager, and unloaded by garbage collection when
// idle for longer than its idle time of the collection's level.

#include <cstdint>
#include <limits>

#include "base/CoreRender/CoreRender/CRCommand.h"

class CRAsset {
public:
    CRAsset() : lastUseTime_(crCurrentTime()) {}
    virtual ~CRAsset() = default;
    CRAsset(const CRAsset&) = delete;
    CRAsset& operator=(const CRAsset&) = delete;

    // Releases what load can rebuild.
    virtual void unload(int level) {}
    virtual void load() {}
    virtual uint64_t memorySize() const = 0;

    bool collectable() const { return collectable_; }
    void setCollectable(bool collectable) { collectable_ = collectable; }
    bool unloaded() const { return unloaded_; }
    void setUnloaded(bool unloaded) { unloaded_ = unloaded; }
    double lastUseTime() const { return lastUseTime_; }
    void setLastUseTime(double time) { lastUseTime_ = time; }
    // Seconds idle after which level 1 (the weak collection) or level 2 (the strong one)
    // unloads the asset; never, unless set.
    double idleTimeLevel1() const { return idleTimeLevel1_; }
    double idleTimeLevel2() const { return idleTimeLevel2_; }
    void setIdleTimes(double level1, double level2) {
        idleTimeLevel1_ = level1;
        idleTimeLevel2_ = level2;
    }

    // What every command does first with the asset it names: reload it when unloaded, and
    // stamp it as used now.
    void touch() {
        if (unloaded_) load();
        lastUseTime_ = crCurrentTime();
    }

private:
    bool collectable_ = true;
    bool unloaded_ = false;
    double lastUseTime_;
    double idleTimeLevel2_ = std::numeric_limits<double>::max();
    double idleTimeLevel1_ = std::numeric_limits<double>::max();
};

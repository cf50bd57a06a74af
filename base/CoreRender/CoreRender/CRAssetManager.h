#pragma once
// The key tables of the render core. Every asset type has one manager that owns its assets
// in a table indexed by key: keys run from 1 (0 names nothing), the table grows ten entries
// at a time up to 32000, and a removed key is handed out again before any new one, the most
// recently freed first. Managers are used only under the core's lock or while the frame is
// drawn (which holds the lock too).

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRAsset.h"

class CRAssetManagerBase {
public:
    virtual ~CRAssetManagerBase() = default;
    virtual void createPendingAssets() = 0;
    // Every asset counts as used now.
    virtual void resetGarbageCollectClocks() = 0;
    // Unloads the collectable, loaded assets idle for longer than their idle time of the level.
    virtual void garbageCollect(int level) = 0;
    virtual uint32_t memoryUsed() const = 0;
    // The per-frame step: deletes the assets whose removal was deferred, freeing their keys.
    virtual void deleteRemovedAssets() = 0;
    virtual void createAsset(int key, int kind) = 0;
};

template <typename T>
class CRAssetManager : public CRAssetManagerBase {
public:
    static constexpr int kInitialCapacity = 10;
    static constexpr int kGrowth = 10;
    static constexpr int kTableLimit = 32000;

    CRAssetManager() : assets_(kInitialCapacity) {}
    ~CRAssetManager() override { removeAll(); }

    // A new key with its asset created, or 0 when all 31999 keys are in use.
    int generateKey(int kind) {
        int key;
        if (!freeKeys_.empty()) {
            key = freeKeys_.back();
            freeKeys_.pop_back();
        } else {
            const int grown = nextKey_ + kGrowth;
            if (nextKey_ >= capacity() && capacity() < grown && grown <= kTableLimit) assets_.resize(grown);
            if (nextKey_ >= capacity()) return 0;
            key = nextKey_++;
        }
        if (key == 0) return 0;
        pendingKeys_.push_back(key);
        pendingKinds_.push_back(kind);
        createPendingAssets();
        return key;
    }

    // The asset of the key, or null for 0, a key beyond the table or an empty entry.
    T* lookup(uint32_t key) const { return key < assets_.size() ? assets_[key].get() : nullptr; }
    // lookup, then the asset is reloaded when unloaded and stamped as used now.
    T* touch(uint32_t key) {
        T* asset = lookup(key);
        if (asset) asset->touch();
        return asset;
    }
    // Deletes the asset at once and frees its key.
    void remove(uint32_t key) {
        if (!lookup(key)) return;
        assets_[key].reset();
        freeKeys_.push_back(static_cast<int>(key));
    }
    // Deletes the asset at the next deleteRemovedAssets; its key stays taken until then.
    void removeDeferred(uint32_t key) {
        if (!lookup(key)) return;
        for (int pending : removedKeys_)
            if (pending == static_cast<int>(key)) return;
        removedKeys_.push_back(static_cast<int>(key));
    }
    // Deletes every asset and starts the table afresh (process end; tests).
    void removeAll() {
        deleteRemovedAssets();
        assets_.clear();
        assets_.resize(kInitialCapacity);
        freeKeys_.clear();
        pendingKeys_.clear();
        pendingKinds_.clear();
        nextKey_ = 1;
    }

    int capacity() const { return static_cast<int>(assets_.size()); }
    const std::vector<int>& freeKeys() const { return freeKeys_; }

    void createPendingAssets() override {
        for (size_t i = 0; i < pendingKeys_.size(); ++i) createAsset(pendingKeys_[i], pendingKinds_[i]);
        pendingKeys_.clear();
        pendingKinds_.clear();
    }

    void resetGarbageCollectClocks() override {
        for (const auto& asset : assets_)
            if (asset) asset->setLastUseTime(crCurrentTime());
    }

    void garbageCollect(int level) override {
        // capacity is read again after every unload: unloading may generate assets.
        for (int i = 0; i < capacity(); ++i) {
            T* asset = assets_[static_cast<size_t>(i)].get();
            if (!asset || !asset->collectable() || asset->unloaded()) continue;
            // Idle times are compared in single precision: the "never" default becomes infinity.
            const double threshold = level == 2   ? asSingle(asset->idleTimeLevel2())
                                     : level == 1 ? asSingle(asset->idleTimeLevel1())
                                                  : 3.4028234663852886e38;
            if (crCurrentTime() - asset->lastUseTime() > threshold) asset->unload(level);
        }
    }

    uint32_t memoryUsed() const override {
        uint32_t total = 0;
        for (const auto& asset : assets_)
            if (asset) total += static_cast<uint32_t>(asset->memorySize());
        return total;
    }

    void deleteRemovedAssets() override {
        for (int key : removedKeys_) {
            assets_[static_cast<size_t>(key)].reset();
            freeKeys_.push_back(key);
        }
        removedKeys_.clear();
    }

protected:
    // For createAsset; an empty pointer leaves the key without an asset.
    void setAsset(int key, std::unique_ptr<T> asset) { assets_[static_cast<size_t>(key)] = std::move(asset); }

private:
    static double asSingle(double value) {
        return value > std::numeric_limits<float>::max() ? std::numeric_limits<double>::infinity()
                                                         : static_cast<double>(static_cast<float>(value));
    }

    std::vector<std::unique_ptr<T>> assets_;
    std::vector<int> freeKeys_;
    std::vector<int> pendingKeys_;
    std::vector<int> pendingKinds_;
    std::vector<int> removedKeys_;
    int nextKey_ = 1;
};

// The single process-wide instance of a manager, made on first use. In line once made:
// every drawn object's commands and draws ask for their managers.
template <typename M>
class CRHighlander {
public:
    static M& instance() {
        if (M* made = made_.load(std::memory_order_acquire)) [[likely]]
            return *made;
        return make();
    }

private:
    [[gnu::noinline]] static M& make() {
        // Never destroyed, like the render list: scene objects that statics hold until exit
        // give their assets back through it as they go.
        static M& manager = *new M;
        made_.store(&manager, std::memory_order_release);
        return manager;
    }
    static inline std::atomic<M*> made_{nullptr};
};

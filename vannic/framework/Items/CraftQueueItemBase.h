#pragma once
// One craft waiting or running in a workshop's queue (the game makes every entry as its
// class CraftQueueItem), and the walk that times a queue: entries run one after another,
// each no earlier than it was queued, and a finished entry gets its craft's product.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class Array;
class Dictionary;

#define CRAFT_QUEUE_ITEM_FIELDS(F)               \
    F(int32_t, craftId, setCraftId)              \
    F(int32_t, queuedTime, setQueuedTime)        \
    F(int32_t, startTime, setStartTime)          \
    F(int32_t, fertilizedTime, setFertilizedTime) \
    F(int32_t, productItemId, setProductItemId)

// What the walk of a queue reads and leaves on its workshop cell.
struct CraftQueueCell {
    int32_t craftId = 0;         // the running entry's craft; 0 when none runs
    int32_t craftStartTime = 0;  // when it started; 0 when none runs
    bool isFertilized = false;   // finishes the first waiting entry now; cleared by every walk
};

class CraftQueueItemBase : public Object {
    DECLARE_MODEL(CraftQueueItemBase, Object, CRAFT_QUEUE_ITEM_FIELDS)
public:
    CraftQueueItemBase() = default;

    // A new entry of the game's class from the server's "craftId", "queuedTime",
    // "startTime", "fertilizedTime" and "productItemId" (missing keys give 0).
    static Ref<CraftQueueItemBase> craftQueueItemWithDictionary(const Dictionary* values);
    // A new entry of the game's class for the craft queued at the time.
    static Ref<CraftQueueItemBase> craftQueueItemWithCraftId(int32_t craftId, int32_t time);

    // A finished entry has its product.
    bool isFinished() const { return productItemId_ != 0; }
    String description() const override;

    // Walks the entries in order with a running time: each starts no earlier than the end
    // of the one before, its own start and its queue time; it finishes when fertilized or
    // when the server time reaches its end. The first unfinished entry becomes the cell's
    // running craft. YES when an entry or the cell changed. Elements that are not entries
    // are skipped.
    static bool updateQueue(const Array* queue, int32_t now, CraftQueueCell& cell);
};

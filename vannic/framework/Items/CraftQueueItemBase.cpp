#include "vannic/framework/Items/CraftQueueItemBase.h"

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/CraftBase.h"

DEFINE_CLASS(CraftQueueItemBase)

namespace {
// The game's entry class when it has one; a program without it gets the base.
Ref<CraftQueueItemBase> newEntry() {
    const ClassInfo* cls = ClassRegistry::hasClassNamed("CraftQueueItem") ? ClassRegistry::classNamed("CraftQueueItem") : nullptr;
    Ref<CraftQueueItemBase> entry = cls ? cast<CraftQueueItemBase>(cls->createInstance()) : Ref<CraftQueueItemBase>();
    return entry ? entry : make<CraftQueueItemBase>();
}
}  // namespace

Ref<CraftQueueItemBase> CraftQueueItemBase::craftQueueItemWithDictionary(const Dictionary* values) {
    Ref<CraftQueueItemBase> entry = newEntry();
    if (!values) return entry;
    entry->setCraftId(values->intForKey("craftId"));
    entry->setQueuedTime(values->intForKey("queuedTime"));
    entry->setStartTime(values->intForKey("startTime"));
    entry->setFertilizedTime(values->intForKey("fertilizedTime"));
    entry->setProductItemId(values->intForKey("productItemId"));
    return entry;
}

Ref<CraftQueueItemBase> CraftQueueItemBase::craftQueueItemWithCraftId(int32_t craftId, int32_t time) {
    Ref<CraftQueueItemBase> entry = newEntry();
    entry->setCraftId(craftId);
    entry->setQueuedTime(time);
    return entry;
}

String CraftQueueItemBase::description() const {
    return format("craftId:%d, queuedTime:%d, startTime:%d, fertilizedTime:%d, productItemId:%d", craftId_, queuedTime_,
                  startTime_, fertilizedTime_, productItemId_);
}

bool CraftQueueItemBase::updateQueue(const Array* queue, int32_t now, CraftQueueCell& cell) {
    bool changed = false;
    int64_t t = 0;
    CraftQueueItemBase* running = nullptr;
    if (queue) {
        for (const Value& element : *queue) {
            CraftQueueItemBase* entry = element.ptr<CraftQueueItemBase>();
            if (!entry) continue;
            Ref<CraftBase> craft = CraftBase::loadById(entry->craftId());
            const int32_t maturity = craft ? craft->maturity() : 0;
            t = std::max<int64_t>({t, entry->startTime(), entry->queuedTime()});
            if (entry->fertilizedTime() != 0) {
                t = entry->fertilizedTime();
            } else if (now >= t + maturity) {
                t += maturity;
            } else if (cell.isFertilized) {
                entry->setFertilizedTime(now);
                t = now;
                cell.isFertilized = false;
                changed = true;
            } else {
                running = entry;
                break;
            }
            if (entry->productItemId() == 0 && craft && craft->productItemId() != 0) {
                entry->setProductItemId(craft->productItemId());
                changed = true;
            }
        }
    }
    const int32_t craftId = running ? running->craftId() : 0;
    const auto startTime = static_cast<int32_t>(running ? t : 0);
    if (running && running->startTime() != startTime) {
        running->setStartTime(startTime);
        changed = true;
    }
    if (cell.craftId != craftId || cell.craftStartTime != startTime) changed = true;
    cell.craftId = craftId;
    cell.craftStartTime = startTime;
    cell.isFertilized = false;
    return changed;
}

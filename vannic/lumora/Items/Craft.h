#pragma once
// The game's craft recipe and craft queue entry: the classes the game data's "Craft"
// records and the workshops' queued crafts become.

#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftQueueItemBase.h"

class Craft : public CraftBase {
    DECLARE_CLASS(Craft, CraftBase)
public:
    Craft() = default;
    static Ref<Craft> loadById(int64_t craftId) { return cast<Craft>(CraftBase::loadById(craftId)); }
};

class CraftQueueItem : public CraftQueueItemBase {
    DECLARE_CLASS(CraftQueueItem, CraftQueueItemBase)
public:
    CraftQueueItem() = default;
};

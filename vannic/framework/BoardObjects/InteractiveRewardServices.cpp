#include "vannic/framework/BoardObjects/InteractiveRewardServices.h"

#include "vannic/framework/BoardObjects/InteractiveReward.h"

DEFINE_CLASS(InteractiveRewardServices)

void InteractiveRewardServices::addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity, bool checkStorageCapacity) {
    InteractiveReward::instance().addReward(type, value, rect, quantity, checkStorageCapacity);
}

void InteractiveRewardServices::addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity, bool checkStorageCapacity) {
    InteractiveReward::instance().addReward(type, value, cell, quantity, checkStorageCapacity);
}

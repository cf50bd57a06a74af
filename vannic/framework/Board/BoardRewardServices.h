#pragma once
// The door through which the board grants rewards (reward types as InteractiveReward lists
// them). The board objects' reward model, which shows them, answers it from above the board
// once its classes are registered (SingletonSlot<BoardRewardServices>::useClass); until then
// a grant does nothing.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class CellBase;

class BoardRewardServices : public Object {
    DECLARE_CLASS(BoardRewardServices, Object)
    DECLARE_SINGLETON(BoardRewardServices)
public:
    BoardRewardServices() = default;

    // From the rectangle (grid units: origin x, z; width, height) or from the cell's own.
    virtual void addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity = 1, bool checkStorageCapacity = false) {}
    virtual void addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity = 1, bool checkStorageCapacity = false) {}
};

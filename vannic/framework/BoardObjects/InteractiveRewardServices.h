#pragma once
// The board's grants go to the interactive reward model.

#include "vannic/framework/Board/BoardRewardServices.h"

class InteractiveRewardServices : public BoardRewardServices {
    DECLARE_CLASS(InteractiveRewardServices, BoardRewardServices)
public:
    void addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity, bool checkStorageCapacity) override;
    void addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity, bool checkStorageCapacity) override;
};

#pragma once
// The six arrows of a board that grows by expansion items: three along the far z edge and
// three along the far x edge of the allowed area, shown while the model wants them and
// placed again only when the allowed size in grid units changed. Main thread only.

#include <cstdint>
#include <vector>

#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;

class OnBoardExpansionDriveStar : public DriveStar {
    DECLARE_CLASS(OnBoardExpansionDriveStar, DriveStar)
public:
    static constexpr int32_t kArrowCount = 6;

    OnBoardExpansionDriveStar();
    ~OnBoardExpansionDriveStar() override;

    void initWithModel(DriveModel* model) override;

    void setupArrows();
    void updatePosition() override;
    void updateArrowsVisibility();
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

    const std::vector<Ref<BillboardPrimitive>>& arrows() const { return arrows_; }
    int32_t currentWidth() const { return currentWidth_; }
    int32_t currentHeight() const { return currentHeight_; }

private:
    void releaseArrows();

    int32_t currentHeight_ = -1;
    int32_t currentWidth_ = -1;
    std::vector<Ref<BillboardPrimitive>> arrows_;
};

#pragma once
// The six arrows of a board that grows by expansion items: three along the far z edge and
// three along the far x edge of the allowed area, shown while the model wants them and
// placed again only when the allowed size in grid units changed. Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;

// The arrows themselves, shared with the timed expansion's drive star.
class ExpansionEdgeArrows {
public:
    static constexpr int32_t kArrowCount = 6;

    ExpansionEdgeArrows() = default;
    ExpansionEdgeArrows(const ExpansionEdgeArrows&) = delete;
    ExpansionEdgeArrows& operator=(const ExpansionEdgeArrows&) = delete;
    ~ExpansionEdgeArrows() { release(); }

    // Six hidden arrows owned by the drive star, from the "onBoardExpansion" entry; with
    // overlay set they draw as overlays.
    void setup(DriveStar* owner, bool overlay);
    void release();
    // Stores the allowed size in grid units and places the arrows along its far edges.
    void updatePosition();
    // Arrows 0 and 1 also stay hidden while the promotion ad stands over them.
    void updateVisibility(bool wanted);
    // Whether the allowed size in grid units differs from the one the arrows stand on.
    bool sizeChanged() const;
    // Appends the arrows after the first n entries; gives the new count.
    int32_t appendTo(std::span<Primitive*> list, int32_t n) const;

    const std::vector<Ref<BillboardPrimitive>>& arrows() const { return arrows_; }
    bool empty() const { return arrows_.empty(); }
    int32_t currentWidth() const { return currentWidth_; }
    int32_t currentHeight() const { return currentHeight_; }

private:
    int32_t currentHeight_ = -1;
    int32_t currentWidth_ = -1;
    std::vector<Ref<BillboardPrimitive>> arrows_;
};

class OnBoardExpansionDriveStar : public DriveStar {
    DECLARE_CLASS(OnBoardExpansionDriveStar, DriveStar)
public:
    static constexpr int32_t kArrowCount = ExpansionEdgeArrows::kArrowCount;

    OnBoardExpansionDriveStar() = default;

    void setupArrows() { arrows_.setup(this, true); }
    void updatePosition() override { arrows_.updatePosition(); }
    void updateArrowsVisibility();
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

    const std::vector<Ref<BillboardPrimitive>>& arrows() const { return arrows_.arrows(); }
    int32_t currentWidth() const { return arrows_.currentWidth(); }
    int32_t currentHeight() const { return arrows_.currentHeight(); }

private:
    ExpansionEdgeArrows arrows_;
};

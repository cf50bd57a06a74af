#pragma once
// The drive star of the board-wide timed expansion: the six edge arrows while an expansion
// may be bought and, while one is being built, a construction cone at the board's far x
// edge and the two strips of ground the board grows by. Main thread only.

#include "vannic/framework/BoardObjects/OnBoardBlockExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardExpansionDriveStar.h"

class OnBoardTimingExpansionDriveStar : public OnBoardBlockExpansionDriveStarBase {
    DECLARE_CLASS(OnBoardTimingExpansionDriveStar, OnBoardBlockExpansionDriveStarBase)
public:
    OnBoardTimingExpansionDriveStar() = default;
    ~OnBoardTimingExpansionDriveStar() override;

    // ---- the edge arrows (drawn in the scene's own way, not as overlays) ----
    void setupArrows() { arrows_.setup(this, false); }
    void updatePosition() override { arrows_.updatePosition(); }
    void updateArrowsVisibility();
    const std::vector<Ref<BillboardPrimitive>>& arrows() const { return arrows_.arrows(); }
    int32_t currentWidth() const { return arrows_.currentWidth(); }
    int32_t currentHeight() const { return arrows_.currentHeight(); }

    // ---- the expansion under way ----
    void removeConstructionBillboards() override;
    void updateConstructionBillboards() override;
    // Along the far x edge and along the far z edge; nil when the board does not grow there.
    ModelPrimitive* ground1() const { return ground1_.get(); }
    ModelPrimitive* ground2() const { return ground2_.get(); }

    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    // The ground strips take taps too.
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

private:
    // A strip of the grid size at the grid point; nil for an empty rectangle.
    Ref<ModelPrimitive> newStrip(int32_t width, int32_t height, const Vertex& position, bool complete);
    static void releaseGround(Ref<ModelPrimitive>& ground);

    ExpansionEdgeArrows arrows_;
    Ref<ModelPrimitive> ground1_;
    Ref<ModelPrimitive> ground2_;
};

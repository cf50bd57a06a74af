#pragma once
// What the game's board drive stars draw with: billboards from the billboard factory,
// ground models from the shared model cache, the scene's particle decorator, text
// billboards rendered with the platform's fonts and compressed texture names from the
// texture manager, and motion billboards that play motion compositions. Main thread only.

#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"

class LumoraBoardObjectVisuals : public BoardObjectVisuals {
    DECLARE_CLASS(LumoraBoardObjectVisuals, BoardObjectVisuals)
public:
    LumoraBoardObjectVisuals() = default;

    Ref<BillboardPrimitive> newBillboard(DriveStar* owner) override;
    Ref<ModelPrimitive> newModelPrimitive(const String& modelFile) override;
    Ref<BoardParticles> newParticleDecorator(DriveStar* owner, int32_t layer) override;
    Ref<BillboardPrimitive> newTextBillboard(DriveStar* owner, const String& text, float size) override;
    Ref<BillboardPrimitive> newMotionBillboard(DriveStar* owner, const String& motionFile, const String& atlas) override;
    Ref<AnimationPrimitive> newAnimationPrimitive(DriveStar* owner) override;
    String compressedTexFileName(const String& file) const override;
};

#pragma once
// One fighting creature on the battle layer: its motion figure, status icon, ground shadow
// and event particles, moved, faded and shaken by the combat model. It stands where the
// model puts it, not where its citizen stands on the board. Refreshes 75 times a second;
// a move closes the gap with a time constant of 0.1 s and snaps within 0.01, a fade ends
// at exactly 0 or 1, a shake ends at the resting position. Main thread only.

#include "base/PAL/VertexMath.h"
#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"

class CreatureCombatDriveStar : public CitizenDriveStarBase {
    DECLARE_CLASS(CreatureCombatDriveStar, CitizenDriveStarBase)
public:
    // The scene layer a fight is drawn in.
    static constexpr const char* kBattleLayer = "battleLayer";

    CreatureCombatDriveStar() = default;
    ~CreatureCombatDriveStar() override;

    using CitizenDriveStarBase::initWithModel;
    void initWithModel(DriveModel* citizen) override;
    void initWithModel(DriveModel* citizen, const Vertex& position, bool horizontalFlip);
    int32_t defaultSelfRefreshFrequency() const override { return 75; }

    const Vertex& currentPosition() const { return currentPosition_; }
    void setCurrentPosition(const Vertex& position);
    const Vertex& destination() const { return destination_; }
    bool moving() const { return moving_; }
    bool horizontalFlip() const { return horizontalFlip_; }
    void setHorizontalFlip(bool flip);
    double lastDrawTime() const { return lastDrawTime_; }

    int32_t billboardList(std::span<Primitive*> list) override;
    void move(const Vertex& destination);
    void showParticle(const String& name, const Vertex& offset = {});
    void clearParticles();
    void setAlphaOverTime(double seconds, bool fadeIn);
    bool isFading() const { return alphaStartTime_ != 0; }
    void setAlphaMultiplier(float alpha) override;
    void updateScale(float scale);
    void startShakingMagnitude(double magnitude, double seconds);
    void stopShaking();
    bool isShaking() const { return shakingEndTime_ > 0; }
    // Made on first use, from the stage's entry of "shadowTextures".
    BillboardPrimitive* shadowBillboard();

    void selfRefresh() override;

protected:
    Vertex citizenPosition() const override { return currentPosition_; }

private:
    void prepareShadowBillboard();
    void updateShaking();

    double alphaTime_ = 0;
    double alphaStartTime_ = 0;
    bool alphaFadeIn_ = false;
    double shakingEndTime_ = 0;
    double shakingMagnitude_ = 0;
    Vertex originalPosition_;
    bool horizontalFlip_ = false;
    bool moving_ = false;
    Ref<BillboardPrimitive> shadowBillboard_;
    double lastDrawTime_ = 0;
    Vertex currentPosition_;
    Vertex destination_;
};

#pragma once
// Buildings: the picture for the cell's frame, a bouncing status sign when the building
// needs attention (its contract expired, it can be harvested), a bobbing water marker
// while watered and a tint while the cell waits in the action queue. Multi-phase items add
// a sign and pictures per preparation stage; factories a sign per factory state.
// Main thread only.

#include "vannic/framework/BoardObjects/FarmDriveStar.h"

class BuildingDriveStar : public FarmDriveStar {
    DECLARE_CLASS(BuildingDriveStar, FarmDriveStar)
public:
    BuildingDriveStar();
    ~BuildingDriveStar() override;

    using FarmDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    static constexpr int32_t defaultSelfRefreshFrequency() { return 15; }
    void refresh() override;
    void selfRefresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

    BillboardPrimitive* statusBillboard();
    BillboardPrimitive* waterBillboard();
    BillboardPrimitive* existingStatusBillboard() const { return statusBillboard_.get(); }
    BillboardPrimitive* existingWaterBillboard() const { return waterBillboard_.get(); }
    virtual void updateBillboard();
    virtual bool showStatus();
    bool checkIsDead();
    bool checkCanHarvest();
    virtual void updateStatus();
    virtual void updateWaterState();
    bool showWater() const;
    void updateColor();

    const Vertex& baseStatusOffset() const { return baseStatusOffset_; }
    void setBaseStatusOffset(const Vertex& offset) { baseStatusOffset_ = offset; }
    float statusBounceAnimation() const { return statusBounceAnimation_; }
    void setStatusBounceAnimation(float phase) { statusBounceAnimation_ = phase; }
    float waterBounceAnimation() const { return waterBounceAnimation_; }
    // One step of the sign's bounce phase: quick rise, slower fall, back to 0 after 2 pi.
    static float nextStatusBouncePhase(float phase);

protected:
    // Hides a billboard only when it shows, shows it only when hidden.
    static void setVisible(BillboardPrimitive* billboard, bool visible);
    // The sign set up from a drive-star data entry: size, offset (x, 0, z) and picture.
    void setUpStatusSign(const Dictionary* entry);

    bool isDead_ = false;
    bool canHarvest_ = false;
    bool inQueue_ = false;

private:
    Ref<BillboardPrimitive> statusBillboard_;
    Ref<BillboardPrimitive> waterBillboard_;
    Vertex baseStatusOffset_;
    float statusBounceAnimation_ = 0;
    float waterBounceAnimation_ = 0;
};

class MultiPhaseItemDriveStar : public BuildingDriveStar {
    DECLARE_CLASS(MultiPhaseItemDriveStar, BuildingDriveStar)
public:
    MultiPhaseItemDriveStar() = default;

    using BuildingDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    void updateBillboard() override;
    bool checkIsInPreparation();
    void updateStatus() override;
    int64_t preparationStage() const { return preparationStage_; }

private:
    int64_t preparationStage_ = -1;
};

class FactoryDriveStarBase : public BuildingDriveStar {
    DECLARE_CLASS(FactoryDriveStarBase, BuildingDriveStar)
public:
    FactoryDriveStarBase() = default;

    using BuildingDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    // 0 nothing to show, 1 idle, 2 contract running, 3 contract ready, 4 contract expired.
    int32_t state() const { return state_; }
    void updateStatus() override;
    void updateStatusTexture();

private:
    int32_t state_ = 1;
};

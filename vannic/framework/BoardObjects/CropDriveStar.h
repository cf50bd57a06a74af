#pragma once
// The simple board objects of the framework layer. A crop plot shows its plant at the
// growth frame over seeded or grown soil, a withered picture once dead and a bobbing water
// drop while watered. A decoration (also a river) shows its picture for the frame, a
// "ready" marker while it can be harvested and a water marker while watered. Both tint
// their picture while the cell waits in the action queue. Main thread only.

#include "vannic/framework/BoardObjects/FarmDriveStar.h"

class GameLoopTimerSelector;

class CropDriveStar : public FarmDriveStar {
    DECLARE_CLASS(CropDriveStar, FarmDriveStar)
public:
    CropDriveStar();
    ~CropDriveStar() override;

    using FarmDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    void refresh() override;
    void selfRefresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    void updatePosition() override;
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override;

    BillboardPrimitive* waterBillboard();
    BillboardPrimitive* existingWaterBillboard() const { return waterBillboard_.get(); }
    // The soil: nil when the item names no ground model or the scene gives none.
    ModelPrimitive* modelPrimitive();
    void updateBillboard();
    void updateWaterState();
    void updateColor();
    float bounceAnimation() const { return bounceAnimation_; }
    void setBounceAnimation(float phase) { bounceAnimation_ = phase; }
    bool waterAnimationEnabled() const { return waterAnimationEnabled_; }
    void setWaterAnimationEnabled(bool enabled) { waterAnimationEnabled_ = enabled; }
    bool isDead() const { return isDead_; }

private:
    void setSoilTexture(const String& texture);

    bool isDead_ = false;
    bool showingWater_ = false;
    bool showingQueued_ = false;
    bool waterAnimationEnabled_ = true;
    float bounceAnimation_ = 0;
    Ref<BillboardPrimitive> waterBillboard_;
    Ref<ModelPrimitive> modelPrimitive_;
    bool modelPrimitiveTried_ = false;
};

class DecorationDriveStar : public FarmDriveStar {
    DECLARE_CLASS(DecorationDriveStar, FarmDriveStar)
public:
    DecorationDriveStar();
    ~DecorationDriveStar() override;

    using FarmDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;
    void clear() override;

    BillboardPrimitive* readyBillboard();
    BillboardPrimitive* waterBillboard();
    BillboardPrimitive* existingReadyBillboard() const { return readyBillboard_.get(); }
    BillboardPrimitive* existingWaterBillboard() const { return waterBillboard_.get(); }
    void updateBillboard();
    void updateReadyState();
    void updateWaterState();
    void updateColor();
    // One bob step of the water marker, then a full refresh (the bob timer's operation).
    void animateWater();
    void clearWaterAnimationTimerSelector();
    const Ref<GameLoopTimerSelector>& waterAnimationTimerSelector() const { return waterTimer_; }
    float bounceAnimation() const { return bounceAnimation_; }
    void setBounceAnimation(float phase) { bounceAnimation_ = phase; }
    bool waterAnimationEnabled() const { return waterAnimationEnabled_; }
    void setWaterAnimationEnabled(bool enabled) { waterAnimationEnabled_ = enabled; }

private:
    bool showingReady_ = false;
    bool showingWater_ = false;
    bool showingQueued_ = false;
    bool waterAnimationEnabled_ = false;
    float bounceAnimation_ = 0;
    Ref<BillboardPrimitive> readyBillboard_;
    Ref<BillboardPrimitive> waterBillboard_;
    Ref<GameLoopTimerSelector> waterTimer_;
};

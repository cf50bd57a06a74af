#pragma once
// The 3D scene of one campaign region on its own scene layer: the background picture, one
// icon per level placed along the region's cubic curves, and the camera looking at them.
// It rebuilds itself when the levels, regions, constants, presets or player change, and
// runs a pulse along the level chain up to the player's level. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Combat/LevelIcon.h"
#include "vannic/lumora/Combat/Region.h"

class BillboardPrimitive;
class Notification;
class ParticleEmittersBillboardPrimitive;

class RegionDriveStar : public DriveStar {
    DECLARE_CLASS(RegionDriveStar, DriveStar)
public:
    RegionDriveStar() = default;
    ~RegionDriveStar() override;

    void refresh() override;
    void setHidden(bool hidden) override;
    int32_t billboardList(std::span<Primitive*> list) override;
    const std::vector<Ref<BillboardPrimitive>>& backgroundBillboards();
    bool hiddenState() const { return hiddenState_; }

private:
    std::vector<Ref<BillboardPrimitive>> backgroundBillboards_;
    bool backgroundMade_ = false;
    Ref<ParticleEmittersBillboardPrimitive> particlePrimitive_;
    bool hiddenState_ = false;
};

class RegionDriveModel : public DriveModel {
    DECLARE_CLASS(RegionDriveModel, DriveModel)
public:
    RegionDriveModel() = default;
    void initWithRegion(const Ref<RegionBase>& region) { region_ = region; }
    const Ref<RegionBase>& region() const { return region_; }
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    Ref<RegionBase> region_;
};

class RegionMap : public Object {
    DECLARE_CLASS(RegionMap, Object)
public:
    static constexpr const char* kLayerName = "regionSceneLayer";

    RegionMap() = default;
    ~RegionMap() override;

    void initWithRegion(const Ref<RegionBase>& region);
    void loadMap();
    void destructMap();
    void startLevelPulses();
    // The sweep's step: pulses one icon and moves along the chain, or ends the sweep.
    void pulseNextLevelIcon();
    void showRegionLayer();
    void hideRegionLayer();
    Point firstLevelPosition();
    void gameContextUpdated(const Notification& notification);

    // Where each of count levels stands on the curves (x, 0, depth), or nothing for a level
    // past the curves; curves of count 0 or less carry none.
    static std::vector<std::optional<Vertex>> curvePlacement(const Dictionary* placementCurves, size_t count);
    // Whether an update of these keys changes the map.
    static bool updateChangesMap(const Value& updatedKeys);

    const Ref<RegionBase>& region() const { return region_; }
    LevelIconDriveModel* iconForLevel(int32_t levelId) const;
    size_t iconCount() const;
    RegionDriveModel* background() const { return background_.get(); }
    int32_t currentPulsingLevelId() const { return currentPulsingLevelId_; }
    int32_t firstLevelId() const { return firstLevelId_; }
    bool sweepRunning() const { return static_cast<bool>(pulseTimer_); }

private:
    void setUpCamera();
    void stopLevelPulses();

    Ref<RegionBase> region_;
    Ref<Dictionary> levels_;
    Ref<RegionDriveModel> background_;
    Ref<GameLoopTimerSelector> pulseTimer_;
    int32_t currentPulsingLevelId_ = 0;
    int32_t firstLevelId_ = 0;
    size_t pulseSteps_ = 0;
};

#pragma once
// Level of detail driven by the frame rate. The controller is fed one frame-rate sample a
// second; asked to adjust, it lowers the level of named groups of drive stars (categories)
// while the rate stays at or below the floor and raises it again while the rate stays at or
// above the ceiling, one priority group at a time: the group of highest priority loses
// detail first and regains it last. Level 0 is the least detail. Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class DriveStar;
class PerformanceTracker;

// The level bookkeeping a category and a single object share: a level in [0, maxLOD].
struct LevelOfDetail {
    bool hasLODChanged = false;
    int32_t currentLOD = 3;
    int32_t maxLOD = 3;

    // NO (and the level pinned to the bound) when already at the top or bottom.
    bool increase();
    bool decrease();
};

// One named group of drive stars sharing a level. Members are not kept alive: one that is
// destroyed simply drops out.
class PerformanceCategory : public Object {
    DECLARE_CLASS(PerformanceCategory, Object)
public:
    PerformanceCategory() = default;

    // A new member is told the current level at once; a member added again is told nothing.
    void addDriveStar(DriveStar* driveStar);
    void removeDriveStar(DriveStar* driveStar);
    bool containsDriveStar(const DriveStar* driveStar) const;
    // A new maximum becomes the current level too, and every member is told.
    void setMaxLOD(int32_t maxLOD);
    // Tells every member the current level.
    void updateLevelOfDetail();
    bool increaseLOD() { return level_.increase(); }
    bool decreaseLOD() { return level_.decrease(); }

    float priority() const { return priority_; }
    void setPriority(float priority) { priority_ = priority; }
    int32_t currentLOD() const { return level_.currentLOD; }
    void setCurrentLOD(int32_t level) { level_.currentLOD = level; }
    int32_t maxLOD() const { return level_.maxLOD; }
    bool hasLODChanged() const { return level_.hasLODChanged; }
    void setHasLODChanged(bool changed) { level_.hasLODChanged = changed; }

private:
    LevelOfDetail level_;
    std::vector<WeakRef<DriveStar>> driveStars_;
    float priority_ = 0;
};

// The same level bookkeeping for a single object.
class PerformanceAttributes : public Object {
    DECLARE_CLASS(PerformanceAttributes, Object)
public:
    PerformanceAttributes() : PerformanceAttributes(3) {}
    explicit PerformanceAttributes(int32_t maxLOD);

    // A new maximum becomes the current level too.
    void setMaxLOD(int32_t maxLOD);
    bool increaseLOD() { return level_.increase(); }
    bool decreaseLOD() { return level_.decrease(); }

    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority) { priority_ = priority; }
    int32_t currentLOD() const { return level_.currentLOD; }
    void setCurrentLOD(int32_t level) { level_.currentLOD = level; }
    int32_t maxLOD() const { return level_.maxLOD; }
    bool hasLODChanged() const { return level_.hasLODChanged; }
    void setHasLODChanged(bool changed) { level_.hasLODChanged = changed; }

private:
    LevelOfDetail level_;
    int32_t priority_ = 0;
};

class PerformanceController : public Object {
    DECLARE_CLASS(PerformanceController, Object)
    DECLARE_SINGLETON(PerformanceController)
public:
    PerformanceController();
    ~PerformanceController() override;

    void recordFrameRateSample(int32_t framesPerSecond);
    // Made and kept on first request; nil for a nil name.
    PerformanceCategory* categoryForName(const String& name);
    void registerDriveStar(DriveStar* driveStar, const String& categoryName);
    void unregisterDriveStar(DriveStar* driveStar, const String& categoryName);
    // The mean rate at the last adjustment is below the floor.
    bool inPoorPerformance() const { return cachedAverageFps_ < static_cast<float>(frameRateFloor_); }
    // One step: moves the first priority group that can still move by one level.
    void adjustLevelOfDetail();

    int32_t frameRateFloor() const { return frameRateFloor_; }
    void setFrameRateFloor(int32_t floor) { frameRateFloor_ = floor; }
    int32_t frameRateCeiling() const { return frameRateCeiling_; }
    void setFrameRateCeiling(int32_t ceiling) { frameRateCeiling_ = ceiling; }
    PerformanceTracker& fpsTracker() { return *fpsTracker_; }
    float cachedAverageFps() const { return cachedAverageFps_; }
    float fpsAtLastAdjustment() const { return fpsAtLastAdjustment_; }

private:
    std::vector<std::pair<String, Ref<PerformanceCategory>>> nameToCategory_;  // in creation order
    Ref<PerformanceTracker> fpsTracker_;
    float cachedAverageFps_ = 30;
    float fpsAtLastAdjustment_ = -1;  // -1: none yet
    int32_t frameRateFloor_ = 20;
    int32_t frameRateCeiling_ = 30;
};

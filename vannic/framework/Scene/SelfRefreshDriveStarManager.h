#pragma once
// One scheduler for drive stars that redraw themselves at a fixed rate: each registered
// drive star gets a fire time, and once per frame refreshAll refreshes every one whose time
// has come and schedules its next. A statistics mode measures the refresh time per class
// and logs a summary every 120 frames. Registration does not keep a drive star alive; one
// that dies is dropped. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class SelfRefreshDriveStar;

class SelfRefreshDriveStarManager : public Object {
    DECLARE_CLASS(SelfRefreshDriveStarManager, Object)
    DECLARE_SINGLETON(SelfRefreshDriveStarManager)
public:
    struct SRDSContainer {
        double fireTime = 0;  // application time
        WeakRef<SelfRefreshDriveStar> driveStar;
    };
    // One line of the statistics summary.
    struct SRDSClassPerformance {
        std::string className;
        double milliseconds = 0;  // per frame
        int32_t instances = 0;
        int32_t averageFrequency = 0;
    };

    SelfRefreshDriveStarManager() = default;

    bool containsDriveStar(const SelfRefreshDriveStar* driveStar) const;
    // First refresh one interval from now; a second registration changes nothing.
    void registerDriveStar(SelfRefreshDriveStar* driveStar);
    void unregisterDriveStar(const SelfRefreshDriveStar* driveStar);
    // The next fire time: one interval on, or one interval from now for a drive star that
    // fell more than four intervals behind (no burst of catching up).
    static void updateContainerFireTime(SRDSContainer& container, double now);
    // Refreshes the due drive stars in registration order. Drive stars registered during the
    // walk wait for the next frame; one unregistered during it is not called.
    void refreshAll();

    // The summary lines, largest time first (times under 1 ms apart count as equal).
    std::vector<SRDSClassPerformance> classPerformance() const;
    void printStats() const;
    void clearClassTimes();
    bool showStatistics() const { return showStatistics_; }
    void setShowStatistics(bool show) { showStatistics_ = show; }
    size_t driveStarCount() const { return driveStars_.size(); }
    const std::vector<SRDSContainer>& driveStars() const { return driveStars_; }

private:
    void forget(const SelfRefreshDriveStar* driveStar);

    std::vector<SRDSContainer> driveStars_;  // registration order
    std::unordered_map<const SelfRefreshDriveStar*, WeakRef<SelfRefreshDriveStar>> containsMap_;
    std::vector<std::pair<std::string, double>> classTimes_;  // seconds per class, first refresh order
    int32_t classTimeIterations_ = 0;
    bool showStatistics_ = false;
};

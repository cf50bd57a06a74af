#include "vannic/framework/Scene/SelfRefreshDriveStarManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(SelfRefreshDriveStarManager)

namespace {
constexpr int32_t kFramesPerSummary = 120;

double intervalOf(const SelfRefreshDriveStar& driveStar) {
    // Frequency 0 (or less) never comes due.
    const int32_t frequency = driveStar.refreshFrequency();
    return frequency > 0 ? 1.0 / frequency : std::numeric_limits<double>::infinity();
}
}  // namespace

bool SelfRefreshDriveStarManager::containsDriveStar(const SelfRefreshDriveStar* driveStar) const {
    const auto found = containsMap_.find(driveStar);
    // A dead entry whose address was reused by a new drive star does not count.
    return found != containsMap_.end() && found->second.refersTo(driveStar);
}

void SelfRefreshDriveStarManager::registerDriveStar(SelfRefreshDriveStar* driveStar) {
    if (!driveStar || containsDriveStar(driveStar)) return;
    forget(driveStar);  // a stale entry at the same address
    driveStars_.push_back({AppDelegateBase::absoluteTimeGetCurrent() + intervalOf(*driveStar), driveStar});
    containsMap_[driveStar] = driveStar;
}

void SelfRefreshDriveStarManager::unregisterDriveStar(const SelfRefreshDriveStar* driveStar) {
    if (!containsDriveStar(driveStar)) return;
    forget(driveStar);
}

void SelfRefreshDriveStarManager::forget(const SelfRefreshDriveStar* driveStar) {
    const auto found = containsMap_.find(driveStar);
    if (found == containsMap_.end()) return;
    const auto container = std::find_if(driveStars_.begin(), driveStars_.end(), [&](const SRDSContainer& c) {
        return c.driveStar.refersTo(driveStar) || (!found->second.refersTo(driveStar) && c.driveStar.expired());
    });
    if (container != driveStars_.end()) driveStars_.erase(container);
    containsMap_.erase(found);
}

void SelfRefreshDriveStarManager::updateContainerFireTime(SRDSContainer& container, double now) {
    Ref<SelfRefreshDriveStar> driveStar = container.driveStar.lock();
    const double interval = driveStar ? intervalOf(*driveStar) : std::numeric_limits<double>::infinity();
    container.fireTime = container.fireTime < now - 4 * interval ? now + interval : container.fireTime + interval;
}

void SelfRefreshDriveStarManager::refreshAll() {
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    const size_t n = driveStars_.size();
    // By position in the current list, which a refresh may shorten or lengthen.
    for (size_t i = 0; i < n && i < driveStars_.size(); ++i) {
        SRDSContainer& container = driveStars_[i];
        if (container.fireTime - now > 0) continue;
        Ref<SelfRefreshDriveStar> driveStar = container.driveStar.lock();
        if (!driveStar) {
            std::erase_if(containsMap_, [](const auto& entry) { return entry.second.expired(); });
            driveStars_.erase(driveStars_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            continue;
        }
        updateContainerFireTime(container, now);
        if (!showStatistics_) {
            driveStar->selfRefresh();
            continue;
        }
        const double start = AppDelegateBase::absoluteTimeGetCurrent();
        driveStar->selfRefresh();
        const double spent = AppDelegateBase::absoluteTimeGetCurrent() - start;
        const std::string name = driveStar->classInfo().name();
        auto entry = std::find_if(classTimes_.begin(), classTimes_.end(), [&](const auto& e) { return e.first == name; });
        if (entry == classTimes_.end()) {
            classTimes_.emplace_back(name, spent);
        } else {
            entry->second += spent;
        }
    }
    if (!showStatistics_) return;
    if (classTimeIterations_++ >= kFramesPerSummary - 1) {
        printStats();
        clearClassTimes();
    }
}

std::vector<SelfRefreshDriveStarManager::SRDSClassPerformance> SelfRefreshDriveStarManager::classPerformance() const {
    std::vector<SRDSClassPerformance> lines;
    for (const auto& [name, seconds] : classTimes_) {
        SRDSClassPerformance line{name, classTimeIterations_ > 0 ? seconds * 1000 / classTimeIterations_ : 0, 0, 0};
        int64_t frequencies = 0;
        for (const SRDSContainer& container : driveStars_) {
            Ref<SelfRefreshDriveStar> driveStar = container.driveStar.lock();
            if (!driveStar || name != driveStar->classInfo().name()) continue;
            ++line.instances;
            frequencies += driveStar->refreshFrequency();
        }
        line.averageFrequency = line.instances > 0 ? static_cast<int32_t>(frequencies / line.instances) : 0;
        lines.push_back(std::move(line));
    }
    // Largest first; a line goes before the first one it exceeds by a millisecond or more,
    // so times closer than that keep their order.
    std::vector<SRDSClassPerformance> ordered;
    for (SRDSClassPerformance& line : lines) {
        auto at = std::find_if(ordered.begin(), ordered.end(),
                               [&](const SRDSClassPerformance& o) { return line.milliseconds - o.milliseconds >= 1; });
        ordered.insert(at, std::move(line));
    }
    return ordered;
}

void SelfRefreshDriveStarManager::printStats() const {
    const std::vector<SRDSClassPerformance> lines = classPerformance();
    double total = 0;
    for (const SRDSClassPerformance& line : lines) total += line.milliseconds;
    LOG_DIAG("Total SelfRefreshDriveStars: %zu (%f milliseconds)\n", driveStars_.size(), total);
    for (const SRDSClassPerformance& line : lines)
        LOG_DIAG("    %s ms: %f\t(%d instances with average frequency %d)\n", line.className.c_str(), line.milliseconds,
                 line.instances, line.averageFrequency);
}

void SelfRefreshDriveStarManager::clearClassTimes() {
    classTimes_.clear();
    classTimeIterations_ = 0;
}

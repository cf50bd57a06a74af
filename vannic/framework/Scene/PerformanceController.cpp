#include "vannic/framework/Scene/PerformanceController.h"

#include <algorithm>

#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/PerformanceTracker.h"

DEFINE_CLASS(PerformanceCategory)
DEFINE_CLASS(PerformanceAttributes)
DEFINE_CLASS(PerformanceController)

bool LevelOfDetail::increase() {
    if (currentLOD >= maxLOD) {
        currentLOD = maxLOD;
        return false;
    }
    ++currentLOD;
    hasLODChanged = true;
    return true;
}

bool LevelOfDetail::decrease() {
    if (currentLOD <= 0) {
        currentLOD = 0;
        return false;
    }
    --currentLOD;
    hasLODChanged = true;
    return true;
}

// ---- category ----

bool PerformanceCategory::containsDriveStar(const DriveStar* driveStar) const {
    return std::any_of(driveStars_.begin(), driveStars_.end(),
                       [driveStar](const WeakRef<DriveStar>& member) { return member.refersTo(driveStar); });
}

void PerformanceCategory::addDriveStar(DriveStar* driveStar) {
    if (!driveStar || containsDriveStar(driveStar)) return;
    std::erase_if(driveStars_, [](const WeakRef<DriveStar>& member) { return member.expired(); });
    driveStars_.emplace_back(driveStar);
    driveStar->updateLevelOfDetail(level_.currentLOD);
}

void PerformanceCategory::removeDriveStar(DriveStar* driveStar) {
    std::erase_if(driveStars_, [driveStar](const WeakRef<DriveStar>& member) { return member.refersTo(driveStar); });
}

void PerformanceCategory::setMaxLOD(int32_t maxLOD) {
    if (maxLOD == level_.maxLOD) return;
    level_.maxLOD = level_.currentLOD = maxLOD;
    updateLevelOfDetail();
}

void PerformanceCategory::updateLevelOfDetail() {
    // A member's answer may change the membership: walk a snapshot of live members.
    std::vector<Ref<DriveStar>> members;
    members.reserve(driveStars_.size());
    for (const WeakRef<DriveStar>& member : driveStars_)
        if (Ref<DriveStar> live = member.lock()) members.push_back(live);
    for (const Ref<DriveStar>& member : members) member->updateLevelOfDetail(level_.currentLOD);
}

// ---- attributes ----

PerformanceAttributes::PerformanceAttributes(int32_t maxLOD) { level_.maxLOD = level_.currentLOD = maxLOD; }

void PerformanceAttributes::setMaxLOD(int32_t maxLOD) {
    if (maxLOD == level_.maxLOD) return;
    level_.maxLOD = level_.currentLOD = maxLOD;
}

// ---- controller ----

PerformanceController::PerformanceController() : fpsTracker_(make<PerformanceTracker>(10)) {}

PerformanceController::~PerformanceController() = default;

void PerformanceController::recordFrameRateSample(int32_t framesPerSecond) {
    fpsTracker_->addSample(static_cast<float>(framesPerSecond));
}

PerformanceCategory* PerformanceController::categoryForName(const String& name) {
    if (name.isNil()) return nullptr;
    for (const auto& [key, category] : nameToCategory_)
        if (key == name) return category.get();
    nameToCategory_.emplace_back(name, make<PerformanceCategory>());
    return nameToCategory_.back().second.get();
}

void PerformanceController::registerDriveStar(DriveStar* driveStar, const String& categoryName) {
    if (PerformanceCategory* category = categoryForName(categoryName)) category->addDriveStar(driveStar);
}

void PerformanceController::unregisterDriveStar(DriveStar* driveStar, const String& categoryName) {
    if (PerformanceCategory* category = categoryForName(categoryName)) category->removeDriveStar(driveStar);
}

void PerformanceController::adjustLevelOfDetail() {
    if (nameToCategory_.empty()) return;
    const float fps = fpsTracker_->average();
    cachedAverageFps_ = fps;
    if (fpsAtLastAdjustment_ == -1) fpsAtLastAdjustment_ = fps;
    const auto floor = static_cast<float>(frameRateFloor_);
    const auto ceiling = static_cast<float>(frameRateCeiling_);
    if (floor < fps && fps < ceiling) {
        fpsAtLastAdjustment_ = fps;
        return;
    }
    const bool raising = fps >= ceiling;
    // Only while the rate has not moved the other way since the last step.
    if (raising ? fps < fpsAtLastAdjustment_ : fps > fpsAtLastAdjustment_) {
        fpsAtLastAdjustment_ = fps;
        return;
    }
    std::vector<PerformanceCategory*> order;
    order.reserve(nameToCategory_.size());
    for (const auto& entry : nameToCategory_) order.push_back(entry.second.get());
    std::stable_sort(order.begin(), order.end(), [raising](const PerformanceCategory* a, const PerformanceCategory* b) {
        return raising ? a->priority() < b->priority() : a->priority() > b->priority();
    });
    bool changed = false;
    for (size_t i = 0; i < order.size(); ++i) {
        PerformanceCategory* category = order[i];
        const auto group = static_cast<float>(static_cast<int32_t>(order[i == 0 ? 0 : i - 1]->priority()));
        if (changed && category->priority() != group) break;
        if (raising ? category->increaseLOD() : category->decreaseLOD()) {
            category->updateLevelOfDetail();
            changed = true;
        }
    }
    fpsAtLastAdjustment_ = cachedAverageFps_;
}

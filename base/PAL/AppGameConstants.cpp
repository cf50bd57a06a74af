#include "base/PAL/AppGameConstants.h"

#include "base/PAL/GameConstantsPort.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS(AppGameConstantsFields)
DEFINE_CLASS(AppGameConstants)

namespace {
// Where character images are looked for until the server names a folder.
constexpr const char* kPlaceholderCharacterImagePath = "http://localhost/";
}  // namespace

String AppGameConstants::characterImagePath() const {
    return characterImagePath_.isEmpty() ? String(kPlaceholderCharacterImagePath) : characterImagePath_;
}

String AppGameConstants::tutorialGuide() const { return tutorialGuide_.isEmpty() ? gameGuide_ : tutorialGuide_; }

String AppGameConstants::contentVersionForAddress() {
    const String version = GameConstantsPort::instance().contentVersion();
    return version.isNil() ? String("") : version;
}

String AppGameConstants::guideImagePath() const {
    return format("%@%@_popup.png?v=%@", characterImagePath(), gameGuide_, contentVersionForAddress());
}

int32_t AppGameConstants::particleTargetFPS() const { return particleTargetFPS_ < 1 ? 30 : particleTargetFPS_; }

int32_t AppGameConstants::particleCutOffFPS() const { return particleCutOffFPS_ < 1 ? 6 : particleCutOffFPS_; }

float AppGameConstants::particleTimeout() const { return particleTimeout_ > 0.0f ? particleTimeout_ : 0.5f; }

float AppGameConstants::avatarDistancePerAnimation() const { return avatarDistancePerAnimation_ > 0.0f ? avatarDistancePerAnimation_ : 0.13f; }

int32_t AppGameConstants::rewardCollectionRadius() const { return rewardCollectionRadius_ < 1 ? 120 : rewardCollectionRadius_; }

float AppGameConstants::particleThrottleForFrameRate(float frameRate) const {
    const int32_t target = particleTargetFPS();
    if (frameRate >= static_cast<float>(target)) return 1.0f;
    if (frameRate < static_cast<float>(particleCutOffFPS())) return 0.0f;
    return frameRate / static_cast<float>(target);
}

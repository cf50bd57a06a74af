#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/BoardObjects/AvatarBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(AvatarDriveStarBase)

namespace {

constexpr int32_t kAvatarLayer = 100;
constexpr int32_t kAvatarPriority = 20;
constexpr float kStatusIconLift = 1.3f;

// The game's constants, or their defaults while none arrived.
Ref<AppGameConstants> gameConstants() {
    GameContextBase* game = ContentContext::game();
    Ref<AppGameConstants> constants(game ? dynamic_cast<AppGameConstants*>(game->appConstants().get()) : nullptr);
    return constants ? constants : make<AppGameConstants>();
}

const char* emotionTextureKey(int32_t emotion) {
    static constexpr const char* kKeys[] = {"happyTexture",     "unhappyTexture",        "waitingTexture",        "waitingForDrinkTexture",
                                            "thinkingTexture",  "noMirrorTexture",       "noChangingRoomTexture", "noTableOrChairTexture"};
    return emotion >= 1 && emotion <= 8 ? kKeys[emotion - 1] : nullptr;
}

}  // namespace

AvatarDriveStarBase::~AvatarDriveStarBase() {
    if (avatarBillboard_) avatarBillboard_->ownerRelease();
    if (avatarStatusBillboard_) avatarStatusBillboard_->ownerRelease();
}

void AvatarDriveStarBase::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, gameConstants()->avatarStepFrequency());
    avatarStateIndex_ = 0;
    animationFrameIndex_ = 0;
    animationFrameStartTime_ = 0;
    currentFrame_ = 0;
    currentAction_ = String("");
    avatar_ = dynamic_cast<AvatarBase*>(model);
}

int32_t AvatarDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t count = SelfRefreshDriveStar::billboardList(list);
    for (Primitive* primitive : {static_cast<Primitive*>(avatarBillboard_.get()), static_cast<Primitive*>(avatarStatusBillboard_.get())})
        if (primitive && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = primitive;
    return count;
}

void AvatarDriveStarBase::clear() {
    avatar_ = nullptr;
    SelfRefreshDriveStar::clear();
}

Ref<BillboardPrimitive> AvatarDriveStarBase::newAvatarBillboard() {
    Ref<BillboardPrimitive> billboard = BoardObjectVisuals::instance().newBillboard(this);
    billboard->setWidth(1.0f);
    billboard->setHeight(2.0f);
    billboard->setPriority(kAvatarPriority);
    billboard->setLayer(kAvatarLayer);
    return billboard;
}

BillboardPrimitive* AvatarDriveStarBase::avatarBillboard() {
    if (!avatarBillboard_) avatarBillboard_ = newAvatarBillboard();
    return avatarBillboard_.get();
}

BillboardPrimitive* AvatarDriveStarBase::avatarStatusBillboard() {
    if (!avatarStatusBillboard_) {
        avatarStatusBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        Ref<Dictionary> indicator = board_objects::driveStarEntry("statusIndicator");
        avatarStatusBillboard_->setWidth(indicator ? indicator->floatForKey("width") : 0.0f);
        avatarStatusBillboard_->setHeight(indicator ? indicator->floatForKey("height") : 0.0f);
        avatarStatusBillboard_->setLayer(kAvatarLayer);
    }
    return avatarStatusBillboard_.get();
}

bool AvatarDriveStarBase::shouldFlipHorizontally() const {
    const int32_t orientation = avatar_ ? avatar_->avatarOrientation() : 0;
    return orientation == 0 || orientation == 3;
}

// ---------------------------------------------------------------- frames

int32_t AvatarDriveStarBase::nextFrameIndex() {
    Ref<Array> textures = avatar_ ? avatar_->textures() : Ref<Array>();
    const int64_t textureCount = textures ? static_cast<int64_t>(textures->count()) : 0;
    if (textureCount == 0) return -1;
    if (!(avatar_->action() == currentAction_)) {
        currentAction_ = avatar_->action();
        currentFrame_ = 0;
        animationFrameIndex_ = 0;
        animationFrameStartTime_ = 0;
    }
    Ref<Dictionary> timings = currentAction_.isEmpty() ? Ref<Dictionary>() : avatar_->animationTimings();
    Ref<Array> frames = timings ? timings->arrayForKey(currentAction_) : Ref<Array>();
    const int64_t frameCount = frames ? static_cast<int64_t>(frames->count()) : 0;
    if (frameCount > 0 && animationFrameIndex_ < frameCount) {
        const double now = AppDelegateBase::absoluteTimeGetCurrent();
        int32_t index = animationFrameIndex_;
        if (animationFrameStartTime_ == 0) {
            index = 0;
        } else if (animationFrameStartTime_ + animationFrameDuration_ <= now) {
            if (index + 1 < frameCount) ++index;
            else if (!holdLastFrame()) index = 0;
        }
        if (index != animationFrameIndex_ || animationFrameStartTime_ == 0) {
            animationFrameIndex_ = index;
            animationFrameStartTime_ = now;
            const Dictionary* entry = frames->objectAtIndex(static_cast<size_t>(index)).ptr<Dictionary>();
            currentFrame_ = entry ? entry->intForKey("frameId") : 0;
            animationFrameDuration_ = entry ? entry->floatForKey("duration") : 0.0f;
        }
        return currentFrame_ >= textureCount ? static_cast<int32_t>(textureCount - 1) : currentFrame_;
    }
    if (avatarStateIndex_ >= textureCount && holdLastFrame()) return static_cast<int32_t>(textureCount - 1);
    return static_cast<int32_t>(avatarStateIndex_ % textureCount);
}

Ref<Dictionary> AvatarDriveStarBase::currentFrameInfo() {
    if (!avatar_ || avatar_->action().isEmpty()) return {};
    Ref<Dictionary> timings = avatar_->animationTimings();
    Ref<Array> frames = timings ? timings->arrayForKey(avatar_->action()) : Ref<Array>();
    if (!frames || animationFrameIndex_ < 0 || static_cast<size_t>(animationFrameIndex_) >= frames->count()) return {};
    return Ref<Dictionary>(frames->objectAtIndex(static_cast<size_t>(animationFrameIndex_)).ptr<Dictionary>());
}

Ref<Dictionary> AvatarDriveStarBase::getParticleFromFrameInfo() {
    Ref<Dictionary> info = currentFrameInfo();
    return info ? info->dictionaryForKey("particle") : Ref<Dictionary>();
}

String AvatarDriveStarBase::getSoundFromFrameInfo() {
    Ref<Dictionary> info = currentFrameInfo();
    return info ? info->stringForKey("sound") : String();
}

bool AvatarDriveStarBase::mustRefreshTexture() const {
    if (avatarStateIndex_ == 0) return true;
    return avatarDistanceSinceLastAnimation_ >= gameConstants()->avatarDistancePerAnimation() / distancePerAnimationRatio();
}

void AvatarDriveStarBase::updateAvatarBillboard() {
    if (!avatar_ || avatar_->hide()) return;
    Ref<Array> textures = avatar_->textures();
    if (!textures) return;
    avatarBillboard()->setHorizontalFlip(shouldFlipHorizontally());
    avatarDistanceSinceLastAnimation_ += avatar_->lastTravelDistance();
    if (!mustRefreshTexture()) return;
    const int32_t index = nextFrameIndex();
    if (index >= 0 && static_cast<size_t>(index) < textures->count()) {
        const String file = textures->stringAtIndex(static_cast<size_t>(index));
        avatarBillboard()->setTextureFile(file);
        textureWasUpdated(file);
    }
    ++avatarStateIndex_;
    avatarDistanceSinceLastAnimation_ = 0;
}

void AvatarDriveStarBase::forceAvatarUpdate() {
    avatarStateIndex_ = 0;
    refresh();
}

// ---------------------------------------------------------------- emotion icon

int32_t AvatarDriveStarBase::avatarStatusBillboardLayer() { return avatarBillboard()->layer(); }

void AvatarDriveStarBase::updateAvatarStatusBillboard() {
    if (!avatar_ || avatar_->hide()) return;
    const char* key = emotionTextureKey(avatar_->emotionState());
    if (!key) {
        avatarStatusBillboard()->setHidden(true);
        return;
    }
    Ref<Dictionary> indicator = board_objects::driveStarEntry("statusIndicator");
    BillboardPrimitive* icon = avatarStatusBillboard();
    if (indicator) icon->setTextureFile(indicator->stringForKey(key));
    icon->setOffset(indicator ? Vertex{indicator->floatForKey("offsetX"), indicator->floatForKey("offsetY") + kStatusIconLift,
                                       indicator->floatForKey("offsetZ")}
                              : Vertex{0, kStatusIconLift, 0});
    icon->setPriority(avatarStatusBillboardPriority());
    icon->setLayer(avatarStatusBillboardLayer());
}

// ---------------------------------------------------------------- tick and display

void AvatarDriveStarBase::refresh() {
    updateAvatarBillboard();
    SelfRefreshDriveStar::refresh();
}

void AvatarDriveStarBase::selfRefresh() {
    // The avatar may let go of its view while it acts.
    Ref<DriveStar> keep(this);
    if (avatar_ && avatar_->active()) {
        const bool acted = avatar_->act();
        const bool stepped = avatar_ && avatar_->step();
        const bool animated = avatar_ && avatar_->processActionAnimation();
        if (acted || animated) forceAvatarUpdate();
        else refresh();
        if (stepped) {
            updatePosition();
            setCollisionOffset();
        }
    }
    SelfRefreshDriveStar::selfRefresh();
}

void AvatarDriveStarBase::updatePosition() {
    if (avatar_) {
        const Vertex at = avatar_->position();
        const Vertex& now = position();
        // A new position places the billboards itself.
        if (at.x != now.x || at.y != now.y || at.z != now.z) {
            setPosition(at);
            return;
        }
    }
    SelfRefreshDriveStar::updatePosition();
}

void AvatarDriveStarBase::setHidden(bool hidden) {
    avatarBillboard()->setHidden(hidden);
    avatarStatusBillboard()->setHidden(hidden);
}

void AvatarDriveStarBase::setAlphaMultiplier(float alpha) {
    SelfRefreshDriveStar::setAlphaMultiplier(alpha);
    if (avatarBillboard_) avatarBillboard_->setAlphaMultiplier(alphaMultiplier());
    if (avatarStatusBillboard_) avatarStatusBillboard_->setAlphaMultiplier(alphaMultiplier());
}

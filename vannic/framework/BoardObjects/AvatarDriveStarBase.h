#pragma once
// The view of a walking avatar: the figure, whose texture is picked frame by frame from the
// avatar's texture list (by its action's frame timings, else by the count of texture
// changes), and the emotion icon above it. It ticks itself at the game's avatar step rate:
// each tick runs an active avatar's decisions, one step and its action animation. The
// figure's texture changes only when an update is forced or the avatar has walked the
// distance per animation. Main thread only.

#include <cstdint>

#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class AvatarBase;
class BillboardPrimitive;
class Dictionary;

class AvatarDriveStarBase : public SelfRefreshDriveStar {
    DECLARE_CLASS(AvatarDriveStarBase, SelfRefreshDriveStar)
public:
    AvatarDriveStarBase() = default;
    ~AvatarDriveStarBase() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;
    AvatarBase* avatar() const { return avatar_; }

    int32_t billboardList(std::span<Primitive*> list) override;
    // Lets go of the avatar and stops the tick.
    void clear() override;

    // Made on first use.
    BillboardPrimitive* avatarBillboard();
    BillboardPrimitive* avatarStatusBillboard();

    // Facing +z or -x.
    virtual bool shouldFlipHorizontally() const;
    virtual float distancePerAnimationRatio() const { return 1.0f; }
    // The index in the texture list to show; -1 without textures.
    int32_t nextFrameIndex();
    // "particle" and "sound" of the current frame of the avatar's action; nil when none.
    Ref<Dictionary> getParticleFromFrameInfo();
    String getSoundFromFrameInfo();
    // Advances the figure's texture when one is due.
    void updateAvatarBillboard();
    bool mustRefreshTexture() const;
    // After every texture change.
    virtual void textureWasUpdated(const String& file) {}
    // Shows the icon of the avatar's emotion; other emotions hide it.
    virtual void updateAvatarStatusBillboard();
    int32_t avatarStatusBillboardLayer();
    virtual int32_t avatarStatusBillboardPriority() const { return 1; }
    // The texture changes at the next refresh.
    void forceAvatarUpdate();
    // Frame lists loop unless this answers YES.
    virtual bool holdLastFrame() const { return false; }
    // After every step that moved.
    virtual void setCollisionOffset() {}

    void refresh() override;
    void selfRefresh() override;
    // Takes the avatar's position, then places the billboards.
    void updatePosition() override;
    bool hasDynamicPosition() const override { return true; }
    void setHidden(bool hidden) override;
    void setAlphaMultiplier(float alpha) override;

    const String& currentAction() const { return currentAction_; }
    int32_t avatarStateIndex() const { return avatarStateIndex_; }
    double animationFrameStartTime() const { return animationFrameStartTime_; }
    float animationFrameDuration() const { return animationFrameDuration_; }
    float avatarDistanceSinceLastAnimation() const { return avatarDistanceSinceLastAnimation_; }
    int32_t animationFrameIndex() const { return animationFrameIndex_; }
    int32_t currentFrame() const { return currentFrame_; }

protected:
    // The figure's billboard, made once: 1 by 2, priority 20, layer 100.
    virtual Ref<BillboardPrimitive> newAvatarBillboard();

private:
    // The current frame entry of the avatar's action; nil when none.
    Ref<Dictionary> currentFrameInfo();

    Ref<BillboardPrimitive> avatarBillboard_;
    Ref<BillboardPrimitive> avatarStatusBillboard_;
    String currentAction_;
    int32_t avatarStateIndex_ = 0;
    double animationFrameStartTime_ = 0;
    float animationFrameDuration_ = 0;
    AvatarBase* avatar_ = nullptr;
    float avatarDistanceSinceLastAnimation_ = 0;
    int32_t animationFrameIndex_ = 0;
    int32_t currentFrame_ = 0;
};

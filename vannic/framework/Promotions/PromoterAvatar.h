#pragma once
// A walking figure that carries an ad onto the home board through a door in its wall,
// wanders, shows the ad's dialog when tapped and then walks back out and closes the door
// behind it. The game controller makes one only when its game lets avatars spawn.
// Main thread only.

#include "base/PAL/Vertex.h"
#include "vannic/framework/BoardObjects/AvatarBase.h"
#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"
#include "vannic/framework/Promotions/PromotionAds.h"

class LegacyWallFeature;
class PathFinder;
class PromotionAdDialogView;

class PromoterAvatar : public AvatarBase {
    DECLARE_CLASS(PromoterAvatar, AvatarBase)
public:
    // States it passes through.
    static constexpr int32_t kWandering = 0;
    static constexpr int32_t kLeaveRequested = 6;
    static constexpr int32_t kWalkingOut = 7;
    static constexpr int32_t kGone = 9;

    PromoterAvatar() = default;
    // A dialog still showing closes with it.
    ~PromoterAvatar() override;
    // Hidden, standing still, carrying the ad.
    void initWithAd(const Ref<PromotionAdAvatar>& ad);

    const Ref<PromotionAdAvatar>& ad() const { return ad_; }
    const Ref<PromotionAdDialogView>& currentlyShowingDialog() const { return currentlyShowingDialog_; }
    const Vertex& doorLocation() const { return doorLocation_; }
    bool justEntered() const { return justEntered_; }

    bool walking() override { return true; }
    bool active() override { return true; }
    bool isTappable() const override { return true; }
    bool isPromoter() override { return true; }
    // The current board's, or nullptr.
    PathFinder* pathFinder() const;

    // Through a random usable door of the board's wall; NO without walls or a door.
    bool enter() override;
    bool act() override;
    // Toward its door once leaving was requested; NO in any other state.
    bool walkOut() override;
    void tapped() override;
    void dialogDidClose(Object* dialog);
    // Off the board for good: unbound, hidden and without a view.
    void goAway();
    // Hiding closes an open door first.
    void setHide(bool hide) override;
    void openDoorToEnter(bool entering) override;
    void closeDoor() override;
    void pickNewPromotionDestination();
    Ref<DriveStar> driveStarInstanceForThisModel() override;

private:
    // How the game controller binds it, by name.
    void bindBoard(const Ref<Object>& board);
    // Gone once through its door: door shut, hidden, state 9, so another may come.
    void leaveThroughDoor();

    Ref<PromotionAdAvatar> ad_;
    Ref<PromotionAdDialogView> currentlyShowingDialog_;
    Vertex doorLocation_;
    bool justEntered_ = false;
};

// The promoter's figure, with the ad's icon above its head until the ad is shown.
class PromoterAvatarDriveStarBase : public AvatarDriveStarBase {
    DECLARE_CLASS(PromoterAvatarDriveStarBase, AvatarDriveStarBase)
public:
    PromoterAvatarDriveStarBase() = default;
    virtual Vertex statusOffset() const { return {-0.1f, 2.3f, -0.25f}; }
    void updateAvatarStatusBillboard() override;
    const String& currentIconUrl() const { return currentIconUrl_; }

private:
    String currentIconUrl_;
};

// The game's: the icon sits lower, beside the head.
class PromoterAvatarDriveStar : public PromoterAvatarDriveStarBase {
    DECLARE_CLASS(PromoterAvatarDriveStar, PromoterAvatarDriveStarBase)
public:
    PromoterAvatarDriveStar() = default;
    Vertex statusOffset() const override { return {-0.5f, 1.2f, -0.5f}; }
};

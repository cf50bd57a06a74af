#pragma once
// The game's profile page (five tabs over the board's art), the page of the wall of the
// player whose board is visited, and the inbox page. Reached as "ProfileViewController",
// "VisitingViewController" and "MessageCenterViewController". Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/MessageCenterViewControllerBase.h"
#include "vannic/framework/Social/ProfileViewControllerBase.h"

#define PROFILE_VIEW_CONTROLLER_FIELDS(F)                                          \
    F(Ref<UIButton>, closeButton, setCloseButton)                                  \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)   \
    F(Ref<UIImageView>, flexibleTabBevelImageView, setFlexibleTabBevelImageView)   \
    F(Ref<UIImageView>, dialogBackgroundFoliageImageView, setDialogBackgroundFoliageImageView) \
    F(Ref<UIImageView>, backgroundBorderImageView, setBackgroundBorderImageView)   \
    F(Ref<UIImageView>, dialogBevelInsideImageView, setDialogBevelInsideImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class ProfileViewController : public ProfileViewControllerBase {
    DECLARE_MODEL(ProfileViewController, ProfileViewControllerBase, PROFILE_VIEW_CONTROLLER_FIELDS)
public:
    ProfileViewController() = default;
    explicit ProfileViewController(const String& nibName) : ProfileViewControllerBase(nibName) {}
    void viewWillAppear(bool animated) override;
};

#define VISITING_VIEW_CONTROLLER_FIELDS(F)    \
    F(Ref<UILabel>, nameLabel, setNameLabel)  \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class VisitingViewController : public ProfileViewController {
    DECLARE_MODEL(VisitingViewController, ProfileViewController, VISITING_VIEW_CONTROLLER_FIELDS)
public:
    VisitingViewController() : ProfileViewController("VisitingViewController") {}
    // Only the visited player's wall, 4 scaled points narrower than the container.
    void reset() override;
    void refresh() override;
    void dismissed() override;
};

#define MESSAGE_CENTER_VIEW_CONTROLLER_FIELDS(F)                                   \
    F(Ref<UIButton>, prevButton, setPrevButton)                                    \
    F(Ref<UIButton>, closeButton, setCloseButton)                                  \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)   \
    F(Ref<UIImageView>, dialogBevelInsideImageView, setDialogBevelInsideImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class MessageCenterViewController : public MessageCenterViewControllerBase {
    DECLARE_MODEL(MessageCenterViewController, MessageCenterViewControllerBase, MESSAGE_CENTER_VIEW_CONTROLLER_FIELDS)
public:
    MessageCenterViewController() = default;
    void viewWillAppear(bool animated) override;
};

void registerProfilePages();

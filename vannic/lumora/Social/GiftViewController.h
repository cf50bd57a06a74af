#pragma once
// The game's gift page: the board's close button and background, and the seasonal overlay
// only on the first board version. Reached as "GiftViewController". Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Social/GiftViewControllerBase.h"

#define GIFT_VIEW_CONTROLLER_FIELDS(F)                                            \
    F(Ref<UIButton>, closeButton, setCloseButton)                                \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class GiftViewController : public GiftViewControllerBase {
    DECLARE_MODEL(GiftViewController, GiftViewControllerBase, GIFT_VIEW_CONTROLLER_FIELDS)
public:
    GiftViewController() = default;
    void viewWillAppear(bool animated) override;
};

// The game's social classes: the manager as the social port, the gift page, the details
// tab, the avatar dialog, the karma row, the social and invitation pages and the rows.
void registerGameSocialClasses();

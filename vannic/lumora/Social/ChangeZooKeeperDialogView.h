#pragma once
// The game's avatar choice: six keeper pictures, the one the player has now marked; a tap
// saves that picture as the player's avatar.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CHANGE_ZOO_KEEPER_DIALOG_VIEW_FIELDS(F)                                  \
    F(Ref<UIButton>, firstAnimalButton, setFirstAnimalButton)                    \
    F(Ref<UIButton>, secondAnimalButton, setSecondAnimalButton)                  \
    F(Ref<UIButton>, thirdAnimalButton, setThirdAnimalButton)                    \
    F(Ref<UIButton>, fourthAnimalButton, setFourthAnimalButton)                  \
    F(Ref<UIButton>, fifthAnimalButton, setFifthAnimalButton)                    \
    F(Ref<UIButton>, sixthAnimalButton, setSixthAnimalButton)                    \
    F(Ref<UIButton>, cancelButton, setCancelButton)                              \
    F(Ref<UIImageView>, dialogBackgroundBevelImageView, setDialogBackgroundBevelImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class ChangeZooKeeperDialogView : public XibDialogView {
    DECLARE_MODEL(ChangeZooKeeperDialogView, XibDialogView, CHANGE_ZOO_KEEPER_DIALOG_VIEW_FIELDS)
public:
    ChangeZooKeeperDialogView() = default;
    static Ref<ChangeZooKeeperDialogView> dialog();
    void init() override;
    // A picture index outside 1 to 6 marks none; text that is no JSON object marks the first.
    void setSelectedAvatar(const String& avatar);
    void avatarButtonTapped(Object* sender);
};

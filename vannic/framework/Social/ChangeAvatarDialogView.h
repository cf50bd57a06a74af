#pragma once
// The framework's avatar choice: a gender and one of three pictures (free), beside the
// dress-up avatar with the price of worn items the player does not own, a panel that shows
// that price, and the ways to the two currency stores. Closing saves the avatar as shown.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CHANGE_AVATAR_DIALOG_VIEW_FIELDS(F)                              \
    F(String, avatarSex, setAvatarSex)                                   \
    F(Ref<AvatarDisplayView>, avatarDisplayView, setAvatarDisplayView)   \
    F(Ref<UIView>, avatarMarketTabView, setAvatarMarketTabView)          \
    F(Ref<UIView>, confirmPurchaseView, setConfirmPurchaseView)          \
    F(Ref<UIView>, coinGemView, setCoinGemView)                          \
    F(Ref<UILabel>, gemCostLabel, setGemCostLabel)                       \
    F(Ref<UILabel>, coinGemCostLabel, setCoinGemCostLabel)               \
    F(Ref<UIView>, coinOnlyView, setCoinOnlyView)                        \
    F(Ref<UIImageView>, coinImageView, setCoinImageView)                 \
    F(Ref<UILabel>, coinCostLabel, setCoinCostLabel)                     \
    F(Ref<UIButton>, coinsAddButton, setCoinsAddButton)                  \
    F(Ref<UIButton>, favorAddButton, setFavorAddButton)                  \
    F(Ref<UIButton>, boyAvatarsTab, setBoyAvatarsTab)                    \
    F(Ref<UIButton>, girlAvatarsTab, setGirlAvatarsTab)                  \
    F(Ref<UIButton>, avatar1Button, setAvatar1Button)                    \
    F(Ref<UIButton>, avatar2Button, setAvatar2Button)                    \
    F(Ref<UIButton>, avatar3Button, setAvatar3Button)

class ChangeAvatarDialogView : public XibDialogView {
    DECLARE_MODEL(ChangeAvatarDialogView, XibDialogView, CHANGE_AVATAR_DIALOG_VIEW_FIELDS)
public:
    ChangeAvatarDialogView() = default;
    static Ref<ChangeAvatarDialogView> dialog();
    // Follows the player record's updates, so the currency buttons keep up with purchases.
    void init() override;
    void gameDataDidUpdate(const String& key);
    void dismissed(Object* sender) override;
    void refresh();
    void updateCoinsAndFavorPoints();
    void closeButtonTapped(Object* sender);
    void showConfirmPurchaseView(Object* sender);
    void goToCashStore();
    void goToFPStore();
    void boyAvatarButtonTapped();
    void girlAvatarButtonTapped();
    void avatarButtonTapped(Object* sender);
    void avatarSexTabTapped(Object* sender);
    void loadAvatarSet(const String& gender);

    // The text saved for a simple avatar: a gender and, from 1, a picture.
    static String simpleAvatarText(const String& gender, long index);

private:
    void chooseAvatar(const String& text);
};

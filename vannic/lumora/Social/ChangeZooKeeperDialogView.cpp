#include "vannic/lumora/Social/ChangeZooKeeperDialogView.h"

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(ChangeZooKeeperDialogView)
CLASS_METHOD("dialog", &ChangeZooKeeperDialogView::dialog)
METHOD("setSelectedAvatar:", &ChangeZooKeeperDialogView::setSelectedAvatar)
METHOD("avatarButtonTapped:", &ChangeZooKeeperDialogView::avatarButtonTapped)
END_METHODS

Ref<ChangeZooKeeperDialogView> ChangeZooKeeperDialogView::dialog() {
    Ref<ChangeZooKeeperDialogView> dialog = make<ChangeZooKeeperDialogView>();
    dialog->init();
    return dialog;
}

void ChangeZooKeeperDialogView::init() {
    XibDialogView::init();
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    setSelectedAvatar(player && player->isAvatarSet() ? player->avatar() : String());
    PageSupport::setBoardBackground(cancelButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dynamicBgImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardImage(dialogBackgroundBevelImageView_.get(), "dialog_bevel_inside.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void ChangeZooKeeperDialogView::setSelectedAvatar(const String& avatar) {
    UIButton* const pictures[] = {firstAnimalButton_.get(), secondAnimalButton_.get(), thirdAnimalButton_.get(),
                                  fourthAnimalButton_.get(), fifthAnimalButton_.get(), sixthAnimalButton_.get()};
    for (UIButton* button : pictures)
        if (button) button->setSelected(false);
    if (avatar.isEmpty()) return;
    const Ref<Dictionary> parsed = JsonParser::JSONValue(avatar.view()).as<Dictionary>();
    const long long index = parsed ? parsed->longLongForKey("index") : 0;
    const long long chosen = index == 0 ? 1 : index;
    if (chosen < 1 || chosen > 6) return;
    if (UIButton* button = pictures[chosen - 1]) button->setSelected(true);
}

void ChangeZooKeeperDialogView::avatarButtonTapped(Object* sender) {
    Ref<ChangeZooKeeperDialogView> keep(this);
    const auto* button = dynamic_cast<UIView*>(sender);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "setUserAvatar:",
                    {Value(format("{\"gender\":\"female\",\"index\":%ld}", button ? button->tag() : 0L))});
    dismissed(nullptr);
}

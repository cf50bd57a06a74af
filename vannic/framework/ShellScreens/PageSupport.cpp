#include "vannic/framework/ShellScreens/PageSupport.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

namespace PageSupport {
void switchTo(const String& page, uint32_t animation) {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->jumpToPageNamed(page, animation);
}

void playTapSound() {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance()) root->playTapSound();
}

String boardImageName(const char* name) { return DialogServices::instance().stringWithBoardPrefix(name); }

void setBoardBackground(UIButton* button, const char* name) {
    if (button) button->setBackgroundImage(UIImage::imageNamed(boardImageName(name)), UIControl::StateNormal);
}

void setBoardImage(UIImageView* view, const char* name) {
    if (view) view->setImage(UIImage::imageNamed(boardImageName(name)));
}

void enterCameraMode() {
    switchTo("ScreenShotViewController", 0);
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "enterScreenShotMode");
}
}  // namespace PageSupport

#include "vannic/framework/Social/FBLoginButton.h"

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Social/FacebookHelper.h"

BEGIN_METHODS(FBLoginButton)
METHOD("facebookLoginStateChanged:", &FBLoginButton::facebookLoginStateChanged)
METHOD("pressed", &FBLoginButton::pressed)
END_METHODS

BEGIN_METHODS(FacebookConnectQuestActionDelegate)
METHOD("facebookLoginStateChanged:", &FacebookConnectQuestActionDelegate::facebookLoginStateChanged)
END_METHODS

BEGIN_METHODS(FacebookConnectGraphDataDelegate)
METHOD("facebookLoginStateChanged:", &FacebookConnectGraphDataDelegate::facebookLoginStateChanged)
END_METHODS

FBLoginButton::FBLoginButton() {
    updateState();
    FacebookHelper::shared().registerForNotifications(this);
    addTarget(this, "pressed", TouchUpInside);
}

FBLoginButton::~FBLoginButton() { FacebookHelper::shared().unregisterForNotifications(this); }

void FBLoginButton::updateState() {
    Rect bounds = frame();
    if (Ref<UIImage> sizing = UIImage::imageNamed("login-button-small.png")) bounds.size = sizing->size();
    setFrame(bounds);
    setBackgroundImage(UIImage::imageNamed("login-button-small@2x.png"), StateNormal);
    setBackgroundImage(UIImage::imageNamed("login-button-small-pressed@2x.png"), StateHighlighted);
    if (UILabel* title = titleLabel()) {
        title->setFont(UIFont::systemFontOfSize(12));
        title->setTextAlignment(1);
        title->setAdjustsFontSizeToFitWidth(true);
        title->setMinimumFontSize(10);
    }
    setTitleEdgeInsets(EdgeInsets{0, 21, 0, 0});
    setTitleColor(UIColor::colorWithWhite(1, 1), StateNormal);
    setTitle(FacebookHelper::shared().isConnected() ? "Logout" : "Login", StateNormal);
}

void FBLoginButton::facebookLoginStateChanged(const Value&) { updateState(); }

void FBLoginButton::pressed() {
    if (!FacebookHelper::shared().isConnected()) FacebookHelper::loginIfNeededWithErrorDialog();
    else FacebookHelper::shared().logout();
}

void FacebookConnectQuestActionDelegate::facebookLoginStateChanged(const Value&) {
    if (FacebookHelper::shared().isConnected()) QuestManagerBase::instance().refreshTasks();
}

#include "vannic/lumora/Social/SocialPages.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/KarmaBoardView.h"
#include "vannic/framework/Social/LeaderList.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/lumora/Social/NeighborRowViews.h"
#include "vannic/lumora/Social/ProfilePages.h"

BEGIN_METHODS(SocialViewController)
METHOD("jumpToSection:", &SocialViewController::jumpToSection)
METHOD("loadInviteFriendView", &SocialViewController::loadInviteFriendView)
METHOD("loadNeighborListView", &SocialViewController::loadNeighborListView)
METHOD("loadKarmaBoardView", &SocialViewController::loadKarmaBoardView)
METHOD("refresh", &SocialViewController::refresh)
METHOD("goBack", &SocialViewController::goBack)
METHOD("dismissed", &SocialViewController::dismissed)
METHOD("backPressed", &SocialViewController::backPressed)
METHOD("fightButtonClicked:", &SocialViewController::fightButtonClicked)
METHOD("didReceiveOpponentList:", &SocialViewController::didReceiveOpponentList)
METHOD("playTapSound", &SocialViewController::playTapSound)
METHOD("setOnBackPageName:", &SocialViewController::setOnBackPageName)
END_METHODS
BEGIN_METHODS(InviteViewController)
METHOD("loadInviteWithEmailView", &InviteViewController::loadInviteWithEmailView)
METHOD("loadInviteWithTextMessageView", &InviteViewController::loadInviteWithTextMessageView)
METHOD("goBack", &InviteViewController::goBack)
METHOD("dismissed", &InviteViewController::dismissed)
METHOD("playTapSound", &InviteViewController::playTapSound)
END_METHODS

SocialViewController::SocialViewController() : VannicViewController("SocialViewController", nullptr) {}

void SocialViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    loadKarmaBoardView();
}

void SocialViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    if (backButton_) backButton_->setHidden(GameContextBase::instance().isCurrentBoardForeign());
    PageSupport::setBoardBackground(backButton_.get(), "back_button.png");
    PageSupport::setBoardBackground(closeButton_.get(), "close_button.png");
    PageSupport::setBoardImage(dialogBackgroundImageView_.get(), "dialog_backgr_large.png");
    PageSupport::setBoardImage(dialogBackgroundTopImageView_.get(), "dialog_backgr_top_foliage.png");
    PageSupport::setBoardImage(dialogBackgroundBorderImageView_.get(), "bg_large_border.png");
    PageSupport::setBoardImage(dialogBackgroundBevelImageView_.get(), "dialog_bevel_inside.png");
    if (seasonalOverlay_) seasonalOverlay_->setHidden(DialogServices::instance().boardVersion() != 1);
}

void SocialViewController::jumpToSection(const String& section) {
    if (section == "neighborList") loadNeighborListView();
    else if (section == "inviteFriend") loadInviteFriendView();
    else if (section == "karmaBoard") loadKarmaBoardView();
}

void SocialViewController::showSection(const Ref<XibView>& view, UIButton* tab) {
    view->init();
    if (xibContainer_) {
        while (!xibContainer_->subviews().empty()) xibContainer_->subviews().back()->removeFromSuperview();
        xibContainer_->addSubview(view.get());
    }
    for (UIButton* button : {inviteFriendsButton_.get(), myNeighborsButton_.get(), karmaBoardButton_.get()})
        if (button) button->setSelected(button == tab);
    performSelector(view.get(), "refresh");
    LOG_DIAG("social: section %s", view->className());
}

void SocialViewController::loadInviteFriendView() { showSection(make<SocialInviteView>(), inviteFriendsButton_.get()); }

void SocialViewController::loadNeighborListView() { showSection(make<NeighborListView>(), myNeighborsButton_.get()); }

void SocialViewController::loadKarmaBoardView() { showSection(make<KarmaBoardView>(), karmaBoardButton_.get()); }

UIView* SocialViewController::currentSection() const {
    return xibContainer_ && !xibContainer_->subviews().empty() ? xibContainer_->subviews().front().get() : nullptr;
}

void SocialViewController::refresh() {
    if (UIView* section = currentSection()) performSelector(section, "refresh");
    if (!tavrelIDView_) return;
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const String name = player ? player->accountName() : String();
    tavrelIDView_->setHidden(name.isEmpty());
    if (!name.isEmpty() && tavrelIDLabel_) tavrelIDLabel_->setText(name);
}

void SocialViewController::goBack() {
    const bool named = !onBackPageName().isEmpty();
    const String target = named ? onBackPageName() : String("MainMenuController");
    if (target == "MainMenuController" && !GameControllerBase::instance().checkFeature("mainMenu")) {
        dismissed();
        return;
    }
    PageSupport::switchTo(target, 6);
    if (named) setOnBackPageName("MainMenuController");
}

void SocialViewController::dismissed() { PageSupport::switchTo("GameViewController", 2); }

void SocialViewController::backPressed() { dismissed(); }

void SocialViewController::fightButtonClicked(Object*) {
    TavrelApi::instance().nextOpponentBoardWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveOpponentList:"));
}

void SocialViewController::didReceiveOpponentList(const Ref<Dictionary>& result) {
    if (!result || result->intForKey("success") != 1) return;
    const Ref<Array> opponents = result->objectForKey("opponentList").as<Array>();
    if (!opponents || opponents->count() == 0) return;
    const Value first = (*opponents)[0];
    const Ref<Dictionary> record = first.as<Dictionary>();
    const String profileId = record ? record->objectForKey("profileId").stringValue() : first.stringValue();
    if (!profileId.isEmpty()) SocialManagerBase::instance().visit(profileId);
}

void SocialViewController::playTapSound() { PageSupport::playTapSound(); }

InviteViewController::InviteViewController() : VannicViewController("InviteViewController", nullptr) {
    WeakRef<InviteViewController> weak(this);
    composer_ = make<InvitationComposer>([weak] {
        Ref<InviteViewController> page = weak.lock();
        return page && page->inviteWithTextButton() && page->inviteWithTextButton()->isUserInteractionEnabled();
    });
}

void InviteViewController::loadInviteWithEmailView() { composer_->inviteByEmail(); }

void InviteViewController::loadInviteWithTextMessageView() { composer_->inviteByText(); }

void InviteViewController::goBack() { PageSupport::switchTo("MainMenuController", 6); }

void InviteViewController::dismissed() { PageSupport::switchTo("GameViewController", 2); }

void InviteViewController::playTapSound() { PageSupport::playTapSound(); }

void registerSocialPages() {
    registerClass<SocialViewController>();
    registerClass<InviteViewController>();
    CallCenter::registerViewControllerClass(SocialViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(InviteViewController::staticClassInfo());
    registerNeighborRowViews();
    registerProfilePages();
}

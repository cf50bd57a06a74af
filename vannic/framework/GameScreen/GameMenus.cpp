// The game screen's menus around the board, the tutorial's glows and arrows, the karma bar,
// and the display states that say which group of HUD views frames the board.

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/GameInputEventHandlerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/GameController/SelectionHelper.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/TutorialHelper.h"

namespace {
constexpr double kMenuSlideSeconds = 0.5;
constexpr double kKarmaBarWidth = 88;
constexpr double kTutorialBannerFadeSeconds = 0.25, kTutorialBannerKeepSeconds = 0.7;

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void setNormalBackground(UIButton* button, const String& imageName) {
    if (button) button->setBackgroundImage(UIImage::nonCachedImageNamed(imageName), UIControl::StateNormal);
}

String thumbnailUrlOfItem(int32_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String();
}

void jumpTo(const char* page, uint32_t animation) { GameControllerServices::instance().jumpToPageNamed(page, animation, false); }

bool inTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

// The karma rules are the social layer's, reached by name.
Value askKarma(const char* operation, int64_t value) {
    const ClassInfo* karma = ClassRegistry::classNamed("KarmaHelper");
    return karma ? karma->invokeClassMethod(operation, {Value(static_cast<long long>(value))}) : Value();
}

// The tool menu's left edge stands at the screen's width.
void placeToolMenu(UIView* menu) {
    if (!menu) return;
    Rect frame = menu->frame();
    frame.origin.x = ScreenMetrics::orientedWidth();
    menu->setFrame(frame);
}
}  // namespace

// ---------------------------------------------------------------- tool menu

void GameViewControllerBase::toggleToolMenu() {
    if (!hasLoaded()) return;
    UIView::beginAnimations("toggleToolMenu", Value());
    UIView::setAnimationDuration(kMenuSlideSeconds);
    if (toolMenuOpen_) hideToolMenu();
    else showToolMenu();
    UIView::commitAnimations();
}

void GameViewControllerBase::showToolMenu() {
    toolMenuOpen_ = true;
    UIView::beginAnimations("showToolMenu", Value());
    UIView::setAnimationDuration(kMenuSlideSeconds);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("showLeftArrow");
    placeToolMenu(toolMenuView_.get());
    fadeInfoMessage();
    UIView::commitAnimations();
    hideActionModeMenu();
    setCustomToolMode();
    if (hasLoaded()) SoundEffect::play("action_menu_slide_in");
}

void GameViewControllerBase::hideToolMenu() {
    toolMenuOpen_ = false;
    if (!toolMenuView_ || toolMenuView_->frame().origin.x == ScreenMetrics::orientedWidth()) return;
    UIView::beginAnimations("hideToolMenu", Value());
    UIView::setAnimationDuration(kMenuSlideSeconds);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("showRightArrow");
    placeToolMenu(toolMenuView_.get());
    UIView::commitAnimations();
    if (hasLoaded()) SoundEffect::playForAction("hideToolMenu");
}

void GameViewControllerBase::showLeftArrow() { setNormalBackground(toolMenuButton_.get(), "left_arrow.png"); }

void GameViewControllerBase::showRightArrow() { setNormalBackground(toolMenuButton_.get(), "right_arrow.png"); }

// ---------------------------------------------------------------- action-mode and edit menus

void GameViewControllerBase::showActionModeMenu(const String& imageName) {
    setHidden(modeActionMenuView_.get(), false);
    setHidden(modeActionButton_.get(), false);
    setHidden(marketMenuItemImageView_.get(), true);
    setHidden(exitMarketModeButton_.get(), true);
    if (!modeActionButton_) return;
    modeActionButton_->setUserInteractionEnabled(false);
    setNormalBackground(modeActionButton_.get(), imageName);
}

void GameViewControllerBase::hideActionModeMenu() {
    for (UIView* view : {modeActionMenuView_.get(), static_cast<UIView*>(modeActionButton_.get()),
                         static_cast<UIView*>(marketMenuItemImageView_.get()), static_cast<UIView*>(exitMarketModeButton_.get())})
        setHidden(view, true);
    if (modeActionButton_) modeActionButton_->setUserInteractionEnabled(false);
}

void GameViewControllerBase::showMarketItemButton() {
    showActionModeMenu("");
    displayStateShowMarketItemButton();
}

void GameViewControllerBase::showMarketMenu() {
    showActionModeMenu("");
    hideToolMenu();
    setHidden(marketMenuItemImageView_.get(), false);
    setHidden(exitMarketModeButton_.get(), false);
    if (modeActionButton_) modeActionButton_->setUserInteractionEnabled(true);
    if (marketMenuItemImageView_) marketMenuItemImageView_->setImageUrl(thumbnailUrlOfItem(currentItemId()));
}

void GameViewControllerBase::hideMarketItemButton() {
    setHidden(marketMenuItemImageView_.get(), true);
    setHidden(exitMarketModeButton_.get(), true);
    hideActionModeMenu();
}

void GameViewControllerBase::showEditMenuButton() {
    setHidden(toolMenuView_.get(), true);
    setHidden(exitEditModeButton_.get(), false);
}

void GameViewControllerBase::showEditMenu() {
    setHidden(editMenuView_.get(), false);
    setHidden(modeActionMenuView_.get(), true);
    if (TutorialHelper::service()->canShowInfoMessage())
        showInfoMessage(StringFormats::localizedString("S_BASE_DRAG_TO_MOVE"), 0, 3);
    UIView::beginAnimations("showEditMenu", Value());
    UIView::setAnimationDuration(kMenuSlideSeconds);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector("hideToolLabel:finished:context:");
    hideToolMenu();
    showToolLabel("S_BASE_MOVE_OR_ROTATE");
    UIView::commitAnimations();
}

void GameViewControllerBase::hideEditMenu() {
    setHidden(editMenuView_.get(), true);
    setHidden(modeActionMenuView_.get(), false);
}

void GameViewControllerBase::showMainMenuButton() {
    setHidden(mainMenuButton_.get(), false);
    setHidden(modeActionButton_.get(), false);
}

void GameViewControllerBase::hideMainMenuButton() {
    setHidden(mainMenuButton_.get(), true);
    setHidden(modeActionButton_.get(), true);
}

// ---------------------------------------------------------------- friend menu, pages, arrows

void GameViewControllerBase::showFriendMenu() { setDisplayState(1); }

void GameViewControllerBase::showProfileComments() { jumpTo("VisitingViewController", 3); }

void GameViewControllerBase::happinessButtonClicked(Object*) {
    if (inTutorial()) return;
    Ref<Object> profile = CallCenter::getInstanceOfViewController("ProfileViewController");
    performSelector(profile.get(), "loadProfileView");
    performSelector(profile.get(), "setProfileId:", {Value(String("me"))});
    jumpTo("ProfileViewController", 1);
}

void GameViewControllerBase::showCategory() {
    SelectionHelper::instance().cancelMarketReplay();
    jumpTo("CategoryViewController", 3);
}

void GameViewControllerBase::setVisitorHomeArrowHidden(bool hidden) {
    if (!visitorHomeArrowView_ || visitorHomeArrowView_->isHidden() == hidden) return;
    visitorHomeArrowView_->setHidden(hidden);
    Ref<Object> root = CallCenter::getInstanceOfViewController("MasterViewController");
    if (hidden) {
        performSelector(root.get(), "resetContainer");
        return;
    }
    TutorialHelper::service()->flashArrow(visitorHomeArrowView_, 10.5f);
    if (ViewUtil::isTablet()) performSelector(root.get(), "fadeContainer");
}

void GameViewControllerBase::setPopulationGlowHidden(bool hidden) {
    if (!populationGlow_ || populationGlow_->isHidden() == hidden) return;
    populationGlow_->setHidden(hidden);
    setHidden(fullScreenPopulationOverlay_.get(), hidden);
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    if (tutorialPopulationOverlayButton_)
        tutorialPopulationOverlayButton_->setTitle(format("%d", user ? user->population() : 0), UIControl::StateNormal);
    if (!hidden) TutorialHelper::service()->flashArrow(populationGlow_, 5.5f);
}

void GameViewControllerBase::setHappinessGlowHidden(bool hidden) {
    if (!happinessGlow_ || happinessGlow_->isHidden() == hidden) return;
    happinessGlow_->setHidden(hidden);
    setHidden(fullScreenHappinessOverlay_.get(), hidden);
    if (!hidden) TutorialHelper::service()->flashArrow(happinessGlow_, 5.5f);
}

void GameViewControllerBase::showTutorialQuestArrow() {
    if (!tutorialQuestArrow_) return;
    tutorialQuestArrow_->setHidden(false);
    TutorialHelper::service()->flashArrow(tutorialQuestArrow_, 11);
}

void GameViewControllerBase::showTutorial() {
    if (!inTutorial()) {
        hideTutorial();
        return;
    }
    if (!tutorialView_) return;
    Ref<UIView> banner = tutorialView_;
    if (banner->isHidden()) {
        banner->setHidden(false);
        banner->setAlpha(0);
        UIView::animateWithDuration(kTutorialBannerFadeSeconds, [banner] { banner->setAlpha(1); });
    } else {
        // A banner caught fading out comes back to full.
        UIView::animateWithDuration(kTutorialBannerKeepSeconds, [banner] { banner->setAlpha(1); });
    }
}

// ---------------------------------------------------------------- karma and watering

void GameViewControllerBase::updateKarmaBar() {
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    updateKarmaBar(user ? user->karmaAmount() : 0);
}

void GameViewControllerBase::updateKarmaBar(int64_t karmaAmount) {
    const int64_t level = askKarma("getKarmaLevel:", karmaAmount).longLongValue();
    const String levelText = format("%ld", static_cast<long>(level));
    if (karmaBarMaxLevelLabel_) karmaBarMaxLevelLabel_->setText(levelText);
    if (karmaBarLabel_) karmaBarLabel_->setText(levelText);
    if (karmaBarView_) {
        Rect frame = karmaBarView_->frame();
        frame.size.width = karmaBarViewWidth(karmaAmount);
        karmaBarView_->setFrame(frame);
    }
    const bool atMax = askKarma("isKarmaLevelAtMax:", level).boolValue();
    setHidden(karmaMaxLevelView_.get(), !atMax);
    setHidden(karmaLowLevelView_.get(), atMax);
}

double GameViewControllerBase::karmaBarViewWidth(int64_t karmaAmount) const {
    return askKarma("getKarmaPercentToNextLevel:", karmaAmount).doubleValue() * kKarmaBarWidth * ConfigManager::instance().C_SCALING_FACTOR();
}

void GameViewControllerBase::updateWateringLabel() {
    const auto* visited = dynamic_cast<const ProfileInfo*>(GameContextBase::instance().foreignProfileInfo().get());
    updateWateringLabel(visited ? visited->water() : 0);
}

void GameViewControllerBase::updateWateringLabel(int64_t water) {
    if (wateringLabel_) wateringLabel_->setText(StringFormats::stringWithAmount(static_cast<long long>(water)));
}

// ---------------------------------------------------------------- display states

bool GameViewControllerBase::visiting() {
    const GameContextBase& context = GameContextBase::instance();
    return context.isCurrentBoardForeign() || context.isCurrentBoardRival();
}

void GameViewControllerBase::setDisplayState(int32_t state) {
    // The home frame and its edit tools belong to the home board: leaving an edit or a page
    // on a neighbour's board keeps the visitor's frame.
    if (state == 0 && visiting()) state = 1;
    displayState_ = state;
    displayStateHideFriendMenu();
    displayStateHideHome();
    displayStateHideNotice();
    displayStateHideCamera();
    displayStateHideStorageItemButton();
    showQuestView(false);
    showYarrowbyButton(false);
    switch (state) {
    case 0:
        holdNavigationForVisit(false);
        displayStateShowHome();
        displayStateShowCamera();
        updateNoticeButton();
        showQuestView(true);
        break;
    case 1:
        // Lab, Move, Market and Photo act on the player's own valley, never on the one visited.
        holdNavigationForVisit(true);
        displayStateShowFriendMenu();
        hideToolMenu();
        hideEditMenu();
        hideActionModeMenu();
        showQuestView(false);
        break;
    case 2: showQuestView(true); break;
    // Moving, placing from storage and role-play boards keep the frame stripped.
    default: return;
    }
    showYarrowbyButton(!inTutorial());
}

void GameViewControllerBase::displayStateShowHome() {
    for (UIView* view : {topHeaderView_.get(), toolMenuView_.get(), static_cast<UIView*>(mainMenuButton_.get())}) setHidden(view, false);
    showSocialButton();
}

void GameViewControllerBase::displayStateHideHome() {
    for (UIView* view : {topHeaderView_.get(), toolMenuView_.get(), static_cast<UIView*>(mainMenuButton_.get())}) setHidden(view, true);
    hideSocialButton();
}

void GameViewControllerBase::displayStateShowFriendMenu() {
    const Ref<TutorialHelper> tutorial = TutorialHelper::service();
    setHidden(mainMenuButton_.get(), false);
    showSocialButton();
    setHidden(friendMenuView_.get(), false);
    setHidden(karmaView_.get(), false);
    setHidden(commentButton_.get(), tutorial->isUserInTutorial());
    setHidden(visitorHeader_.get(), false);
    setHidden(visitorHomeButton_.get(), !tutorial->homeButtonAllowed());
    const auto* friendProfile = dynamic_cast<const ProfileInfo*>(GameContextBase::instance().foreignProfileInfo().get());
    if (visitorNameLabel_) visitorNameLabel_->setText(friendProfile ? friendProfile->name() : String());
    if (visitorLevelLabel_) visitorLevelLabel_->setText(format("%d", friendProfile ? friendProfile->level() : 0));
    updateWateringLabel(friendProfile ? friendProfile->water() : 0);
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    updateKarmaBar(user ? user->karmaAmount() : 0);
    setVisitorHomeArrowHidden(!tutorial->homeButtonArrowAllowed());
    const int32_t population = friendProfile ? friendProfile->population() : 0;
    if (visitorPopulationButton_) visitorPopulationButton_->setTitle(StringFormats::stringWithAmount(population), UIControl::StateNormal);
    if (visitorHappinessImageView_) {
        const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
        const float ratio = population < 1 ? (constants ? constants->happinessNeutral() : 0.0f)
                                           : static_cast<float>(friendProfile->happiness()) / static_cast<float>(population);
        visitorHappinessImageView_->setImage(UIImage::imageNamed(UserInfoBase::happinessIconForRatio(ratio)));
    }
}

void GameViewControllerBase::displayStateHideFriendMenu() {
    for (UIView* view : {static_cast<UIView*>(mainMenuButton_.get()), friendMenuView_.get(), karmaView_.get(),
                         static_cast<UIView*>(commentButton_.get()), visitorHeader_.get(), static_cast<UIView*>(visitorHomeButton_.get())})
        setHidden(view, true);
    hideSocialButton();
}

void GameViewControllerBase::displayStateShowCamera() { showCameraUnlessInTutorial(inTutorial()); }

void GameViewControllerBase::showCameraUnlessInTutorial(bool tutorial) { setHidden(cameraButton_.get(), tutorial || visiting()); }

void GameViewControllerBase::holdNavigationForVisit(bool hold) {
    if (hold) {
        navigationHeldForVisit_ = navigationHeldForVisit_ || (navigationView_ && !navigationView_->isHidden());
        setHidden(navigationView_.get(), true);
    } else if (navigationHeldForVisit_) {
        navigationHeldForVisit_ = false;
        setHidden(navigationView_.get(), false);
    }
}

void GameViewControllerBase::displayStateHideCamera() { setHidden(cameraButton_.get(), true); }

void GameViewControllerBase::displayStateHideNotice() { setHidden(noticeButton_.get(), true); }

void GameViewControllerBase::displayStateShowGiftsView() { setHidden(myGiftsView_.get(), false); }

void GameViewControllerBase::displayStateHideGiftsView() { setHidden(myGiftsView_.get(), true); }

void GameViewControllerBase::displayStateShowStorageItemButton() {
    if (!storageItemImageView_) return;
    const String url = ItemBase::loadById(currentItemId()) ? thumbnailUrlOfItem(currentItemId()) : String();
    if (url.isEmpty()) {
        storageItemImageView_->setHidden(true);
        return;
    }
    storageItemImageView_->setImageUrl(url);
    storageItemImageView_->setHidden(false);
}

void GameViewControllerBase::displayStateHideStorageItemButton() { setHidden(storageItemImageView_.get(), true); }

void GameViewControllerBase::displayStateShowMarketItemButton() {
    showActionModeMenu("");
    setHidden(marketMenuItemImageView_.get(), false);
    setHidden(exitMarketModeButton_.get(), false);
    if (modeActionButton_) modeActionButton_->setUserInteractionEnabled(true);
    if (marketMenuItemImageView_) marketMenuItemImageView_->setImageUrl(thumbnailUrlOfItem(currentItemId()));
}

void GameViewControllerBase::displayStateHideMarketItemButton() {
    setHidden(marketMenuItemImageView_.get(), true);
    setHidden(exitMarketModeButton_.get(), true);
    hideActionModeMenu();
}

void GameViewControllerBase::exitEditMode() {
    if (ClassRegistry::hasClassNamed("ItemMoveView")) {
        CursorBase& cursor = CursorBase::instance();
        if (mode_ == 11) cursor.doneMovingCell();
        else cursor.cancelMovingCell();
        setMovingItem(false);
        performSelector(InputRoad::itemMoveView().get(), "hide");
        performSelector(InputRoad::itemModifyView().get(), "hide");
    }
    if (eventHandler()) eventHandler()->handleCancelTouch();
    TutorialHelper::service()->marketModeExited();
    setMode(0);
    setDisplayState(0);
}

void GameViewControllerBase::exitEditModeIfAllowed() {
    if (TutorialHelper::service()->canExitEditMode()) exitEditMode();
}

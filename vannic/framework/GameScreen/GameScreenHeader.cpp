// The header of the game screen: cash and experience counting up on 0.25 s ticks, favour,
// population and happiness, the experience bar, the sale badge; the info banner, the hot
// tip, the navigation view and the small HUD handlers.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
constexpr int32_t kCountMilliseconds = 1500;
constexpr int32_t kTickMilliseconds = 250;
constexpr double kTickSeconds = 0.25;
constexpr double kBannerTop = 55;
constexpr double kBannerSlideSeconds = 0.5;

const AppGameConstants* headerConstants() {
    return dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
}

void setHeaderTitle(UIButton* button, const String& title) {
    if (button && button->titleForState(UIControl::StateNormal) != title) button->setTitle(title, UIControl::StateNormal);
}

int64_t scheduleEntry(const Array* schedule, int64_t index) {
    return schedule && index >= 0 && index < static_cast<int64_t>(schedule->count()) ? schedule->objectAtIndex(index).longLongValue() : 0;
}
}  // namespace

// ---------------------------------------------------------------- counts

GameViewControllerBase::CountTick GameViewControllerBase::countTick(int64_t target, int64_t shown, int32_t timeLeft) {
    if (target == shown) return {shown, 0};
    const int32_t time = timeLeft <= 0 ? kCountMilliseconds : timeLeft;
    const int32_t steps = time / kTickMilliseconds + 1;
    const int32_t left = std::max(time - kTickMilliseconds, 0);
    if (left == 0) return {target, 0};
    // Saturated: the two ends may lie at the far ends of the 64-bit range. With two steps or
    // more left the step stays between the two, so the sum cannot overflow.
    int64_t difference = 0;
    if (__builtin_sub_overflow(target, shown, &difference))
        difference = target > shown ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    const bool small = difference > -steps && difference < steps;
    const int64_t step = small ? (difference > 0 ? 1 : -1) : difference / steps;
    int64_t next = shown + step;
    if ((step > 0 && next > target) || (step < 0 && next < target)) next = target;
    return {next, left};
}

void GameViewControllerBase::headerAnimationWithSelector(const String& selector) {
    GameControllerBase& game = GameControllerBase::instance();
    if (game.isInGameLoopTimedSelector(selector)) return;
    game.addGameLoopWithTimedSelector(GameLoopTimerSelector::timerSelectorWithTarget(this, selector, 0, nullptr, kTickSeconds));
}

namespace {
// One tick of a count on the player's display value; the timer goes once they meet.
template <class Target, class Shown, class Time>
void countOnce(GameViewControllerBase& screen, const char* selector, Target target, Shown& shown, Time& time, UIButton* button) {
    const int64_t goal = target();
    if (goal == shown) {
        time = 0;
        GameControllerBase::instance().removeGameLoopTimedSelectorWithTarget(Ref<Object>(&screen), selector);
        LOG_DIAG("header: %s counted to %lld", selector, static_cast<long long>(shown));
        return;
    }
    const GameViewControllerBase::CountTick tick = GameViewControllerBase::countTick(goal, shown, time);
    shown = tick.shown;
    time = tick.timeLeft;
    setHeaderTitle(button, StringFormats::stringWithAmount(static_cast<long long>(shown)));
}
}  // namespace

void GameViewControllerBase::coinsAnimation() {
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    if (!user) return;
    countOnce(*this, "coinsAnimation", [&] { return user->displayCash(); }, oldCashValue_, timeForCashAnimation_, cashButton_.get());
}

void GameViewControllerBase::experienceAnimation() {
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    if (!user) return;
    countOnce(*this, "experienceAnimation", [&] { return user->displayExperience(); }, oldExperienceValue_, timeForExpAnimation_,
              experienceButton_.get());
}

float GameViewControllerBase::experienceRatio(int64_t level, int64_t displayExperience, const Array* schedule) {
    if (level <= 0) return -1;
    const int64_t count = schedule ? static_cast<int64_t>(schedule->count()) : 0;
    // Past the schedule's end nothing is left to reach: the bar is full.
    if (level - 1 >= count) return 1;
    const int64_t low = level >= 2 ? scheduleEntry(schedule, level - 2) : 0;
    const int64_t high = scheduleEntry(schedule, level - 1);
    if (high <= low) return 1;
    const float ratio = static_cast<float>(static_cast<double>(displayExperience - low) / static_cast<double>(high - low));
    return std::clamp(ratio, 0.0f, 1.0f);
}

bool GameViewControllerBase::isUserInTutorial() const {
    if (!refreshingHeader_) return TutorialHelper::service()->isUserInTutorial();
    if (!tutorialDuringRefresh_) tutorialDuringRefresh_ = TutorialHelper::service()->isUserInTutorial();
    return *tutorialDuringRefresh_;
}

void GameViewControllerBase::refreshHeader() {
    // A refresh inside a refresh keeps the outer one's answer.
    struct TutorialAnswer {
        GameViewControllerBase& screen;
        const bool outer = screen.refreshingHeader_;
        explicit TutorialAnswer(GameViewControllerBase& s) : screen(s) { screen.refreshingHeader_ = true; }
        ~TutorialAnswer() {
            screen.refreshingHeader_ = outer;
            if (!outer) screen.tutorialDuringRefresh_.reset();
        }
    } answer(*this);
    GameContextBase& context = GameContextBase::instance();
    // Borrowed: the context keeps the record, and nothing the header does replaces it.
    if (UserInfoBase* const user = context.heldUserInfo()) {
        if (oldCashValue_ != user->displayCash()) headerAnimationWithSelector("coinsAnimation");
        if (oldFavorValue_ != user->displayFavor()) {
            oldFavorValue_ = user->displayFavor();
            setHeaderTitle(favorButton_.get(), StringFormats::stringWithAmount(static_cast<long long>(oldFavorValue_)));
        }
        if (oldPopulationValue_ != user->population() || oldHappinessValue_ != user->happiness()) {
            oldPopulationValue_ = user->population();
            oldHappinessValue_ = user->happiness();
            setHeaderTitle(populationButton_.get(), StringFormats::stringWithAmount(static_cast<long long>(oldPopulationValue_)));
            const AppGameConstants* constants = headerConstants();
            const float ratio = user->population() < 1 ? (constants ? constants->happinessNeutral() : 0.0f)
                                                       : static_cast<float>(user->happiness()) / static_cast<float>(user->population());
            if (happinessImageView_)
                happinessImageView_->setBackgroundImage(UIImage::nonCachedImageNamed(UserInfoBase::happinessIconForRatio(ratio)),
                                                        UIControl::StateNormal);
        }
        if (oldExperienceValue_ != user->displayExperience()) {
            headerAnimationWithSelector("experienceAnimation");
            const String level = format("%ld", static_cast<long>(user->level()));
            if (levelButton_) {
                levelButton_->setTitle(level, UIControl::StateNormal);
                levelButton_->setTitle(level, UIControl::StateDisabled);
            }
            const Array* schedule = context.levelSchedule().get();
            // A display lagging below the level's threshold catches up with the real value.
            if (user->level() >= 2 && user->displayExperience() < scheduleEntry(schedule, user->level() - 2))
                user->setDisplayExperience(user->experience());
            const float ratio = experienceRatio(user->level(), user->displayExperience(), schedule);
            if (ratio >= 0 && experienceBarView_ && experienceBarBackgr_) {
                Rect frame = experienceBarView_->frame();
                frame.size.width = ratio * experienceBarBackgr_->frame().size.width;
                experienceBarView_->setFrame(frame);
            }
        }
    }
    const bool sale = StoreServices::instance().hasProductsOnSale() && !isUserInTutorial();
    if (favorSaleImageView_) favorSaleImageView_->setHidden(!sale);
    if (favorSaleImageContainer_) favorSaleImageContainer_->setHidden(!sale);
    refreshHotTip();
    updateNoticeButton();
    updateNeighborGiftingButton();
    updateActiveNoticeButtons();
}

// ---------------------------------------------------------------- info banner

void GameViewControllerBase::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    // A newer message cancels the pending fade of the older one.
    const int32_t token = ++infoMessageFadeToken_;
    showInfoViewState_ = 1;
    showInfoMessage(text, animateFrom);
    if (fadeOutIn <= 0) return;
    const Ref<UserInfoBase> user = GameContextBase::instance().userInfo();
    const AppGameConstants* constants = headerConstants();
    if (user && constants && user->level() <= constants->newbieLevel())
        fadeOutIn = static_cast<int32_t>(static_cast<float>(fadeOutIn) * (static_cast<float>(constants->newbieHelpTextDelayMultiplier()) / 1000.0f));
    RunLoop::main().perform(this, [this, token] {
        if (token == infoMessageFadeToken_) fadeInfoMessage();
    }, fadeOutIn);
}

void GameViewControllerBase::showInfoMessage(const String& text, int32_t animateFrom) {
    if (!infoMessageView_) {
        if (!isViewLoaded()) return;
        infoMessageView_ = make<UIView>(makeRect(0, kBannerTop, messageWidth(), messageHeight()));
        infoMessageView_->setBackgroundColor(make<UIColor>(1.0f, 1.0f, 1.0f, 0.9f));
        infoMessageView_->setHidden(true);
        view()->addSubview(infoMessageView_.get());
    }
    if (!infoMessageLabel_) {
        const Size size = infoMessageView_->bounds().size;
        infoMessageLabel_ = make<UILabel>(makeRect(10, 0, std::max(size.width - 20, 0.0), size.height));
        infoMessageLabel_->setTextAlignment(1);
        infoMessageLabel_->setNumberOfLines(0);
        infoMessageView_->addSubview(infoMessageLabel_.get());
    }
    setInfoMessageViewBorderColor();
    if (CALayer* layer = infoMessageView_->layer()) layer->setBorderWidth(3);
    infoMessageView_->setAlpha(0);
    if (animateFrom == 0) animateInfoMessageFromRight();
    else if (animateFrom == 1) animateInfoMessageFromCenter();
    else animateInfoMessageFromLeft();
    UIView::beginAnimations("showInfoMessage", Value());
    UIView::setAnimationDuration(kBannerSlideSeconds);
    infoMessageLabel_->setText(text);
    infoMessageView_->setAlpha(1);
    UIView::commitAnimations();
    bringMessagesToFront();
}

void GameViewControllerBase::bringMessagesToFront() {
    if (!isViewLoaded()) return;
    for (UIView* message : {static_cast<UIView*>(toolLabel_.get()), static_cast<UIView*>(infoMessageView_.get())})
        if (message && message->superview() == view()) view()->bringSubviewToFront(message);
}

namespace {
// The banner slides from `from` to `to` unless it already rests there.
void slideBanner(UIView& banner, double restingX, const Rect& from, const Rect& to) {
    if (banner.frame().origin.x == restingX) return;
    banner.setHidden(false);
    banner.setFrame(from);
    if (CALayer* layer = banner.layer()) layer->setCornerRadius(10);
    UIView::beginAnimations("slideInfoMessage", Value());
    UIView::setAnimationDuration(kBannerSlideSeconds);
    banner.setFrame(to);
    UIView::commitAnimations();
}
}  // namespace

void GameViewControllerBase::animateInfoMessageFromLeft() {
    if (!infoMessageView_) return;
    const double w = messageWidth(), h = messageHeight();
    slideBanner(*infoMessageView_, -10, makeRect(-w, kBannerTop, w, h), makeRect(-10, kBannerTop, w, h));
}

void GameViewControllerBase::animateInfoMessageFromRight() {
    if (!infoMessageView_) return;
    const double w = messageWidth(), h = messageHeight(), W = ScreenMetrics::orientedWidth();
    slideBanner(*infoMessageView_, W - (w - 10), makeRect(W, kBannerTop, w, h), makeRect(W - (w - 10), kBannerTop, w, h));
}

void GameViewControllerBase::animateInfoMessageFromCenter() {
    if (!infoMessageView_) return;
    infoMessageView_->setHidden(false);
    infoMessageView_->setFrame(makeRect(0, 0, messageWidth(), messageHeight()));
    const Point centre = isViewLoaded() ? view()->center() : Point{};
    infoMessageView_->setCenter(Point{centre.x, centre.y - 25});
    if (CALayer* layer = infoMessageView_->layer()) layer->setCornerRadius(10);
}

void GameViewControllerBase::setInfoMessageViewBorderColor() {
    if (infoMessageView_ && infoMessageView_->layer()) infoMessageView_->layer()->setBorderColor(make<UIColor>(0.85f, 0.75f, 0.0f, 1.0f));
}

void GameViewControllerBase::fadeInfoMessage() {
    if (!infoMessageView_) return;
    showInfoViewState_ = 2;
    UIView::animateWithDuration(kBannerSlideSeconds, [this] { infoMessageView_->setAlpha(0); }, [this](bool) {
        // A message shown meanwhile keeps the banner where it is.
        if (showInfoViewState_ == 2) hideInfoMessage();
    });
}

void GameViewControllerBase::hideInfoMessage() {
    if (!infoMessageView_) return;
    const Rect frame = infoMessageView_->frame();
    UIView::beginAnimations("hideInfoMessage", Value());
    UIView::setAnimationDuration(kBannerSlideSeconds);
    infoMessageView_->setFrame(makeRect(ScreenMetrics::orientedWidth(), kBannerTop, frame.size.width, frame.size.height));
    UIView::commitAnimations();
}

void GameViewControllerBase::instantlyHideInfoMessage() {
    if (infoMessageView_) infoMessageView_->setAlpha(0);
}

void GameViewControllerBase::showInfoMessageDialog(const String& text) {
    ViewUtilOverlays::showOverlay(MessageDialogView::viewWithFailureMessage(text).get());
}

void GameViewControllerBase::fadeToolLabel() {
    if (!toolLabel_) return;
    UIView::beginAnimations("fadeToolLabel", Value());
    UIView::setAnimationDuration(0.5);
    toolLabel_->setAlpha(0);
    UIView::commitAnimations();
}

// ---------------------------------------------------------------- hot tip

void GameViewControllerBase::refreshHotTip() {
    // Without its views a screen shows no tip.
    if (!hotTipView_ && !hotTipImageView_) return;
    GameContextBase& context = GameContextBase::instance();
    const Ref<Dictionary> tip = context.hotTip();
    const String imageUrl = tip ? tip->stringForKey("imageUrl") : String();
    const bool visible = !context.isCurrentBoardForeign() && !toolMenuOpen_ && !imageUrl.isEmpty();
    if (visible && hotTipImageView_ && imageUrl != hotTipImageUrl_) {
        hotTipImageUrl_ = imageUrl;
        int64_t width = tip->objectForKey("width").longLongValue(), height = tip->objectForKey("height").longLongValue();
        // Sizes the banner cannot take fall back to the standard one.
        if (width <= 0 || width > 4096) width = 320;
        if (height <= 0 || height > 4096) height = 100;
        if (hotTipView_) {
            const UIView* parent = hotTipView_->superview();
            const Size area = parent ? parent->frame().size : Size{};
            hotTipView_->setFrame(makeRect(std::trunc((area.width - static_cast<double>(width)) * 0.5), area.height - static_cast<double>(height),
                                           static_cast<double>(width), static_cast<double>(height)));
        }
        hotTipImageView_->setImageUrl(imageUrl);
    }
    if (hotTipView_ && hotTipView_->isHidden() == visible) hotTipView_->setHidden(!visible);
}

void GameViewControllerBase::clickOnHotTip() {
    if (!hasLoaded()) return;
    const Ref<Dictionary> tip = GameContextBase::instance().hotTip();
    const String appId = tip ? tip->stringForKey("goToAppId") : String();
    if (appId.isEmpty()) return;
    // The id is the server's text: encoded, it cannot leave the query.
    Application::sharedApplication().openURL(
        format("https://apps.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=%@&mt=8", StringUtilPal::urlEncode(appId)));
}

void GameViewControllerBase::closeHotTip() {
    if (!hasLoaded()) return;
    if (hotTipView_) hotTipView_->setHidden(true);
    GameContextBase& context = GameContextBase::instance();
    const Ref<Dictionary> tip = context.hotTip();
    const String id = tip ? tip->stringForKey("id") : String();
    if (!id.isEmpty()) TavrelApi::instance().closeHotTip(id, nullptr);
    context.setHotTip({});
}

// ---------------------------------------------------------------- navigation and small handlers

void GameViewControllerBase::showNavigationView() {
    // On a visit the tools wait for the way home.
    if (visiting()) navigationHeldForVisit_ = true;
    else if (navigationView_) navigationView_->setHidden(false);
    showSocialButton();
    showCameraUnlessInTutorial(isUserInTutorial());
    showYarrowbyButton(!isUserInTutorial());
}

void GameViewControllerBase::hideNavigationView() {
    navigationHeldForVisit_ = false;
    if (navigationView_) navigationView_->setHidden(true);
    hideSocialButton();
    if (cameraButton_) cameraButton_->setHidden(true);
    showYarrowbyButton(false);
}

void GameViewControllerBase::socialButtonTapped() {
    if (!hasLoaded()) return;
    setMode(0);
    Ref<Dictionary> arguments = Dictionary::mutableDictionary();
    arguments->setObject(Value(1u), Value(String("socialManagerJumpToSocialVCAnimationArg")));
    SocialServices::instance().jumpToSocialViewController(arguments);
}

void GameViewControllerBase::playTapSound() {
    if (hasLoaded()) SoundEffect::playSoundEffectWithKey("tapAction");
}

void GameViewControllerBase::showMyFarm() {
    setDisplayState(0);
    if (Ref<InteractiveRewardDriveStar> star = InteractiveReward::instance().interactiveRewardDriveStar()) star->setVisible(true);
    showInfoMessage(StringFormats::localizedString("S_WELCOME_HOME"), 0, 2);
}

void GameViewControllerBase::wateringButtonTapped() {
    GameContextBase& context = GameContextBase::instance();
    if (!context.isCurrentBoardForeign()) return;
    const Ref<ProfileInfo> friendProfile = cast<ProfileInfo>(context.foreignProfileInfo());
    const bool dry = !friendProfile || friendProfile->water() < 1;
    showInfoMessage(StringFormats::localizedString(dry ? "S_WATER_OUT_OF_WATER" : "S_WATERING_BUTTON_TAPPED"), 1, 2);
}

// ---------------------------------------------------------------- by name

void GameViewControllerBase::declareHudMethods(ClassInfoBuilder<GameViewControllerBase>& b) {
    using G = GameViewControllerBase;
    METHOD("coinsAnimation", &G::coinsAnimation)
    METHOD("experienceAnimation", &G::experienceAnimation)
    METHOD("headerAnimationWithSelector:", &G::headerAnimationWithSelector)
    METHOD("showInfoMessage:animateFrom:", static_cast<void (G::*)(const String&, int32_t)>(&G::showInfoMessage))
    METHOD("animateInfoMessageFromLeft", &G::animateInfoMessageFromLeft)
    METHOD("animateInfoMessageFromRight", &G::animateInfoMessageFromRight)
    METHOD("animateInfoMessageFromCenter", &G::animateInfoMessageFromCenter)
    METHOD("setInfoMessageViewBorderColor", &G::setInfoMessageViewBorderColor)
    METHOD("hideInfoMessage", &G::hideInfoMessage)
    METHOD("instantlyHideInfoMessage", &G::instantlyHideInfoMessage)
    METHOD("showInfoMessageDialog:", &G::showInfoMessageDialog)
    METHOD("fadeToolLabel", &G::fadeToolLabel)
    METHOD("refreshHotTip", &G::refreshHotTip)
    METHOD("clickOnHotTip", &G::clickOnHotTip)
    METHOD("closeHotTip", &G::closeHotTip)
    METHOD("socialButtonTapped", &G::socialButtonTapped)
    METHOD("playTapSound", &G::playTapSound)
    METHOD("showMyFarm", &G::showMyFarm)
    METHOD("wateringButtonTapped", &G::wateringButtonTapped)
    METHOD("utilityMenuTapped", &G::utilityMenuTapped)
    METHOD("cancelGrab:", &G::cancelGrab)
    METHOD("initRewardPositions", &G::initRewardPositions)
    METHOD("showAnimatedLabelWithText:color:atScreenPoint:", &G::showAnimatedLabelWithText)
    CLASS_METHOD("nameForRewardType:withValue:", &G::nameForRewardType)
    CLASS_METHOD("textColorForRewardType:withValue:", &G::textColorForRewardType)
    METHOD("startRewardAnimation:rewardAmount:", &G::startRewardAnimation)
    METHOD("shouldStopInputAfterRewards", &G::shouldStopInputAfterRewards)
    METHOD("refreshQuestButtons", &G::refreshQuestButtons)
    CLASS_METHOD("refreshQuestButton:withQuest:", &G::refreshQuestButton)
    METHOD("hideQuestInCurrentMode", &G::hideQuestInCurrentMode)
    METHOD("questManagerButtonTapped:", &G::questManagerButtonTapped)
    METHOD("externalQuestButtonTapped:", &G::externalQuestButtonTapped)
    METHOD("hideQuestArrow:", &G::hideQuestArrow)
    METHOD("animateQuestArrow:withCount:", &G::animateQuestArrow)
    METHOD("scheduleQuestIllustrationDialogViewWithQuest:", &G::scheduleQuestIllustrationDialogViewWithQuest)
    METHOD("questCompleteDialogUnderView", &G::questCompleteDialogUnderView)
    METHOD("shouldShowQuestCompletionNotice:", &G::shouldShowQuestCompletionNotice)
    METHOD("showNoticeDialog", &G::showNoticeDialog)
    METHOD("updateActiveNoticeButtons", &G::updateActiveNoticeButtons)
    METHOD("getActiveNoticeAtIndex:", &G::getActiveNoticeAtIndex)
    METHOD("showActiveNotice:", &G::showActiveNotice)
    METHOD("checkActiveNoticeCondition:", &G::checkActiveNoticeCondition)
    METHOD("activeNoticeButtonHighlight:", &G::activeNoticeButtonHighlight)
    METHOD("activeNoticeButtonUnhighlight:", &G::activeNoticeButtonUnhighlight)
    METHOD("showValuePackView:", &G::showValuePackView)
    METHOD("myGiftsButtonPressed", &G::myGiftsButtonPressed)
    METHOD("updateMyGiftsButton", &G::updateMyGiftsButton)
    METHOD("giftingButtonTapped", &G::giftingButtonTapped)
    METHOD("updateNeighborGiftingButton", &G::updateNeighborGiftingButton)
    METHOD("isForeignProfileNeighbor", &G::isForeignProfileNeighbor)
    METHOD("switchForeignBoardPressed", &G::switchForeignBoardPressed)
    METHOD("canUseGift:", &G::canUseGift)
    METHOD("useGift:withClosePageName:", &G::useGift)
    METHOD("viewControllerForGift", &G::viewControllerForGift)
    METHOD("defaultGiftPageName", &G::defaultGiftPageName)
    METHOD("defaultClosePageNameForGiftingPage", &G::defaultClosePageNameForGiftingPage)
    METHOD("firstReceivedGiftLabelForItemId:", &G::firstReceivedGiftLabelForItemId)
    METHOD("secondReceivedGiftLabelForItemId:", &G::secondReceivedGiftLabelForItemId)
    METHOD("gemButtonTapped", &G::gemButtonTapped)
    METHOD("goToFPStore", &G::goToFPStore)
    METHOD("goToCashStore", &G::goToCashStore)
    METHOD("cashButtonTapped", &G::cashButtonTapped)
    METHOD("experienceButtonTapped", &G::experienceButtonTapped)
    METHOD("showOfferWall", &G::showOfferWall)
    METHOD("goToMarketWithCategory:subcategory:", &G::goToMarketWithCategory)
    METHOD("goToMarketWithCategory:subcategory:itemId:", &G::goToMarketWithCategoryAndItem)
    METHOD("goToMarketWithCategory:subcategory:itemRewardType:", &G::goToMarketWithCategoryAndRewardType)
    METHOD("setUserAvatar:", static_cast<void (G::*)(const String&)>(&G::setUserAvatar))
    METHOD("setUserAvatar:withApiCall:", static_cast<void (G::*)(const String&, bool)>(&G::setUserAvatar))
    METHOD("receivedSetUserAvatar:", &G::receivedSetUserAvatar)
    METHOD("showPromotionAdBillboard", &G::showPromotionAdBillboard)
    METHOD("populateImageViewSequence:withImages:", &G::populateImageViewSequence)
}

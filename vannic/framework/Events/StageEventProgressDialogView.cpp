#include "vannic/framework/Events/StageEventProgressDialogView.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/Events/StageEventCompleteDialogView.h"
#include "vannic/framework/Events/StageEventDialogSupport.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

BEGIN_METHODS(StageEventProgressDialogView)
METHOD("initWithStageEvent:", &StageEventProgressDialogView::initWithStageEvent)
METHOD("initChapterUnlockGrandPrizeWithStageEvent:", &StageEventProgressDialogView::initChapterUnlockGrandPrizeWithStageEvent)
METHOD("updateEventExpireTime", &StageEventProgressDialogView::updateEventExpireTime)
METHOD("closeDialogButtonPressed:", &StageEventProgressDialogView::closeDialogButtonPressed)
METHOD("dontUnlockGrandPrizeButtonPressed:", &StageEventProgressDialogView::dontUnlockGrandPrizeButtonPressed)
METHOD("prizeInfoButtonPressed:", &StageEventProgressDialogView::prizeInfoButtonPressed)
METHOD("invisiblePrizeInfoButtonPressedDown:", &StageEventProgressDialogView::invisiblePrizeInfoButtonPressedDown)
METHOD("invisiblePrizeInfoButtonPressedUpInside:", &StageEventProgressDialogView::invisiblePrizeInfoButtonPressedUpInside)
METHOD("invisiblePrizeInfoButtonPressedUpOutside:", &StageEventProgressDialogView::invisiblePrizeInfoButtonPressedUpOutside)
METHOD("skipActButtonPressed:", &StageEventProgressDialogView::skipActButtonPressed)
METHOD("visitActButtonPressed:", &StageEventProgressDialogView::visitActButtonPressed)
METHOD("unlockChapterButtonPressed:", &StageEventProgressDialogView::unlockChapterButtonPressed)
METHOD("unlockGrandPrizeButtonPressed:", &StageEventProgressDialogView::unlockGrandPrizeButtonPressed)
END_METHODS

namespace {
constexpr double kBannerOffset = 50;

void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}
void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}
void setTitle(UIButton* button, const String& title) {
    if (button) button->setTitle(title, UIControl::StateNormal);
}
String amount(int64_t value) { return StringFormats::stringWithAmount(value); }
bool bannerFlag() { return UserDefaults::standardUserDefaults()->boolForKey(StageEventProgressDialogView::kBannerFlag); }
}  // namespace

StageEventProgressDialogView::~StageEventProgressDialogView() {
    stopEventExpireTimer();
    if (pendingClose_) pendingClose_->invalidate();
    if (progressBarView_) progressBarView_->setDelegate(nullptr);
}

Ref<Object> StageEventProgressDialogView::initWithStageEvent(const Ref<StageEvent>& event) {
    StageEventManager& manager = stage_event_ui::service();
    const Ref<StageEventUser> run = manager.getUserStageEventActivated();
    const bool banner = !manager.currentChallengeIsLockedByTime() && run && run->challengeIndex() == 0 && bannerFlag();
    return initWithStageEventViewState(event, banner ? kActPageWithBanner : kActPage);
}

Ref<Object> StageEventProgressDialogView::initChapterUnlockGrandPrizeWithStageEvent(const Ref<StageEvent>& event) {
    return initWithStageEventViewState(event, kFinalOffer);
}

Ref<Object> StageEventProgressDialogView::initWithStageEventViewState(const Ref<StageEvent>& event, int64_t state) {
    init();
    userStageEventActivated_ = stage_event_ui::service().getUserStageEventActivated();
    stageEvent_ = event;
    setUpBar();
    setText(eventTitleLabel_.get(), event ? event->name() : String());
    grandPrizeItem_ = stage_event_ui::grandPrize(event.get());
    if (grandPrizeItem_) {
        setText(grandPrizeNameLabel_.get(), stage_event_ui::prizeName(*grandPrizeItem_));
        if (eventPrizeImageView_)
            eventPrizeImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(stage_event_ui::adultImagePath(*grandPrizeItem_)));
    }
    if (progressBarView_) progressBarView_->setDelegate(this);
    viewState_ = state;
    refresh();
    if (grandPrizeStarburstMessageContainerView_)
        grandPrizeStarburstMessageContainerView_->setTransform(
            AffineTransform::makeRotation(stage_event_ui::kPrizeTilt).concat(grandPrizeStarburstMessageContainerView_->transform()));
    startCollectionsEventExpireTimer();
    return Ref<Object>(this);
}

void StageEventProgressDialogView::setUpBar() {
    if (!progressBarView_) return;
    const Ref<StageEventDay> day = stage_event_ui::service().currentDay();
    const int32_t acts = day ? static_cast<int32_t>(day->numOfChallenges()) : 0;
    progressBarView_->setupWithTotalLevels(acts, userStageEventActivated_ ? userStageEventActivated_->challengeIndex() + 1 : 1);
}

void StageEventProgressDialogView::addPage(UIView* page) {
    if (!page || !rightSideOfBookContainerView_) return;
    UIView* parent = rightSideOfBookContainerView_->superview();
    if (!parent) return;
    page->setFrame(rightSideOfBookContainerView_->frame());
    parent->insertSubviewAboveSubview(page, rightSideOfBookContainerView_.get());
}

bool StageEventProgressDialogView::pageShown(UIView* page) const {
    return page && loadedView() && page->isDescendantOfView(loadedView()) && !page->isHidden();
}

void StageEventProgressDialogView::removeSubView(UIView* view) {
    if (view && loadedView() && view->isDescendantOfView(loadedView())) view->removeFromSuperview();
}

void StageEventProgressDialogView::refresh() {
    if (viewState_ == kFinalOffer) {
        removeSubView(actView_.get());
        removeSubView(unlockNextChapterView_.get());
        const Ref<Dictionary> info = stageEvent_ ? stageEvent_->info() : nullptr;
        setTitle(upsellBuyButton_.get(), amount(info ? info->longLongForKey("upsellFavorCost") : 0));
        hide(dialogCloseButton_.get(), true);
        addPage(unlockGrandPrizeView_.get());
        setText(upsellTitleLabel_.get(), info ? info->stringForKey("upsellTitle") : String());
        setText(upsellDescriptionLabel_.get(), info ? info->stringForKey("upsellMessage") : String());
        hide(eventExpireTimeContainerView_.get(), true);
        hide(eventPrizeImageView_.get(), false);
        hide(chapterTextContainerView_.get(), true);
        hide(progressBarView_.get(), true);
        return;
    }
    refreshActView();
    if (viewState_ != kActPageWithBanner) return;
    setUpBar();
    const Ref<StageEventDay> day = stage_event_ui::service().currentDay();
    const int64_t dayIndex = userStageEventActivated_ ? userStageEventActivated_->dayIndex() : 0;
    setText(bannerChapterNumberLabel_.get(), stage_event_ui::localized("S_STAGE_EVENT_CHAPTER_NUMBER", dayIndex + 1));
    setText(bannerActNumberLabel_.get(), stage_event_ui::localized("S_STAGE_EVENT_NEW_ACTS", day ? day->numOfChallenges() : 0));
    animateChapterBanner();
    viewState_ = kActPage;
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setBool(false, kBannerFlag);
    defaults->synchronize();
}

void StageEventProgressDialogView::refreshChapterInfo() {
    StageEventManager& manager = stage_event_ui::service();
    const int64_t dayIndex = userStageEventActivated_ ? userStageEventActivated_->dayIndex() : 0;
    setText(chapterNumberLabel_.get(),
            stage_event_ui::localized("S_STAGE_EVENT_CURRENT_CHAPTER", dayIndex + 1, stageEvent_ ? stageEvent_->numOfDays() : 0));
    if (!chapterDescriptionLabel_) return;
    const Ref<StageEventDay> day = manager.currentDay();
    chapterDescriptionLabel_->setText(day && day->info() ? day->info()->stringForKey("description") : String());
    chapterDescriptionLabel_->sizeToFit();
    if (UIView* parent = chapterDescriptionLabel_->superview()) {
        Point centre = chapterDescriptionLabel_->center();
        centre.x = parent->bounds().size.width / 2;
        chapterDescriptionLabel_->setCenter(centre);
    }
    if (chapterDescriptionScrollView_)
        chapterDescriptionScrollView_->setContentSize(
            {chapterDescriptionScrollView_->frame().size.width, std::ceil(chapterDescriptionLabel_->frame().size.height)});
}

void StageEventProgressDialogView::refreshActView() {
    StageEventManager& manager = stage_event_ui::service();
    const Ref<QuestTaskBase> task = manager.currentStageEventQuestTask();
    refreshChapterInfo();
    const Ref<Dictionary> info = stageEvent_ && stageEvent_->info() ? stageEvent_->info() : Dictionary::dictionary();
    const int64_t dayIndex = userStageEventActivated_ ? userStageEventActivated_->dayIndex() : 0;
    if (manager.currentChallengeIsLockedByTime()) {
        removeSubView(actView_.get());
        setText(unlockNextChapterDescriptionLabel_.get(), info->stringForKey("unlockNextDayText"));
        setTitle(unlockChapterButton_.get(), amount(manager.favorCostForUnlockCurrentDay()));
        addPage(unlockNextChapterView_.get());
        setText(nextChapterWillStartLabel_.get(), stage_event_ui::localized("S_STAGE_EVENT_CHAPTER_WILL_START_IN", dayIndex + 1));
        hide(unlockNextChapterView_.get(), false);
        hide(progressBarView_.get(), true);
        StageEventLogManager::logStageEventMainMenuFocus("unlock_stage", "View");
        return;
    }
    removeSubView(unlockNextChapterView_.get());
    hide(unlockNextChapterView_.get(), true);
    hide(progressBarView_.get(), false);
    addPage(actView_.get());
    const Ref<StageEventDay> day = manager.currentDay();
    const int64_t acts = day ? day->numOfChallenges() : 0;
    const int64_t act = userStageEventActivated_ ? userStageEventActivated_->challengeIndex() + 1 : 1;
    setText(actTitleLabel_.get(), task ? task->text() : String(""));
    setText(actNumberLabel_.get(), stage_event_ui::localized("S_STAGE_EVENT_CURRENT_ACT", act, acts));
    const int64_t progress = task ? QuestManagerBase::instance().progressForTask(*task) : 0;
    setText(actProgressLabel_.get(), task ? format("%ld/%d", static_cast<long>(progress), task->value()) : String(""));
    if (task && !task->image().isEmpty() && actIconImageView_) {
        actIconImageView_->setHidden(false);
        actIconImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(task->image()));
    }
    const bool visit = task && !task->action().isEmpty();
    if (visit) setTitle(visitActButton_.get(), task->actionButtonText());
    hide(visitActButton_.get(), !visit);
    setTitle(skipActButton_.get(), amount(manager.favorCostForSkipCurrentChallenge()));
}

void StageEventProgressDialogView::hideChapterBannerView() { hide(chapterBannerView_.get(), true); }

void StageEventProgressDialogView::animateChapterBanner() {
    UIView* container = chapterBannerAnimationContainerView_.get();
    if (!container || !chapterBannerView_) return;
    const Point home = container->center();
    const double dimAlpha = chapterBannerDimBackgroundImageView_ ? chapterBannerDimBackgroundImageView_->alpha() : 1;
    const double k = kBannerOffset * ConfigManager::instance().C_SCALING_FACTOR();
    const Point away{home.x - k, chapterBannerView_->center().y - k};
    container->setCenter(away);
    container->setAlpha(0);
    chapterBannerView_->setHidden(false);
    WeakRef<StageEventProgressDialogView> weak(this);
    UIView::animateWithDuration(
        1.1, 0, 0,
        [container, home] {
            container->setAlpha(1);
            container->setCenter(home);
        },
        [weak, away, home, dimAlpha](bool) {
            Ref<StageEventProgressDialogView> dialog = weak.lock();
            if (!dialog || !dialog->chapterBannerAnimationContainerView_) return;
            UIView::animateWithDuration(
                0.3, 1.0, 0,
                [dialog, away] {
                    dialog->chapterBannerAnimationContainerView_->setAlpha(0);
                    dialog->chapterBannerAnimationContainerView_->setCenter(away);
                    if (dialog->chapterBannerDimBackgroundImageView_) dialog->chapterBannerDimBackgroundImageView_->setAlpha(0);
                },
                [weak, home, dimAlpha](bool) {
                    Ref<StageEventProgressDialogView> done = weak.lock();
                    if (!done) return;
                    done->hideChapterBannerView();
                    if (done->chapterBannerDimBackgroundImageView_) done->chapterBannerDimBackgroundImageView_->setAlpha(dimAlpha);
                    if (done->chapterBannerAnimationContainerView_) done->chapterBannerAnimationContainerView_->setCenter(home);
                });
        });
}

// ---- the clock ----

void StageEventProgressDialogView::startCollectionsEventExpireTimer() {
    if (!eventExpireTimer_) {
        WeakRef<StageEventProgressDialogView> weak(this);
        eventExpireTimer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
            if (Ref<StageEventProgressDialogView> dialog = weak.lock()) dialog->updateEventExpireTime();
        });
    }
    updateEventExpireTime();
}

void StageEventProgressDialogView::stopEventExpireTimer() {
    if (eventExpireTimer_) eventExpireTimer_->invalidate();
    eventExpireTimer_ = nullptr;
}

void StageEventProgressDialogView::updateEventExpireTime() {
    if (alreadyDismissed()) return;
    StageEventManager& manager = stage_event_ui::service();
    const int64_t now = GameContextBase::instance().now();
    const int64_t end = manager.eventEndTime();
    const int64_t offerEnd = manager.upsellEndTime();
    if (now < end) {
        setText(eventExpireTimeLabel_.get(), stringFormattedTimeWithStartTime(now, end));
    } else if (now < offerEnd) {
        if (viewState_ != kFinalOffer) {
            viewState_ = kFinalOffer;
            refresh();
        }
        return;
    } else {
        dismissed(nullptr);
        return;
    }
    if (!pageShown(unlockNextChapterView_.get())) return;
    const int64_t left = manager.secondsToUnlockCurrentDay();
    if (left > 0) {
        setText(nextChapterCountdownTimeLabel_.get(), stringFormattedTimeWithStartTime(now, now + left));
        return;
    }
    if (bannerFlag()) viewState_ = kActPageWithBanner;
    refresh();
}

String StageEventProgressDialogView::stringFormattedTimeWithStartTime(int64_t start, int64_t end) {
    const int64_t interval = end - start;
    const int64_t days = interval / 86400;
    const int64_t hours = interval % 86400 / 3600;
    const int64_t minutes = interval % 3600 / 60;
    const int64_t seconds = interval % 60;
    if (days >= 1) return stage_event_ui::localized("S_BASE_DAYS_AND_HOURS", days, hours);
    if (hours >= 1) return stage_event_ui::localized("S_BASE_HOURS_AND_MINUTES", hours, minutes);
    return stage_event_ui::localized("S_BASE_MINUTES_AND_SECONDS", minutes, seconds);
}

// ---- controls ----

void StageEventProgressDialogView::closeDialogButtonPressed(Object* sender) { dismissed(sender); }
void StageEventProgressDialogView::dontUnlockGrandPrizeButtonPressed(Object* sender) { dismissed(sender); }

void StageEventProgressDialogView::prizeInfoButtonPressed(Object*) {
    stage_event_ui::showItemInfo(grandPrizeItem_);
    if (const ClassInfo* log = ClassRegistry::classNamed("LumoraStageEventLogManager"))
        log->invokeClassMethod("logStageEventGrandPrizeView", {});
}

void StageEventProgressDialogView::invisiblePrizeInfoButtonPressedDown(Object*) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::Down);
}

void StageEventProgressDialogView::invisiblePrizeInfoButtonPressedUpInside(Object* sender) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::UpInside);
    prizeInfoButtonPressed(sender);
}

void StageEventProgressDialogView::invisiblePrizeInfoButtonPressedUpOutside(Object*) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::UpOutside);
}

void StageEventProgressDialogView::skipActButtonPressed(Object*) {
    stopEventExpireTimer();
    viewState_ = kActPage;
    const int32_t c = userStageEventActivated_ ? userStageEventActivated_->challengeIndex() : 0;
    if (stage_event_ui::service().skipChallengeWithFavor() && progressBarView_)
        progressBarView_->animateProgressBarFromLevel(c + 1, c + 2, 1.0);
    if (pendingClose_) pendingClose_->invalidate();
    WeakRef<StageEventProgressDialogView> weak(this);
    pendingClose_ = RunLoop::main().scheduleTimer(kSkipCloseDelay, 0, [weak] {
        Ref<StageEventProgressDialogView> dialog = weak.lock();
        if (dialog && !dialog->alreadyDismissed()) dialog->dismissed(nullptr);
    });
}

void StageEventProgressDialogView::visitActButtonPressed(Object* sender) {
    if (!GameContextBase::instance().isCurrentBoardHome())
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "gotoMyFarm");
    const Ref<QuestTaskBase> task = stage_event_ui::service().currentStageEventQuestTask();
    if (task && !task->action().isEmpty()) DialogManagerBase::instance().handleAction(task->action());
    dismissed(sender);
}

void StageEventProgressDialogView::unlockChapterButtonPressed(Object*) {
    if (!stage_event_ui::service().unlockCurrentDay()) return;
    viewState_ = kActPageWithBanner;
    refresh();
}

void StageEventProgressDialogView::unlockGrandPrizeButtonPressed(Object*) {
    if (!stage_event_ui::service().upsell()) return;
    if (pendingClose_) pendingClose_->invalidate();
    WeakRef<StageEventProgressDialogView> weak(this);
    pendingClose_ = RunLoop::main().scheduleTimer(0, 0, [weak] {
        if (Ref<StageEventProgressDialogView> dialog = weak.lock()) dialog->closeDialogAndShowStageEventCompleteDialogGrandPrize();
    });
}

void StageEventProgressDialogView::closeDialogAndShowStageEventCompleteDialogGrandPrize() {
    dismissed(nullptr);
    setUpBar();
    Ref<StageEventCompleteDialogView> complete = make<StageEventCompleteDialogView>();
    complete->initWithStageEvent(stageEvent_, -1, -1, StageEventCompleteDialogView::kGrandPrize);
    complete->show();
}

void StageEventProgressDialogView::onArrowAnimationStart() {
    for (UIButton* button : {skipActButton_.get(), visitActButton_.get(), dialogCloseButton_.get()})
        if (button) button->setEnabled(false);
}

void StageEventProgressDialogView::viewWillDisappear() {
    XibDialogView::viewWillDisappear();
    stopEventExpireTimer();
}

void StageEventProgressDialogView::dismissedWithInfo(const Value& info, Object* sender) {
    // Closed once: nothing of the clock fires into a closed dialog.
    stopEventExpireTimer();
    if (alreadyDismissed()) return;
    XibDialogView::dismissedWithInfo(info, sender);
}

#include "vannic/framework/Events/StageEventCompleteDialogView.h"

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Events/StageEventDialogSupport.h"
#include "vannic/framework/Events/StageEventNotices.h"
#include "vannic/framework/Events/StageEventProgressDialogView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(StageEventCompleteDialogView)
METHOD("collectButtonPressed", &StageEventCompleteDialogView::collectButtonPressed)
METHOD("nextChapterButtonPressed:", &StageEventCompleteDialogView::nextChapterButtonPressed)
METHOD("collectChapterPrizeButtonPressed:", &StageEventCompleteDialogView::collectChapterPrizeButtonPressed)
METHOD("storageButtonTapped:", &StageEventCompleteDialogView::storageButtonTapped)
METHOD("closeDialogButtonPressed:", &StageEventCompleteDialogView::closeDialogButtonPressed)
METHOD("closeDialog", &StageEventCompleteDialogView::closeDialog)
END_METHODS

namespace {
constexpr const char* kCurrencyKeys[] = {"cash", "favorPoints", "experience", "food"};
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSparkleCycle = 2.0;
constexpr int kMostSparkleFrames = 999;

bool isCurrency(const String& key) {
    for (const char* currency : kCurrencyKeys)
        if (key == currency) return true;
    return false;
}

void addPageAbove(UIView* page, UIView* place) {
    if (!page || !place || !place->superview()) return;
    page->setFrame(place->frame());
    place->superview()->insertSubviewAboveSubview(page, place);
}
}  // namespace

StageEventCompleteDialogView::~StageEventCompleteDialogView() {
    for (const Ref<Timer>& timer : timers_) timer->invalidate();
}

void StageEventCompleteDialogView::later(double delay, void (StageEventCompleteDialogView::*fn)()) {
    WeakRef<StageEventCompleteDialogView> weak(this);
    timers_.push_back(RunLoop::main().scheduleTimer(delay, 0, [weak, fn] {
        Ref<StageEventCompleteDialogView> dialog = weak.lock();
        if (dialog && !dialog->alreadyDismissed()) ((*dialog).*fn)();
    }));
}

void StageEventCompleteDialogView::setText(UILabel* label, const char* key) {
    if (label) label->setText(stage_event_ui::infoText(challengeInfo_.get(), stageEvent_ ? stageEvent_->info().get() : nullptr, key));
}

Ref<Object> StageEventCompleteDialogView::initWithStageEvent(const Ref<StageEvent>& event, int64_t d, int64_t c, int64_t state) {
    init();
    currentViewState_ = state;
    stageEvent_ = event;
    prizeViewCollection_.clear();
    if (prizeContainerView_)
        for (const Ref<UIView>& child : prizeContainerView_->subviews())
            if (Ref<StageEventPrizeView> tile = cast<StageEventPrizeView>(child)) prizeViewCollection_.push_back(tile);

    if (state == kGrandPrize) {
        const Ref<Dictionary> rewards = event ? event->rewards() : nullptr;
        if (rewards) {
            for (const auto& entry : *rewards) {
                const Value& key = entry.key;
                const Ref<ItemBase> item = ItemBase::loadById(key.isString() ? key.string().intValue() : key.intValue());
                if (!item || !item->isAnimal()) continue;
                if (grandPrizeImageView_)
                    grandPrizeImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(stage_event_ui::adultImagePath(*item)));
                if (grandPrizeMessageLabel_ && event->info()) grandPrizeMessageLabel_->setText(event->info()->stringForKey("grandPrizeMessage"));
                break;
            }
        }
    } else if (event) {
        const Ref<StageEventDay> day = event->day(static_cast<int32_t>(d));
        const Ref<StageEventChallenge> challenge = day ? day->challenge(static_cast<int32_t>(c)) : nullptr;
        challengeInfo_ = challenge ? challenge->info() : nullptr;
        prizeData_ = challenge ? challenge->rewards() : nullptr;
        lastChallenge_ = day && c + 1 == static_cast<int64_t>(day->numOfChallenges()) && d + 1 == static_cast<int64_t>(event->numOfDays());
        if (state == kChallengePrizes) {
            setupPrizesWithData(prizeData_.get());
            bool storable = false;
            if (prizeData_)
                for (const auto& entry : *prizeData_) {
                    const int id = entry.key.isString() ? entry.key.string().intValue() : entry.key.intValue();
                    const Ref<ItemBase> item = id != 0 ? ItemBase::loadById(id) : nullptr;
                    if (item && item->isStorable()) storable = true;
                }
            if (viewInStorageButton_) viewInStorageButton_->setHidden(!storable);
        }
    }
    const String header = stage_event_ui::localized("S_STAGE_EVENT_CHAPTER_ACT", d + 1, c + 1);
    if (headerTitleLabel_) headerTitleLabel_->setText(header);
    if (headerTitleLabelInActPrizeView_) headerTitleLabelInActPrizeView_->setText(header);
    refresh();
    if (const ClassInfo* log = ClassRegistry::classNamed("LumoraStageEventLogManager"))
        log->invokeClassMethod("logStageEventPrizeViewDayIndex:challengeIndex:", {Value(d), Value(c)});
    return Ref<Object>(this);
}

void StageEventCompleteDialogView::setupPrizesWithData(const Dictionary* rewards) {
    totalRewardedPrizeCount_ = 0;
    size_t j = 0;
    if (rewards) {
        for (const auto& entry : *rewards) {
            if (j >= prizeViewCollection_.size()) break;
            StageEventPrizeView& tile = *prizeViewCollection_[j++];
            const String key = entry.key.isString() ? entry.key.string() : String();
            Ref<Dictionary> prize;
            if (key == "itemId") {
                prize = Dictionary::with({{"itemId", entry.value},
                                          {"itemQuantity", rewards->containsKey("itemQuantity") ? rewards->objectForKey("itemQuantity") : Value(1)}});
            } else if (isCurrency(key)) {
                prize = Dictionary::with({{key, entry.value}});
            } else if (key.intValue() != 0) {
                prize = Dictionary::with({{"itemId", Value(key)}, {"itemQuantity", entry.value}});
            }
            // A key that names nothing, or an item that does not exist, leaves no tile.
            const bool shown = prize && tile.setupWithPrizeData(prize.get());
            tile.setHidden(!shown);
            if (shown) ++totalRewardedPrizeCount_;
        }
    }
    for (; j < prizeViewCollection_.size(); ++j) prizeViewCollection_[j]->setHidden(true);
}

void StageEventCompleteDialogView::horizontallyCenterPrizes() {
    if (prizeContainerView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*prizeContainerView_, kPrizeSpacing);
    if (buttonContainerView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*buttonContainerView_, kButtonSpacing);
}

void StageEventCompleteDialogView::refresh() {
    UIView* root = loadedView();
    if (currentViewState_ == kChallengePrizes) {
        addPageAbove(chapterPrizeView_.get(), dialogStateContainerView_.get());
        later(0, &StageEventCompleteDialogView::horizontallyCenterPrizes);
        setText(actPrizeMessageLabel_.get(), "challengePrizeMessage");
        if (actCollectPrizeButton_)
            actCollectPrizeButton_->setTitle(
                stage_event_ui::infoText(challengeInfo_.get(), stageEvent_ ? stageEvent_->info().get() : nullptr, "prizeButtonText"),
                UIControl::StateNormal);
    } else if (currentViewState_ == kNoPrize) {
        addPageAbove(noPrizeView_.get(), dialogStateContainerView_.get());
        setText(noPrizeMessageLabel_.get(), "noPrizeMessage");
        if (noPrizeButton_)
            noPrizeButton_->setTitle(
                stage_event_ui::infoText(challengeInfo_.get(), stageEvent_ ? stageEvent_->info().get() : nullptr, "noPrizeButtonText"),
                UIControl::StateNormal);
    } else if (currentViewState_ == kGrandPrize && root && grandPrizeView_) {
        for (const Ref<UIView>& child : root->subviews()) child->setHidden(true);
        root->addSubview(grandPrizeView_.get());
        grandPrizeView_->setCenter({root->bounds().size.width / 2, root->bounds().size.height / 2});
        showSpinAnimationOnView(bigStarburstImageView_.get(), kGrandPrizeSpin, false, HUGE_VAL);
        showSparkleAnimationWithView(grandPrizeSparkleAnimationImageView_.get());
        later(kGrandPrizeClose, &StageEventCompleteDialogView::closeDialog);
        if (grandPrizeMessageLabel_ && stageEvent_ && stageEvent_->info())
            grandPrizeMessageLabel_->setText(stageEvent_->info()->stringForKey("grandPrizeMessage"));
    }
}

void StageEventCompleteDialogView::showSparkleAnimationWithView(UIImageView* view) {
    if (!view) return;
    Ref<Array> frames = Array::mutableArray();
    // The frames run until the first missing one: a later one missing ends the run, so it is
    // looked for without naming it as a picture nobody has.
    for (int i = 1; i <= kMostSparkleFrames; ++i) {
        const String name = format("stageevent_sparkle_%d.png", i);
        Ref<UIImage> frame = i == 1 ? nonCachedPngImageNamed(name) : bundledPngOrJpgIfAny(name);
        if (!frame) break;
        frames->addObject(Value(frame));
    }
    view->setAnimationImages(frames);
    view->setAnimationDuration(kSparkleCycle);
    view->setAnimationRepeatCount(0);
    view->setHidden(false);
    view->startAnimating();
}

void StageEventCompleteDialogView::showSpinAnimationOnView(UIView* view, double duration, bool reverseSpin, double repeat) {
    if (!view) return;
    Ref<CABasicAnimation> spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->setToValue(Value(reverseSpin ? -kTwoPi : kTwoPi));
    spin->setDuration(duration);
    spin->setRepeatCount(repeat);
    view->layer()->addAnimation(spin.get(), "rotationAnimation");
}

bool StageEventCompleteDialogView::shouldShowStageEventProgressDialogView() {
    const Ref<Array> notices = GameContextBase::instance().mandatoryNotices();
    if (!notices) return true;
    for (size_t i = 0; i < notices->count(); ++i)
        if (notices->objectAtIndex(i).as<StageEventCompletionNotice>()) return false;
    return true;
}

void StageEventCompleteDialogView::collectButtonPressed() {
    if (alreadyDismissed()) return;
    if (lastChallenge_) {
        Ref<StageEventCompleteDialogView> grand = make<StageEventCompleteDialogView>();
        grand->initWithStageEvent(stageEvent_, -1, -1, kGrandPrize);
        grand->show();
    } else if (shouldShowStageEventProgressDialogView()) {
        StageEventManager& manager = stage_event_ui::service();
        Ref<StageEventProgressDialogView> progress = make<StageEventProgressDialogView>();
        progress->initWithStageEvent(manager.getActiveStageEvent());
        progress->show();
    }
    closeDialog();
}

void StageEventCompleteDialogView::nextChapterButtonPressed(Object*) { collectButtonPressed(); }

void StageEventCompleteDialogView::collectChapterPrizeButtonPressed(Object*) {
    if (actCollectPrizeButton_) actCollectPrizeButton_->setEnabled(false);
    collectButtonPressed();
}

void StageEventCompleteDialogView::storageButtonTapped(Object* sender) {
    dismissed(sender);
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value("StashViewController"), Value(5)});
}

void StageEventCompleteDialogView::closeDialogButtonPressed(Object* sender) { dismissed(sender); }

void StageEventCompleteDialogView::closeDialog() {
    if (!alreadyDismissed()) dismissed(nullptr);
}

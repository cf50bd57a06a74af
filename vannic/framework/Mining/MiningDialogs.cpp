#include "vannic/framework/Mining/MiningDialogs.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Mining/MiningAnimations.h"
#include "vannic/framework/Mining/MiningGameState.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

DEFINE_CLASS(UnlockMiningDialogView)
DEFINE_CLASS(MiningProcessingView)

BEGIN_METHODS(InsufficientToolsDialogView)
METHOD("productSelected:", &InsufficientToolsDialogView::productSelected)
METHOD("immediatePurchasePressed", &InsufficientToolsDialogView::immediatePurchasePressed)
END_METHODS

BEGIN_METHODS(MiningReplayDialogView)
METHOD("replayHotColdMinigame:", &MiningReplayDialogView::replayHotColdMinigame)
METHOD("buyMoreMoves", &MiningReplayDialogView::buyMoreMoves)
METHOD("collectReward", &MiningReplayDialogView::collectReward)
METHOD("exit", &MiningReplayDialogView::exit)
END_METHODS

namespace {
template <class T>
T* at(const Ref<Array>& list, size_t index) {
    return list && index < list->count() ? (*list)[index].ptr<T>() : nullptr;
}

// The outlets of one collection ordered by their tags.
void sortByTag(const Ref<Array>& list) {
    if (!list || !list->isMutable()) return;
    list->sortUsingComparator([](const Value& a, const Value& b) {
        const long ta = a.ptr<UIView>() ? a.ptr<UIView>()->tag() : 0, tb = b.ptr<UIView>() ? b.ptr<UIView>()->tag() : 0;
        return ta < tb ? -1 : (ta > tb ? 1 : 0);
    });
}

Ref<Array> mutableCopyOf(const Ref<Array>& list) { return list ? list->mutableCopy() : Array::mutableArray(); }

void setButtonTitle(UIButton* button, const String& title) {
    if (button) button->setTitle(title, UIControl::StateNormal);
}
}  // namespace

// ---- the level lock ----

void UnlockMiningDialogView::init() {
    XibDialogView::init();
    setupWithLevelLock();
}

void UnlockMiningDialogView::setupWithLevelLock() {
    const int32_t level = GameContextBase::instance().appConstantForKey("miningUnlockLevel").intValue();
    if (levelLockedLabel_) levelLockedLabel_->setText(format(MiningPages::localized("S_XIB_MINING_DIALOG_LOCKED_BY_LEVEL").c_str(), level));
}

// ---- the tool shop ----

Ref<InsufficientToolsDialogView> InsufficientToolsDialogView::dialogWithTunnel(const Ref<MiningResource>& tunnel) {
    Ref<InsufficientToolsDialogView> dialog = make<InsufficientToolsDialogView>();
    return dialog->initWithTunnel(tunnel) ? dialog : Ref<InsufficientToolsDialogView>();
}

bool InsufficientToolsDialogView::initWithTunnel(const Ref<MiningResource>& tunnel) {
    Ref<ItemBase> tool = tunnel ? ItemBase::loadById(tunnel->toolItemId()) : Ref<ItemBase>();
    if (!tool) return false;
    init();
    tunnel_ = tunnel;
    shouldStartMining_ = false;
    const String plural = tool->namePlural();
    if (headerLabel_) headerLabel_->setText(format(MiningPages::localized("S_HEADER_NOT_ENOUGH_TOOLS").c_str(), plural.uppercaseString()));
    if (descriptionLabel_) descriptionLabel_->setText(format(MiningPages::localized("S_NO_ENOUGH_TOOLS").c_str(), plural));
    if (infoLabel_) infoLabel_->setText(tool->info() ? tool->info()->stringForKey("toolAcquisitionText") : String());
    setUpNonSaleView(*tool);
    selectedIndex_ = 0;
    updateSelectedStatus();
    return true;
}

void InsufficientToolsDialogView::setUpNonSaleView(const ItemBase& tool) {
    if (auto* first = at<Q7ImageView>(toolsImages_, 0)) first->setImageUrl(MiningPages::thumbnail(tool));
    packageViews_ = mutableCopyOf(packageViews_);
    quantityLabels_ = mutableCopyOf(quantityLabels_);
    costLabels_ = mutableCopyOf(costLabels_);
    toolsImages_ = mutableCopyOf(toolsImages_);
    for (const Ref<Array>& list : {packageViews_, quantityLabels_, costLabels_, toolsImages_}) sortByTag(list);
    const int32_t packages = tunnel_->entryPackageCount();
    for (size_t j = 0; j < (packageViews_ ? packageViews_->count() : 0); ++j) {
        UIView* slot = at<UIView>(packageViews_, j);
        Ref<ItemBase> package = static_cast<int32_t>(j) < packages ? ItemBase::loadById(tunnel_->entryPackageAt(static_cast<int64_t>(j))) : Ref<ItemBase>();
        if (slot) slot->setHidden(!package);
        if (!package) continue;
        if (auto* label = at<UILabel>(quantityLabels_, j)) label->setText(format("x%d", package->quantity()));
        if (auto* label = at<UILabel>(costLabels_, j)) label->setText(StringFormats::stringWithAmount(package->favorCost()));
        if (auto* image = at<Q7ImageView>(toolsImages_, j + 1)) image->setImageUrl(MiningPages::thumbnail(*package));
    }
    auto moveDown = [](UIView* view, double by) {
        if (!view) return;
        Rect frame = view->frame();
        frame.origin.y += by;
        view->setFrame(frame);
    };
    UIView* first = at<UIView>(packageViews_, 0);
    if (packages == 2) {
        for (size_t j = 0; j < 2; ++j)
            if (UIView* slot = at<UIView>(packageViews_, j)) moveDown(slot, slot->frame().size.height / 2);
    } else if (packages == 1) {
        if (first) moveDown(first, first->frame().size.height);
    } else if (packages == 0 && first) {
        // Without packages the first slot sells single tools.
        moveDown(first, first->frame().size.height);
        first->setHidden(false);
        if (auto* label = at<UILabel>(quantityLabels_, 0)) label->setText("x1");
        if (auto* label = at<UILabel>(costLabels_, 0)) label->setText(StringFormats::stringWithAmount(tool.favorCost()));
    }
}

void InsufficientToolsDialogView::updateSelectedStatus() {
    if (!packageButtons_) return;
    for (const Value& element : *packageButtons_)
        if (auto* button = element.ptr<UIButton>()) button->setSelected(button->tag() == selectedIndex_);
}

void InsufficientToolsDialogView::productSelected(UIButton* button) {
    if (!button) return;
    selectedIndex_ = button->tag();
    updateSelectedStatus();
}

void InsufficientToolsDialogView::immediatePurchasePressed() {
    if (!tunnel_) return;
    BoardManagerBase& board = BoardManagerBase::instance();
    // An index outside the package list buys a single tool.
    Ref<ItemBase> package = ItemBase::loadById(tunnel_->entryPackageAt(selectedIndex_));
    Ref<ItemBase> tool = ItemBase::loadById(tunnel_->toolItemId());
    if (package) {
        if (!board.buyItemWithFavor(package->id(), 1, kFavorEventType)) return;
    } else if (tool) {
        if (!board.buyItemWithFavor(tool->id(), 1, kFavorEventType)) return;
    }
    if (tool && tool->numInStorage() >= tunnel_->toolQuantity()) dismissed(nullptr);
}

void InsufficientToolsDialogView::dismissed(Object* sender) {
    Ref<InsufficientToolsDialogView> self(this);
    Ref<ItemBase> tool = tunnel_ ? ItemBase::loadById(tunnel_->toolItemId()) : Ref<ItemBase>();
    if (shouldStartMining_) {
        if (tool && tool->numInStorage() >= tunnel_->toolQuantity()) MiningPages::enterMine(tunnel_);
        shouldStartMining_ = false;
    } else {
        Ref<Object> setup = CallCenter::currentInstanceOfViewController("MiningSetupViewController");
        if (setup) performSelector(setup.get(), "refresh");
    }
    XibDialogView::dismissed(sender);
}

// ---- the results ----

MiningReplayDialogView::~MiningReplayDialogView() { stopReminder(); }

bool MiningReplayDialogView::collectButtonVisible() const { return collectButton_ && !collectButton_->isHidden(); }

void MiningReplayDialogView::startReminder() {
    // One reminder a dialog: a new one replaces the running one.
    stopReminder();
    collectButtonAnimTimer_ = RunLoop::main().scheduleTimer(kReminderSeconds, kReminderSeconds, [this] { collectReminderAnimation(); }, this);
}

void MiningReplayDialogView::stopReminder() {
    if (collectButtonAnimTimer_) collectButtonAnimTimer_->invalidate();
    collectButtonAnimTimer_ = nullptr;
}

void MiningReplayDialogView::collectReminderAnimation() {
    if (!collectButton_) return;
    collectButton_->layer()->removeAllAnimations();
    AnimUtils::jiggle(collectButton_.get(), 0.4, 0);
}

void MiningReplayDialogView::display() {
    XibDialogView::display();
    if (progressBarFill_ && progressBarBackground_)
        progressBarFill_->setFrame(makeRect(0, 0, 0, progressBarBackground_->frame().size.height));
    if (collectButtonVisible()) startReminder();
}

void MiningReplayDialogView::showToolOffer(const ItemBase& tool, int64_t have, UILabel* info, const char* buyKey, const char* playKey) {
    const int32_t needed = tunnel_->toolQuantity();
    if (have < needed) {
        if (buyMoreMovesView_) buyMoreMovesView_->setHidden(false);
        if (info) info->setText(format(MiningPages::localized(buyKey).c_str(), tool.namePlural()));
        setButtonTitle(buyMoreMovesButton_.get(), format("%ld", static_cast<long>(tool.favorCost() * (needed - have))));
        if (buyMoreMovesPartsImageView_) buyMoreMovesPartsImageView_->setImageUrl(MiningPages::thumbnail(tool));
        if (buyMoreMovesPartsQuantityLabel_) buyMoreMovesPartsQuantityLabel_->setText(format("x%d", needed));
    } else {
        if (info) info->setText(MiningPages::localized(playKey));
        if (playAgainView_) playAgainView_->setHidden(false);
        if (playAgainPartsImageView_) playAgainPartsImageView_->setImageUrl(MiningPages::thumbnail(tool));
        setButtonTitle(playAgainButton_.get(), format("%d", needed));
    }
}

void MiningReplayDialogView::showWithRewards(const Ref<Dictionary>& rewards, const Ref<MiningResource>& tunnel) {
    if (!tunnel) return;
    tunnel_ = tunnel;
    show();
    for (UIView* view : {failureView_.get(), successView_.get(), playAgainView_.get(), buyMoreMovesView_.get()})
        if (view) view->setHidden(true);
    Ref<ItemBase> tool = ItemBase::loadById(tunnel->toolItemId());
    const int64_t have = MiningViewController::numInStorageWithPrizes(tool.get());
    if (!tunnel->rewardCollectText().isNil()) setButtonTitle(collectButton_.get(), tunnel->rewardCollectText());

    if (!rewards || rewards->isEmpty()) {
        if (failureView_) failureView_->setHidden(false);
        if (failureHeaderLabel_) failureHeaderLabel_->setText(MiningPages::localized("S_HEADER_DONT_GIVE_UP"));
        if (tool) showToolOffer(*tool, have, failureInfoLabel_.get(), "S_XIB_MINE_FAILURE", "S_XIB_MINE_FAILURE_WITH_TOOL");
        return;
    }

    SoundEffect::playForAction("miningRewardDialog");
    if (successView_) successView_->setHidden(false);
    Ref<ItemBase> goal = ItemBase::loadById(tunnel->goalItemId());
    if (goal) {
        if (rewardImageView_) rewardImageView_->setImageUrl(MiningPages::thumbnail(*goal));
        if (partsImageView_) partsImageView_->setImageUrl(MiningPages::thumbnail(*goal));
    }
    if (rewardCount_) rewardCount_->setText(String(""));
    totalGoalItemsCollected_ = MiningViewController::numInStorageWithPrizes(goal.get());
    totalGoalItemsNeeded_ = MiningPages::goalItemsNeeded(*tunnel);
    if (goalPercentCompleteLabel_)
        goalPercentCompleteLabel_->setText(format("%ld/%d", static_cast<long>(totalGoalItemsCollected_), totalGoalItemsNeeded_));
    if (goalImageView_) {
        if (Ref<ItemBase> reward = ItemBase::loadById(tunnel->rewardItemId())) goalImageView_->setImageUrl(MiningPages::thumbnail(*reward));
        else if (tunnel->rewardItemId() == 0 && !tunnel->rewardImage().isEmpty())
            goalImageView_->setImageUrl(ImageUtil::buttonImageUrlWithFileName(tunnel->rewardImage()));
    }
    if (AppDelegateBase::isHighEndDevice() && goalBG_) MiningAnimations::spin(goalBG_.get(), 10);

    if (totalGoalItemsCollected_ < totalGoalItemsNeeded_) {
        if (collectButton_) collectButton_->setHidden(true);
        if (headerLabel_) headerLabel_->setText(MiningPages::localized("S_HEADER_SUCCESS"));
        if (tool) showToolOffer(*tool, have, infoLabel_.get(), "S_XIB_MINE_PLAY_AGAIN_DESCRIP", "S_XIB_MINE_PLAY_AGAIN_DESCRIP_WITH_TOOL");
    } else {
        if (collectButton_) collectButton_->setHidden(false);
        if (infoLabel_) infoLabel_->setText(MiningPages::localized("S_XIB_MINE_PLAY_AGAIN_DESCRIP_COLLECTION_COMPLETE"));
        if (headerLabel_) headerLabel_->setText(MiningPages::localized("S_HEADER_CONGRATS"));
    }

    bonusItemViews_ = mutableCopyOf(bonusItemViews_);
    bonusRewardImages_ = mutableCopyOf(bonusRewardImages_);
    bonusRewardCounts_ = mutableCopyOf(bonusRewardCounts_);
    for (const Ref<Array>& list : {bonusItemViews_, bonusRewardImages_, bonusRewardCounts_}) sortByTag(list);
    if (rewardView_) rewardView_->setHidden(true);
    size_t slot = 0;
    const size_t slots = bonusRewardCounts_->count();
    for (const Dictionary::Entry& entry : *rewards) {
        if (slot >= slots) break;
        const int32_t id = entry.key.intValue();
        const int32_t quantity = entry.value.intValue();
        Ref<ItemBase> item = ItemBase::loadById(id);
        if (tunnel->goalItemId() >= 1 && id == tunnel->goalItemId()) {
            if (quantity >= 1) {
                if (rewardView_) rewardView_->setHidden(false);
                if (rewardCount_) rewardCount_->setText(format("x%d", quantity));
                goalItemsCollected_ = quantity;
            }
            continue;
        }
        if (auto* count = at<UILabel>(bonusRewardCounts_, slot)) count->setText(format("x%d", quantity));
        if (auto* image = at<Q7ImageView>(bonusRewardImages_, slot); image && item) image->setImageUrl(MiningPages::thumbnail(*item));
        if (auto* view = at<UIView>(bonusItemViews_, slot)) view->setHidden(false);
        ++slot;
    }
    if (bonusItemsView_) bonusItemsView_->setHidden(slot == 0);
    for (size_t j = slot; j < bonusItemViews_->count(); ++j)
        if (auto* view = at<UIView>(bonusItemViews_, j)) view->setHidden(true);

    Ref<MiningReplayDialogView> self(this);
    RunLoop::main().perform(this, [self] { self->animateProgress(); }, 0.5);
    if (collectButtonVisible()) {
        Ref<CAKeyframeAnimation> pop = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
        pop->setValues({Value(1.0), Value(3.0), Value(1.0), Value(0.3), Value(1.0)});
        pop->setTimingFunctions({CAMediaTimingFunction::functionWithName("linear"), CAMediaTimingFunction::functionWithName("easeInEaseOut"),
                                 CAMediaTimingFunction::functionWithName("linear"), CAMediaTimingFunction::functionWithName("easeInEaseOut")});
        pop->setDuration(0.3);
        pop->setBeginTime(CACurrentMediaTime() + 0.3);
        pop->setFillMode(CAAnimation::FillMode::Backwards);
        collectButton_->layer()->addAnimation(pop.get(), "scalePop");
        startReminder();
    }
}

void MiningReplayDialogView::animateProgress() {
    const int32_t icons = std::min(goalItemsCollected_, 3);
    double delay = 0;
    Ref<ItemBase> goal = tunnel_ ? ItemBase::loadById(tunnel_->goalItemId()) : Ref<ItemBase>();
    for (int32_t i = 0; i < icons && rewardImageView_ && rewardView_ && progressBarView_ && progressBarFill_; ++i) {
        Ref<Q7ImageView> icon = make<Q7ImageView>();
        icon->setFrame(rewardImageView_->frame());
        icon->setCenter(rewardImageView_->center());
        if (goal) icon->setImageUrl(MiningPages::thumbnail(*goal));
        icon->setHidden(true);
        rewardView_->addSubview(icon.get());
        const Point target{std::trunc(progressBarView_->frame().origin.x + progressBarFill_->frame().size.width),
                           std::trunc(progressBarView_->center().y)};
        animateIcon(icon.get(), target, delay);
        UIView::animateWithDuration(0.5, delay, 0, [icon] {
            icon->setAlpha(0.4);
            icon->setTransform(AffineTransform::makeScale(0.25, 0.25));
        }, nullptr);
        delay += 0.5;
    }
    const double fraction = totalGoalItemsNeeded_ < 1 ? 1.0
                                                      : std::min(static_cast<double>(totalGoalItemsCollected_) / totalGoalItemsNeeded_, 1.0);
    setProgressBarPercent(fraction, delay);
}

void MiningReplayDialogView::setProgressBarPercent(double fraction, double delay) {
    if (!progressBarFill_ || !progressBarBackground_) return;
    const Size full = progressBarBackground_->frame().size;
    UIView::animateWithDuration(delay + 0.3, 0.3, 0, [fill = progressBarFill_, fraction, full] {
        fill->setFrame(makeRect(0, 0, fraction * full.width, full.height));
    }, nullptr);
}

void MiningReplayDialogView::animateIcon(UIView* icon, const Point& target, double delay) {
    if (!icon) return;
    AnimUtils::curveFlight(icon, target, delay, 0.3);
    Ref<UIView> held(icon);
    RunLoop::main().perform(this, [held, fill = progressBarFill_] {
        held->layer()->removeAllAnimations();
        held->removeFromSuperview();
        AnimUtils::singlePulse(fill.get(), 1.0, 1.1, 0.1);
    }, delay + 0.3);
}

void MiningReplayDialogView::replayHotColdMinigame(Object*) {
    Ref<MiningReplayDialogView> self(this);
    MiningPages::enterMine(tunnel_);
    dismissed(nullptr);
}

void MiningReplayDialogView::buyMoreMoves() {
    Ref<ItemBase> tool = tunnel_ ? ItemBase::loadById(tunnel_->toolItemId()) : Ref<ItemBase>();
    if (!tool) return;
    const int64_t missing = tunnel_->toolQuantity() - MiningViewController::numInStorageWithPrizes(tool.get());
    // Nothing is missing: a purchase of none or fewer would credit gems.
    if (missing <= 0) return;
    if (BoardManagerBase::instance().buyItemWithFavor(tool->id(), missing, kFavorEventType)) replayHotColdMinigame(nullptr);
}

void MiningReplayDialogView::collectReward() {
    Ref<MiningReplayDialogView> self(this);
    stopReminder();
    if (collectButton_) collectButton_->layer()->removeAllAnimations();
    dismissed(nullptr);
    MiningViewController* page = MiningViewController::existing();
    if (totalGoalItemsCollected_ >= totalGoalItemsNeeded_) {
        if (tunnel_ && !tunnel_->onCompleteAction().isEmpty()) DialogManagerBase::instance().handleAction(tunnel_->onCompleteAction());
        if (page) page->dismissed();
    } else {
        Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
        if (screen) performSelector(screen.get(), "handleAction:", {Value(String("showMine"))});
    }
}

void MiningReplayDialogView::exit() {
    Ref<MiningReplayDialogView> self(this);
    dismissed(nullptr);
    if (MiningViewController* page = MiningViewController::existing()) page->dismissed();
    stopReminder();
    if (collectButton_) collectButton_->layer()->removeAllAnimations();
}

void MiningReplayDialogView::dismissDialogView() {
    // No timer outlives the dialog.
    stopReminder();
    RunLoop::main().cancelPerforms(this);
    XibDialogView::dismissDialogView();
}

// ---- processing ----

Ref<MiningProcessingView> MiningProcessingView::view() {
    Ref<MiningProcessingView> made = make<MiningProcessingView>();
    made->init();
    return made;
}

#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/QuestScreens/QuestScreenSupport.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Quests/CreatureQuestManager.h"

BEGIN_METHODS(CreatureQuestCompleteDialogView)
METHOD("initWithQuest:", &CreatureQuestCompleteDialogView::initWithQuest)
METHOD("show", &CreatureQuestCompleteDialogView::show)
METHOD("dismissed:", &CreatureQuestCompleteDialogView::dismissed)
METHOD("dismissedSlideDownAnimationDidStop:finished:context:", &CreatureQuestCompleteDialogView::dismissedSlideDownAnimationDidStop)
END_METHODS

namespace {
constexpr double kTwoPi = 6.2831855;
constexpr unsigned kFlexibleSidesAndTop = 13;

void endless(UIView* view, const char* keyPath, double to, double duration, const char* key, bool pulse) {
    if (!view) return;
    Ref<CABasicAnimation> animation = CABasicAnimation::animationWithKeyPath(keyPath);
    animation->setFromValue(Value(pulse ? 1.0 : 0.0));
    animation->setToValue(Value(to));
    animation->setDuration(duration);
    animation->setRepeatCount(HUGE_VAL);
    if (pulse) {
        animation->setAutoreverses(true);
        animation->setTimingFunction(CAMediaTimingFunction::functionWithName("easeInEaseOut"));
    }
    view->layer()->addAnimation(animation.get(), key);
}

void stopAnimations(UIView* view) {
    if (view) view->layer()->removeAllAnimations();
}
}  // namespace

Ref<CreatureQuestCompleteDialogView> CreatureQuestCompleteDialogView::viewWithQuest(const Ref<QuestBase>& quest) {
    Ref<CreatureQuestCompleteDialogView> dialog = make<CreatureQuestCompleteDialogView>();
    dialog->initWithQuest(quest);
    return dialog;
}

Ref<Object> CreatureQuestCompleteDialogView::initWithQuest(const Ref<QuestBase>& quest) {
    QuestCompleteDialogView::initWithQuest(quest);
    itemId_ = quest ? quest->rewardItemId() : 0;
    questId_ = quest ? quest->questId() : 0;
    const bool noCash = !questItemRewardCashLabel() || questItemRewardCashLabel()->isHidden();
    const bool noXP = !questItemRewardXPLabel() || questItemRewardXPLabel()->isHidden();
    if (rewardCurrencyView_) rewardCurrencyView_->setHidden(noCash && noXP);
    if (questItemHeaderLabel_ && questHeaderLabel()) questItemHeaderLabel_->setText(questHeaderLabel()->text());
    if (rewardContainerView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*rewardContainerView_, static_cast<int>(rewardContainerView_->tag()));
    if (questItemCurrencyContainer_)
        ViewArrangement::verticallyStackSubviewsWithSpacing(*questItemCurrencyContainer_, static_cast<int>(questItemCurrencyContainer_->tag()));
    if (completionButton_) completionButton_->setTitle(quest_screens::localized("S_COLLECT"), UIControl::StateNormal);
    return Ref<Object>(this);
}

void CreatureQuestCompleteDialogView::spin(UIView* view) { endless(view, "transform.rotation", kTwoPi, 20, "spin", false); }
void CreatureQuestCompleteDialogView::spinReverse(UIView* view) { endless(view, "transform.rotation", -kTwoPi, 20, "spin", false); }
void CreatureQuestCompleteDialogView::lightPulse(UIView* view) { endless(view, "transform.scale", 1.1, 1, "pulse", true); }

void CreatureQuestCompleteDialogView::show() {
    spin(starburst_.get());
    spinReverse(starburst2_.get());
    lightPulse(questPrizeViewContainer().get());
    const double width = std::floor(frame().size.width);
    const double height = std::floor(frame().size.height);
    setFrame(Rect{0, ScreenMetrics::orientedHeight() - height, width, height});
    setCenter(Point{std::floor(ScreenMetrics::orientedWidth() / 2), center().y});
    setAutoresizingMask(kFlexibleSidesAndTop);
    ViewUtilOverlays::showFloatingOverlay(this, underView());
    noteShown();
    setTransform(AffineTransform::makeTranslation(0, height));
    UIView::animateWithDuration(0.2, [this] { setTransform(AffineTransform::identity()); });
    SoundEffect::playForAction("displayXibSlider");
}

void CreatureQuestCompleteDialogView::dismissed(Object*) {
    // The close button and the collect button may both arrive while the dialog slides out.
    if (collected_) return;
    collected_ = true;
    ViewUtilOverlays::shieldClosingFloatingOverlay(this);
    auto* quests = dynamic_cast<QuestManager*>(&QuestManagerBase::instance());
    if (Ref<QuestBase> quest = QuestBase::loadById(questId_); quest && quests) quests->delayedRewardForCompletingQuest(*quest);
    placeRewardCreature();
    Rect out = frame();
    out.origin.y = ScreenMetrics::orientedHeight();
    Ref<CreatureQuestCompleteDialogView> self(this);
    UIView::animateWithDuration(0.2, [this, out] { setFrame(out); },
                                [self](bool finished) { self->dismissedSlideDownAnimationDidStop("", finished, Value()); });
    performSelector(CallCenter::getInstanceOfViewController("ShopViewController").get(), "refresh");
    SoundEffect::playForAction("closeButton");
}

void CreatureQuestCompleteDialogView::placeRewardCreature() {
    if (itemId_ == 0 || !GameContextBase::instance().isCurrentBoardHome()) return;
    Ref<ItemBase> item = ItemBase::loadById(itemId_);
    if (!item || !item->isAnimal()) return;
    CreatureBoardManager& board = CreatureBoardManager::instance();
    Ref<CreatureCell> roost = board.firstUnfullRoostCell();
    if (!roost) {
        GameScreenServices::instance().showNoRoostDialog();
        return;
    }
    if (board.numberofUnfullRoostCell() == 1) {
        board.unstoreEgg(itemId_, roost.get());
        CreatureBoardServices::instance().setSelectedCellWithCameraFocus(roost.get());
    } else {
        // The reward went to storage: placing it must unstore it, not buy it again.
        GameScreenServices::instance().setPlacingItemFromStorage(true);
        GameScreenServices::instance().enterPlaceCitizenMode(1, 0, item->id(), Ref<Object>(), roost);
    }
    quest_screens::jumpToPage("GameViewController", 4);
}

void CreatureQuestCompleteDialogView::dismissedSlideDownAnimationDidStop(const String&, bool, const Value&) {
    setTransform(AffineTransform::identity());
    // An interrupted slide-out must not leave the overlay on the screen.
    stopAnimations(starburst_.get());
    stopAnimations(starburst2_.get());
    stopAnimations(questPrizeViewContainer().get());
    if (Object* listener = delegate()) performSelector(listener, "dialogDidClose:", {Value(Ref<Object>(this))});
    ViewUtilOverlays::dismissFloatingOverlay(this);
    noteClosed();
}

#include "vannic/lumora/Events/SpinWheelDialogView.h"

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Events/WorldEventPrizeRows.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(SpinWheelDialogView)
METHOD("receiveBonusSpinResponse:", &SpinWheelDialogView::receiveBonusSpinResponse)
METHOD("favorButtonTapped:", &SpinWheelDialogView::favorButtonTapped)
METHOD("storageButtonTapped:", &SpinWheelDialogView::storageButtonTapped)
END_METHODS

namespace {
// Prize kinds by the item's reward type, and the rewards they become.
constexpr int32_t kCoinsPrize = 16, kFoodPrize = 19, kGemsPrize = 20;
constexpr int32_t kRewardCash = 1, kRewardFood = 16, kRewardItem = 32, kRewardFavor = 64;
constexpr int32_t kFoodCollectedAchievement = 80;

GameContextBase& game() { return GameContextBase::instance(); }
const AppConstants* constants() { return dynamic_cast<const AppConstants*>(game().appConstants().get()); }

const Dictionary* savedState() {
    const UserInfoBase* player = game().userInfo().get();
    return player ? player->savedState().get() : nullptr;
}

String wheelString(const char* key) {
    const AppConstants* values = constants();
    const Ref<Dictionary> strings = values ? values->wheelStrings() : nullptr;
    return strings ? strings->stringForKey(key) : String();
}

bool isCurrency(int32_t rewardType) { return rewardType == kCoinsPrize || rewardType == kFoodPrize || rewardType == kGemsPrize; }
}  // namespace

Ref<SpinWheelDialogView> SpinWheelDialogView::showWheel() {
    Ref<SpinWheelDialogView> wheel = make<SpinWheelDialogView>();
    wheel->init();
    wheel->show();
    return wheel;
}

void SpinWheelDialogView::init() {
    const AppConstants* values = constants();
    const Ref<Array> wedges = values && values->wedgesData() ? values->wedgesData() : Array::array();
    const Ref<Dictionary> first = wedges->firstObject().as<Dictionary>();
    grandPrizeItem_ = first ? ItemBase::loadById(first->longLongForKey("itemId")) : nullptr;
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    observers_.push_back(centre.observe(SpinWheelView::kStartedNotification, nullptr, [this](const Notification&) { startSpin(nullptr); }));
    observers_.push_back(
        centre.observe(SpinWheelView::kFinishedNotification, nullptr, [this](const Notification&) { showRewardOnLanding(nullptr); }));
    observers_.push_back(centre.observe("applicationWillEnterForeground", nullptr, [this](const Notification&) { refresh(nullptr); }));
    observers_.push_back(
        centre.observe("ProcessedTransactionResponseNotification", nullptr, [this](const Notification&) { refreshFavorAmount(); }));
    initWithDictionary(Dictionary::with({{Value("wedges"), Value(Ref<Object>(wedges))}}));
    refreshFavorAmount();
    // The prize on offer shows before the first flick too.
    refreshGrandPrizeItem();
}

void SpinWheelDialogView::spinStrategy() {
    SpinWheelDialogViewBase::spinStrategy();
    world_event_ui::showText(headerLabel_.get(), wheelString("headerText"));
    world_event_ui::showText(swipeLabel_.get(), wheelString("swipeMessage"));
    world_event_ui::showText(spinningLabel_.get(), wheelString("spinningMessage"));
    world_event_ui::showText(resourcesLabel_.get(), wheelString("resourcesMessage"));
    world_event_ui::showText(storageLabel_.get(), wheelString("storageMessage"));
}

int32_t SpinWheelDialogView::remainingSpinNum() const {
    const AppConstants* values = constants();
    return spin_wheel::remainingSpins(savedState(), values ? values->freeSpinInterval() : 0, values ? values->freeSpinNum() : 0, game().now());
}

void SpinWheelDialogView::startSpin(Object*) {
    fadeInDisplay(spinningView_.get());
    bonusSpin();
    refreshGrandPrizeItem();
    SpinWheelDialogViewBase::startSpin();
}

void SpinWheelDialogView::bonusSpin() {
    TavrelApi::instance().bonusSpin(false, static_cast<int32_t>(game().now()),
                                    TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBonusSpinResponse:"));
}

void SpinWheelDialogView::receiveBonusSpinResponse(const Value& result) {
    const Ref<Dictionary> answer = result.as<Dictionary>();
    const spin_wheel::SpinAnswer spin = spin_wheel::readBonusSpinAnswer(answer.get(), static_cast<int32_t>(wedges() ? wedges()->count() : 0));
    if (!spin.accepted) {
        LOG_DIAG("SpinWheel: spin refused (no success or no wedge of this wheel)");
        stopSpinning();
        return;
    }
    LOG_DIAG("wheel: lands on wedge %u", spin.landingIndex);
    spinToWedge(spin.landingIndex);
    rewardItemId_ = spin.itemId;
    quantity_ = spin.quantity;
    spin_wheel::saveSpinCounters(answer.get());
    startTime_ = answer->longLongForKey(spin_wheel::kLastSpinningTime);
}

void SpinWheelDialogView::refreshGrandPrizeItem() {
    if (!grandPrizeItem_) return;
    world_event_ui::showText(grandPrizeItemNameLabel_.get(), grandPrizeItem_->name());
    if (grandPrizeImageView_ && !grandPrizeItem_->imagePath().isEmpty())
        grandPrizeImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(grandPrizeItem_->imagePath()));
}

void SpinWheelDialogView::showRewardOnLanding(Object*) { showReward(); }

void SpinWheelDialogView::refresh(Object*) {
    if (ItemBase::loadById(rewardItemId_)) showReward();
}

void SpinWheelDialogView::showReward() {
    rewardItem_ = ItemBase::loadById(rewardItemId_);
    // A wedge without a known item gives nothing, but its spin still ends in a collect
    // button, so the dialog unlocks and the last prize's name does not stay up.
    if (!rewardItem_) {
        SpinWheelDialogViewBase::showReward(Dictionary::dictionary());
        return;
    }
    SpinWheelDialogViewBase::showReward(
        Dictionary::with({{Value("imageUrl"), Value(ImageUtil::itemThumbnailImageUrlWithFileName(rewardItem_->imagePath()))},
                          {Value("name"), Value(rewardItem_->name())},
                          {Value("amount"), Value(format("%d", quantity_))}}));
}

void SpinWheelDialogView::showBonus() {
    SpinWheelDialogViewBase::showBonus();
    world_event_ui::hide(spinningView_.get(), true);
    if (!rewardItem_) return;
    LOG_DIAG("wheel: prize %d x%d shown", rewardItem_->id(), quantity_);
    const int32_t type = rewardItem_->rewardType();
    int64_t amount = -1;
    const char* icon = nullptr;
    if (isCurrency(type)) {
        amount = static_cast<int64_t>(rewardItem_->rewardValue()) * quantity_;
        icon = type == kCoinsPrize ? "coins_small.png" : type == kFoodPrize ? "food_small.png" : "gem_small.png";
    } else if (rewardItem_->isVirtual()) {
        amount = quantity_;
    }
    if (amount < 0) {
        collectSpinBonus();
        fadeInDisplay(storageView_.get());
    } else {
        if (icon && resourceImageView_) resourceImageView_->setImage(UIImage::imageNamed(icon));
        world_event_ui::showText(resourceAmountLabel_.get(), StringFormats::stringWithAmount(amount));
        collectSpinBonus();
        fadeInDisplay(resourceView_.get());
        if (resourceCenterView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*resourceCenterView_, 5);
        world_event_ui::showText(animatedRewardAmountLabel_.get(), format("+ %lld", static_cast<long long>(amount)));
        world_event_ui::hide(animatedRewardAmountLabel_.get(), false);
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "refreshHeader");
        refreshFavorAmount();
    }
    if (quantity_ >= 2) world_event_ui::showText(itemName().get(), format("%dx %@", quantity_, rewardItem_->name()));
    LOG_DIAG("wheel: prize named \"%s\"", itemName() ? itemName()->text().c_str() : "");
}

void SpinWheelDialogView::collectSpinBonus() {
    const Ref<ItemBase> item = ItemBase::loadById(rewardItemId_);
    if (rewardItemId_ == 0 || quantity_ <= 0) return;
    rewardItemId_ = 0;  // given once, whatever follows
    if (!item) return;
    InteractiveReward& rewards = InteractiveReward::instance();
    const Rect nowhere{};
    const int64_t value = static_cast<int64_t>(item->rewardValue()) * quantity_;
    switch (item->rewardType()) {
    case kCoinsPrize: rewards.addReward(kRewardCash, value, nowhere); break;
    case kFoodPrize:
        rewards.addReward(kRewardFood, value, nowhere);
        if (UserInfoBase* player = game().userInfo().get()) {
            player->setTotalCollectedFood(player->totalCollectedFood() + value);
            player->setPendingFood(player->pendingFood() + value);
        }
        UserAchievement::increaseRankIfNeeded(kFoodCollectedAchievement, true, true);
        break;
    case kGemsPrize: rewards.addReward(kRewardFavor, value, nowhere); break;
    default:
        rewards.addReward(kRewardItem, item->id(), nowhere, quantity_, true);
        VannicQuestManager::shared().gainItem(item.get(), quantity_);
        break;
    }
}

void SpinWheelDialogView::collectButtonTapped(Object* sender) {
    if (rewardItem_ && (rewardItem_->rewardType() != 0 || rewardItem_->isVirtual())) {
        resourceAnimationStarted();
    } else {
        RunLoop::main().perform(this, [this] { bonusAnimationStarted(); }, 0.1);
        RunLoop::main().perform(this, [this] { storageAnimationStarted(); }, getBonusBufferTime());
    }
    SpinWheelDialogViewBase::collectButtonTapped(sender);
}

void SpinWheelDialogView::bonusAnimationStarted() {
    const Ref<UIImageView> image(bonusImageView().get());
    if (!image || !storageButton_ || !storageView_) return;
    const Point home = image->center();
    const Point target = storageView_->convertPointToView(storageButton_->center(), this);
    UIView::animateWithDuration(
        getBonusBufferTime(), 0, 0,
        [image, target] {
            image->setTransform(AffineTransform::makeScale(0.2, 0.2));
            image->setCenter(target);
        },
        [image, home](bool) {
            image->setHidden(true);
            image->setTransform(AffineTransform::identity());
            image->setCenter(home);
        });
}

void SpinWheelDialogView::storageAnimationStarted() {
    world_event_ui::hide(bonusImageView().get(), true);
    if (!storageButton_) return;
    struct Step {
        const char* key;
        double from, to, duration;
        const char* timing;
    };
    for (const Step& step : {Step{"storageScaleIn", 1.0, 1.2, 0.5, "easeIn"}, Step{"storageScaleOut", 1.2, 0.9, 0.5, "linear"},
                             Step{"storageScaleBack", 0.9, 1.0, 0.3, "easeOut"}}) {
        Ref<CABasicAnimation> scale = CABasicAnimation::animationWithKeyPath("transform.scale");
        scale->setFromValue(Value(step.from));
        scale->setToValue(Value(step.to));
        scale->setDuration(step.duration);
        scale->setTimingFunction(CAMediaTimingFunction::functionWithName(step.timing));
        storageButton_->layer()->addAnimation(scale.get(), step.key);
    }
}

void SpinWheelDialogView::resourceAnimationStarted() {
    const Ref<UILabel> label = animatedRewardAmountLabel_;
    if (!label) return;
    const Rect frame = label->frame();
    const Ref<UIImageView> image(bonusImageView().get());
    UIView::animateWithDuration(
        1.0, 0.35, UIView::AnimationOptionCurveEaseIn,
        [label, frame] {
            label->setCenter({rectMidX(frame), rectMidY(frame) - frame.size.height / 2});
            label->setAlpha(0.4);
        },
        [label, frame, image](bool) {
            label->setHidden(true);
            label->setFrame(frame);
            label->setAlpha(1);
            if (image) image->setHidden(true);
        });
}

void SpinWheelDialogView::showPurchaseView() {
    const AppConstants* values = constants();
    const spin_wheel::SpinPrice price = spin_wheel::spinPrice(values ? values->bonusSpinCost().get() : nullptr);
    const int64_t cost = price.favor != 0 ? price.favor : price.cash;
    if (cost == 0) return;
    LOG_DIAG("wheel: out of spins, one for %lld", static_cast<long long>(cost));
    world_event_ui::showText(spinCostLabel().get(), StringFormats::stringWithAmount(cost));
    world_event_ui::showText(outOfSpinLabel_.get(), wheelString("outOfSpins"));
    world_event_ui::showText(buySpinLabel_.get(), wheelString("buySpins"));
    if (spinCostView()) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*spinCostView(), 5);
    refreshFavorAmount();
    recursivelyUpdateTimeRemaining();
    fadeInDisplay(purchaseView().get());
}

void SpinWheelDialogView::hidePurchaseView() { fadeInDisplay(directionInfoView_.get()); }

void SpinWheelDialogView::speedUpButtonTapped(Object*) {
    const AppConstants* values = constants();
    const spin_wheel::SpinPrice price = spin_wheel::spinPrice(values ? values->bonusSpinCost().get() : nullptr);
    if (buySpin(price.favor, price.cash, 1)) {
        LOG_DIAG("wheel: a spin bought");
        // The gems just paid leave the dialog's gem button as they leave the header.
        refreshFavorAmount();
    }
    spinStrategy();
}

void SpinWheelDialogView::refreshFavorAmount() {
    const UserInfoBase* player = game().userInfo().get();
    if (!favorButton_ || !player) return;
    favorButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIControl::StateNormal);
    LOG_DIAG("wheel: gem button shows %lld", static_cast<long long>(player->favorAmount()));
}

void SpinWheelDialogView::favorButtonTapped(Object* sender) {
    dismissed(sender);
    const AppConstants* values = constants();
    const bool express = values && values->useNewStore();
    const String page = express ? String("ExpressStoreViewController") : String("StoreViewController");
    PageSupport::switchTo(page, 3);
    Ref<Object> store = CallCenter::getInstanceOfViewController(page);
    performSelector(store.get(), "loadAppleStoreView");
    if (auto* screen = dynamic_cast<VannicViewController*>(store.get())) {
        if (express) screen->setOnBackPageName(String());
        screen->setOnClosePageName("GameViewController");
    }
}

void SpinWheelDialogView::storageButtonTapped(Object* sender) {
    dismissed(sender);
    PageSupport::switchTo("StashViewController", 5);
}

void SpinWheelDialogView::recursivelyUpdateTimeRemaining() {
    world_event_ui::showText(nextSpinTimerLabel_.get(), String(""));
    const AppConstants* values = constants();
    const Dictionary* saved = savedState();
    const int64_t last = saved ? saved->longLongForKey(spin_wheel::kLastSpinningTime) : 0;
    const int64_t remaining = last + (values ? values->freeSpinInterval() : 0) - game().now();
    if (remaining < 1) {
        // Due: the free spins are back, unless the game gives none (then there is nothing to wait for).
        if (remainingSpinNum() > 0) spinStrategy();
        return;
    }
    world_event_ui::showText(nextSpinTimerLabel_.get(), StringFormats::stringWithTimeFormat(remaining));
    RunLoop::main().perform(this, [this] { recursivelyUpdateTimeRemaining(); }, 1.0);
}

std::vector<Ref<UIView>> SpinWheelDialogView::displays() const {
    std::vector<Ref<UIView>> all;
    for (UIView* view : {storageView_.get(), resourceView_.get(), purchaseView().get(), spinningView_.get(), directionInfoView_.get()})
        if (view) all.emplace_back(view);
    return all;
}

void SpinWheelDialogView::fadeInDisplay(UIView* view) {
    if (!view || !view->isHidden()) return;
    const std::vector<Ref<UIView>> all = displays();
    for (const Ref<UIView>& display : all) display->setAlpha(display->isHidden() ? 0 : 1);
    const Ref<UIView> shown(view);
    UIView::animateWithDuration(
        0.25, 0, 0,
        [all] {
            for (const Ref<UIView>& display : all) display->setAlpha(0);
        },
        [all, shown](bool) {
            for (const Ref<UIView>& display : all) display->setHidden(true);
            shown->setHidden(false);
            shown->setAlpha(0);
            UIView::animateWithDuration(0.25, [shown] { shown->setAlpha(1); });
        });
}

void SpinWheelDialogView::dismissed(Object* sender) {
    observers_.clear();
    SpinWheelDialogViewBase::dismissed(sender);
}

#include "vannic/framework/Events/WheelOfFortuneDialogView.h"

#include <algorithm>

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/GraphicsContext.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Events/SpinWheelRules.h"
#include "vannic/framework/Events/WorldEventPrizeRows.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(WheelOfFortuneDialogView)
METHOD("bonusSpin:", &WheelOfFortuneDialogView::bonusSpin)
METHOD("buyBonusSpin:", &WheelOfFortuneDialogView::buyBonusSpin)
METHOD("receiveBonusSpinResponse:", &WheelOfFortuneDialogView::receiveBonusSpinResponse)
METHOD("collectRewards:", &WheelOfFortuneDialogView::collectRewards)
END_METHODS

namespace fortune {
GameContextBase& game() { return GameContextBase::instance(); }
const AppConstants* constants() { return dynamic_cast<const AppConstants*>(game().appConstants().get()); }
const Dictionary* savedState() {
    const UserInfoBase* player = game().userInfo().get();
    return player ? player->savedState().get() : nullptr;
}
int32_t freeSpinInterval() { return constants() ? constants()->freeSpinInterval() : 0; }
}  // namespace fortune

WheelOfFortuneDialogView::~WheelOfFortuneDialogView() { clearTimer(); }

void WheelOfFortuneDialogView::init() {
    XibDialogView::init();
    populateWedgesImages();
    const Dictionary* saved = fortune::savedState();
    startTime_ = saved ? saved->longLongForKey(spin_wheel::kLastSpinningTime) : 0;
    if (isFreeSpin()) showFreeSpin();
    else showPayToSpin();
}

void WheelOfFortuneDialogView::populateWedgesImages() {
    const Ref<Array> wedges = fortune::constants() ? fortune::constants()->wedgesData() : nullptr;
    if (!wedges || !wheelView_) return;
    size_t k = 0;
    for (const Ref<UIView>& slot : wheelView_->subviews()) {
        const Ref<Dictionary> wedge = k < wedges->count() ? wedges->objectAtIndex(k).as<Dictionary>() : nullptr;
        slot->setHidden(k >= wedges->count());
        // A wedge shows the type icon of its name; one without a name (the prize wheel's
        // wedges name an item instead) has none to ask for.
        const String name = wedge ? wedge->stringForKey("name") : String();
        if (!name.isEmpty())
            if (auto* picture = dynamic_cast<Q7ImageView*>(slot.get()))
                picture->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(format("type_icon_%@.png", name)));
        ++k;
    }
}

int32_t WheelOfFortuneDialogView::remainingSpinNum() const {
    const int32_t freeSpins = fortune::constants() ? fortune::constants()->freeSpinNum() : 0;
    return spin_wheel::remainingSpins(fortune::savedState(), fortune::freeSpinInterval(), freeSpins, fortune::game().now());
}

int64_t WheelOfFortuneDialogView::timeElapsed() const { return fortune::game().now() - startTime_; }

void WheelOfFortuneDialogView::showFreeSpin() {
    clearTimer();
    world_event_ui::showText(remainingSpinNumLabel_.get(), format("%d", remainingSpinNum()));
    for (UIView* view : {rewardsView_.get(), static_cast<UIView*>(landingWedgeLabel_.get()), timerView_.get(),
                         static_cast<UIView*>(collectButton_.get()), static_cast<UIView*>(payButton_.get())})
        world_event_ui::hide(view, true);
    world_event_ui::hide(spinButton_.get(), false);
}

void WheelOfFortuneDialogView::showPayToSpin() {
    const Ref<Dictionary> cost = fortune::constants() ? fortune::constants()->bonusSpinCost() : nullptr;
    world_event_ui::showText(spinFavorCostLabel_.get(), format("%d", cost ? cost->intForKey("favorCost") : 0));
    world_event_ui::showText(spinCashCostLabel_.get(), format("%d", cost ? cost->intForKey("cost") : 0));
    initTimer();
    for (UIView* view : {rewardsView_.get(), static_cast<UIView*>(landingWedgeLabel_.get()), static_cast<UIView*>(collectButton_.get()),
                         static_cast<UIView*>(spinButton_.get())})
        world_event_ui::hide(view, true);
    world_event_ui::hide(timerView_.get(), false);
    world_event_ui::hide(payButton_.get(), false);
}

void WheelOfFortuneDialogView::showCollectRewards() {
    clearTimer();
    world_event_ui::showText(remainingSpinNumLabel_.get(), format("%d", remainingSpinNum()));
    world_event_ui::hide(rewardsView_.get(), false);
    world_event_ui::hide(landingWedgeLabel_.get(), false);
    for (UIView* view : {static_cast<UIView*>(payButton_.get()), timerView_.get(), static_cast<UIView*>(spinButton_.get())})
        world_event_ui::hide(view, true);
    world_event_ui::hide(collectButton_.get(), false);
}

void WheelOfFortuneDialogView::bonusSpin(Object*) { askForSpin(false); }
void WheelOfFortuneDialogView::buyBonusSpin(Object*) { askForSpin(true); }

void WheelOfFortuneDialogView::askForSpin(bool paid) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().bonusSpin(paid, static_cast<int32_t>(fortune::game().now()),
                                    TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBonusSpinResponse:"));
}

void WheelOfFortuneDialogView::receiveBonusSpinResponse(const Value& value) {
    ViewUtilOverlays::setProcessing(false);
    const Ref<Dictionary> result = value.as<Dictionary>();
    if (!result) return;
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    if (result->intForKey("success") != 1) return;
    spin_wheel::saveSpinCounters(result.get());
    startTime_ = result->longLongForKey(spin_wheel::kLastSpinningTime);
    showRewards(result);
}

void WheelOfFortuneDialogView::showRewards(const Ref<Dictionary>& result) {
    showCollectRewards();
    if (!result) return;
    bool found = false;
    const Value landing = result->objectForKey("landingWedge", &found);
    if (found) world_event_ui::showText(landingWedgeLabel_.get(), format("Landing Wedge: %@", landing.stringValue()));
    if (const Ref<Dictionary> items = result->dictionaryForKey("items"))
        for (const auto& entry : *items) {
            world_event_ui::showText(rewardItemLabel_.get(), entry.key.stringValue());
            break;
        }
}

void WheelOfFortuneDialogView::collectRewards(Object*) {
    SoundEffect::play("coins_dropping");
    if (isFreeSpin()) showFreeSpin();
    else showPayToSpin();
}

void WheelOfFortuneDialogView::initTimer() {
    if (!timer_) timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [this] { refreshData(); }, this);
}

void WheelOfFortuneDialogView::clearTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    world_event_ui::showText(timerLabel_.get(), String(""));
}

void WheelOfFortuneDialogView::refreshData() {
    const int32_t interval = fortune::freeSpinInterval();
    const int64_t remaining = interval - timeElapsed();
    world_event_ui::showText(timerLabel_.get(), StringFormats::stringWithTimeFormat(std::max<int64_t>(0, remaining)));
    // No interval: a free spin is due at once.
    const float progress = interval > 0 ? std::clamp(1.f - static_cast<float>(remaining) / static_cast<float>(interval), 0.f, 1.f) : 1.f;
    if (progress >= 1.f) {
        showFreeSpin();
        return;
    }
    if (!timerFillImage_ || (progress == lastProgress_ && lastProgress_ >= 0)) return;
    lastProgress_ = progress;
    const Size size = timerFillImage_->size();
    const Ref<GraphicsContext> canvas = GraphicsContext::bitmap(size, timerFillImage_->scale());
    if (!canvas) return;
    canvas->clipToRect(Rect{{0, 0}, {size.width * progress, size.height}});
    canvas->drawImage(Rect{{0, 0}, size}, timerFillImage_.get());
    if (timerFillImageView_) timerFillImageView_->setImage(canvas->makeImage());
}

void WheelOfFortuneDialogView::dismissed(Object* sender) {
    clearTimer();
    XibDialogView::dismissed(sender);
}

#include "vannic/lumora/GameScreen/CreatureToasterView.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

BEGIN_METHODS(CreatureToasterView)
METHOD("goToCollectionDialogView", &CreatureToasterView::goToCollectionDialogView)
METHOD("performToasterPopAnimation", &CreatureToasterView::performToasterPopAnimation)
METHOD("hideToaster", &CreatureToasterView::hideToaster)
END_METHODS

namespace {
constexpr unsigned long kAllowUserInteraction = 2;
constexpr double kShownSeconds = 3.0;

Ref<Object> toasterGameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

int64_t toasterPlayerLevel() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return player ? player->level() : 0;
}

int64_t toasterConstant(const char* key) { return GameContextBase::instance().appConstantForKey(key).longLongValue(); }

Ref<Array> toasterConstantList(const char* key) { return GameContextBase::instance().appConstantForKey(key).as<Array>(); }
}  // namespace

Ref<CreatureToasterView> CreatureToasterView::viewWithItem(const Ref<ItemBase>& item, int64_t quantity) {
    Ref<CreatureToasterView> toaster = make<CreatureToasterView>();
    toaster->init();
    toaster->setupWithItem(item, quantity);
    toaster->setAlpha(0);
    return toaster;
}

void CreatureToasterView::setupWithItem(const Ref<ItemBase>& item, int64_t quantity) {
    item_ = item;
    if (!item) return;
    const String name = quantity > 1 ? item->namePlural() : item->name();
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemImageUrlWithFileName(item->imagePath()));
    if (itemNameLabel_) itemNameLabel_->setText(format("%ld %@", static_cast<long>(quantity), name));
}

void CreatureToasterView::performToasterPopAnimation() {
    WorldEventManagerBase* events = WorldEventManagerBase::registered();
    setHidden(item_ && events && events->isItemForFinishedWorldEvent(static_cast<int32_t>(item_->id())));
    // The banner shown before stays for the whole time of the new item.
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_ = nullptr;
    const double bottom = std::floor(ScreenMetrics::orientedHeight());
    const double rest = restingBottom_ > 0 ? std::min(restingBottom_, bottom) : bottom;
    if (UIView* parent = superview()) parent->bringSubviewToFront(this);
    if (starburst_) AnimUtils::spin(starburst_.get());
    Rect frame = this->frame();
    frame.origin.y = bottom;
    setFrame(frame);
    Ref<CreatureToasterView> self(this);
    UIView::animateWithDuration(
        1.0, 0.5, kAllowUserInteraction,
        [self, rest] {
            Rect shown = self->frame();
            shown.origin.y = rest - shown.size.height;
            self->setFrame(shown);
            self->setAlpha(1.0);
        },
        [self](bool finished) {
            // Logged once the banner is up: its time on screen starts now.
            if (finished && !self->isHidden() && self->itemNameLabel_) LOG_DIAG("toaster: %@", self->itemNameLabel_->text());
            if (self->hideTimer_) self->hideTimer_->invalidate();
            self->hideTimer_ = RunLoop::main().scheduleTimer(kShownSeconds, 0, [self] { self->hideToaster(); }, self.get());
        });
}

void CreatureToasterView::hideToaster() {
    hideTimer_ = nullptr;
    const double target = std::floor(ScreenMetrics::width());
    Ref<CreatureToasterView> self(this);
    UIView::animateWithDuration(
        1.0, 0, kAllowUserInteraction,
        [self, target] {
            Rect gone = self->frame();
            gone.origin.y = target;
            self->setFrame(gone);
            self->setAlpha(0);
        },
        [self](bool) {
            self->setHidden(true);
            if (self->starburst_) self->starburst_->layer()->removeAllAnimations();
        });
}

void CreatureToasterView::goToCollectionDialogView() {
    if (!item_) return;
    const int32_t itemId = static_cast<int32_t>(item_->id());
    if (Ref<Array> tunnels = toasterConstantList("miningTunnels")) {
        for (const Value& tunnelId : *tunnels) {
            Ref<MiningResource> tool = MiningResource::tunnelWithId(tunnelId.intValue());
            if (!tool || tool->toolItemId() != itemId) continue;
            // A tool of a mine the player cannot enter yet does nothing at all.
            if (toasterPlayerLevel() >= tool->minLevel() && toasterPlayerLevel() >= toasterConstant("miningUnlockLevel"))
                performSelector(toasterGameScreen().get(), "handleAction:", {Value(String("showMine"))});
            return;
        }
    }
    WorldEventManagerBase* events = WorldEventManagerBase::registered();
    if (events && events->isItemForWorldEvent(itemId)) {
        events->handleShowWorldEventAction();
        return;
    }
    if (Ref<Array> quests = toasterConstantList("collectionQuests")) {
        for (const Value& questId : *quests) {
            Ref<QuestBase> quest = QuestBase::loadById(questId.longLongValue());
            if (!quest) continue;
            for (const QuestTaskBase* task : quest->taskList()) {
                if (!task->criteriaMatchesItem(item_.get(), true)) continue;
                performSelector(toasterGameScreen().get(), "goToCollectionDialogView");
                return;
            }
        }
    }
    performSelector(toasterGameScreen().get(), "showStorage");
}

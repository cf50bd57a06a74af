#include "vannic/framework/ShellScreens/LevelUpView.h"

#include <algorithm>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(LevelUpView)
METHOD("fbpressed", &LevelUpView::fbpressed)
METHOD("fbDone:", &LevelUpView::fbDone)
METHOD("itemButtonTapped:", &LevelUpView::itemButtonTapped)
METHOD("close1Pressed", &LevelUpView::close1Pressed)
METHOD("dismissed:", &LevelUpView::dismissed)
END_METHODS

namespace {
constexpr int kLevelUpSlots = 3;

template <class T>
T* levelUpOutlet(const LevelUpView& view, const char* pattern, int slot) {
    return valueForKey(view, format(pattern, slot).view()).ptr<T>();
}

void hideLevelUpPart(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Value levelUpConstant(const char* name) { return GameContextBase::instance().appConstantForKey(name); }
}  // namespace

LevelUpView::LevelUpView() = default;

LevelUpView::~LevelUpView() {
    if (starburstAnimationTimer_) starburstAnimationTimer_->invalidate();
}

Object* LevelUpView::gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController").get(); }

void LevelUpView::init() {
    TutorialDialogView::init();
    fill();
}

void LevelUpView::fill() {
    GameContextBase& context = GameContextBase::instance();
    Ref<UserInfoBase> player = context.userInfo();
    level_ = player ? player->level() : 0;
    items_ = ItemBase::loadItemsAtLevel(static_cast<int32_t>(level_));
    nextItems_ = ItemBase::loadItemsAtLevel(static_cast<int32_t>(level_ + 1));
    const size_t count = items_ ? items_->count() : 0;
    const size_t nextCount = nextItems_ ? nextItems_->count() : 0;
    const size_t shown = std::min<size_t>(count, kLevelUpSlots);

    const String levelText = format("%ld", static_cast<long>(level_));
    if (levelLabel_) levelLabel_->setText(levelText);
    if (simpleLevelLabel_) simpleLevelLabel_->setText(levelText);
    if (unlockedLabel_)
        unlockedLabel_->setText(DialogSupport::localizedText(shown >= 1 ? "S_BASE_LEVEL_UP_UNLOCKED_ITEM" : "S_BASE_LEVEL_UP_NO_UNLOCK"));

    DialogServices& dialogs = DialogServices::instance();
    for (int i = 0; i < kLevelUpSlots; ++i) {
        const int n = i + 1;
        auto* slot = levelUpOutlet<UIView>(*this, "unlockedItem%dView", n);
        auto* thumbnail = levelUpOutlet<Q7ImageView>(*this, "unlockedItem%dImageView", n);
        auto* label = levelUpOutlet<UILabel>(*this, "unlockedItem%dLabel", n);
        if (static_cast<size_t>(i) < shown) {
            auto* item = (*items_)[i].ptr<ItemBase>();
            hideLevelUpPart(slot, false);
            if (thumbnail && item) thumbnail->setImageUrl(dialogs.itemThumbnailImageUrl(item->imagePath()));
            if (label && item) label->setText(item->name());
            hideLevelUpPart(label, false);
            hideLevelUpPart(thumbnail, false);
            if (auto* button = levelUpOutlet<UIButton>(*this, "unlockedItem%dButton", n)) button->setTag(i);
            const bool raisesLimit = item && ItemServices::instance().limitIncrease(*item) >= 1;
            hideLevelUpPart(levelUpOutlet<UIView>(*this, "unlockedItem%dCapImageView", n), !raisesLimit);
        } else {
            hideLevelUpPart(slot, true);
            hideLevelUpPart(label, true);
            hideLevelUpPart(thumbnail, true);
        }
        auto* nextSlot = levelUpOutlet<UIView>(*this, "unlockedNextItem%dView", n);
        auto* nextThumbnail = levelUpOutlet<Q7ImageView>(*this, "unlockedNextItem%dImageView", n);
        if (static_cast<size_t>(i) < nextCount) {
            hideLevelUpPart(nextSlot, false);
            auto* item = (*nextItems_)[i].ptr<ItemBase>();
            if (nextThumbnail && item) nextThumbnail->setImageUrl(dialogs.itemThumbnailImageUrl(item->imagePath()));
        } else {
            hideLevelUpPart(nextSlot, true);
            hideLevelUpPart(nextThumbnail, true);
        }
    }

    const bool advanced = shouldUseAdvancedView();
    hideLevelUpPart(unlockedLevelLabel_.get(), !advanced);
    hideLevelUpPart(advancedLevelUpView_.get(), !advanced);
    hideLevelUpPart(simpleLevelUpView_.get(), advanced);
    currentSB1_ = advanced ? backgroundStarburst1_ : backgroundStarburst3_;
    currentSB2_ = advanced ? backgroundStarburst2_ : backgroundStarburst4_;

    playStarburstAnimation();
    dialogs.playSoundForAction("levelUp");

    sharingOffered_ = levelUpConstant("isFacebookEnabled").boolValue() && levelUpConstant("facebookFeedEnabled").boolValue() &&
                      level_ >= levelUpConstant("fbLevelMinLevel").longLongValue();
    hideLevelUpPart(okay_.get(), sharingOffered_);
    hideLevelUpPart(okaySimple_.get(), sharingOffered_);
    hideLevelUpPart(fbView_.get(), !sharingOffered_);
    hideLevelUpPart(fbViewSimple_.get(), !sharingOffered_);
    if (sharingOffered_) recordAction("impression");
    hideLevelUpPart(buyButton_.get(), true);
    setupForTutorial();
}

void LevelUpView::setupForTutorial() {
    UIImageView* arrow = tutorialArrowImageView().get();
    if (DialogSupport::tutorialWhileInTutorial()) {
        hideLevelUpPart(arrow, false);
        WeakRef<LevelUpView> weak(this);
        RunLoop::main().perform(nullptr, [weak] {
            if (Ref<LevelUpView> view = weak.lock()) view->flashTutorialArrow();
        });
    } else {
        hideLevelUpPart(arrow, true);
    }
}

void LevelUpView::playStarburstAnimation() {
    starburst1Rotation_ = 0;
    starburst2Rotation_ = 0;
    if (starburstAnimationTimer_) starburstAnimationTimer_->invalidate();
    // Weakly held: a dialog dropped without closing is not kept alive by its timer.
    WeakRef<LevelUpView> weak(this);
    starburstAnimationTimer_ = RunLoop::main().scheduleTimer(kStarburstInterval, kStarburstInterval, [weak] {
        if (Ref<LevelUpView> view = weak.lock()) view->sunburstRotationAnimation();
    });
}

void LevelUpView::sunburstRotationAnimation() {
    starburst1Rotation_ += 5;
    starburst2Rotation_ -= 2;
    if (currentSB1_) currentSB1_->setTransform(AffineTransform::makeRotation(starburst1Rotation_ / kRotationDivisor));
    if (currentSB2_) currentSB2_->setTransform(AffineTransform::makeRotation(starburst2Rotation_ / kRotationDivisor));
}

void LevelUpView::stopStarburstAnimation() {
    if (starburstAnimationTimer_) starburstAnimationTimer_->invalidate();
    starburstAnimationTimer_ = nullptr;
}

bool LevelUpView::shouldUseAdvancedView() { return nextItems_ && nextItems_->count() > 0; }

void LevelUpView::recordAction(const char* action) const {
    GameContextBase& context = GameContextBase::instance();
    Ref<CounterChangeEvent> event = make<CounterChangeEvent>();
    event->time = context.now();
    event->payload = format("levelUp::%ld:dialogSame:%s", static_cast<long>(level_), action);
    context.addChangeEvent(*event);
}

String LevelUpView::shareText() const {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    const String name = player && !player->name().isNil() ? player->name() : String("");
    // The format comes from the server: the foundation's format converts a mismatched
    // specifier and reads nothing for a missing argument.
    const String attachment = levelUpConstant("fbLevelAttachment").stringValue();
    return format(attachment.str().c_str(), static_cast<long>(level_), name, name, name, name);
}

void LevelUpView::fbpressed() {
    recordAction("share");
    SocialServices::instance().postToFeed(shareText());
    fbDone(Value());
}

void LevelUpView::fbDone(const Value&) { dismissed(nullptr); }

Ref<Object> LevelUpView::itemOfButton(Object* sender) const {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button || !items_ || button->tag() < 0 || static_cast<size_t>(button->tag()) >= std::min<size_t>(items_->count(), kLevelUpSlots))
        return {};
    return Ref<Object>((*items_)[static_cast<size_t>(button->tag())].object());
}

void LevelUpView::itemButtonTapped(Object* sender) {
    if (DialogSupport::tutorialWhileInTutorial()) return;
    Ref<Object> item = itemOfButton(sender);
    if (!item) return;
    if (!GameContextBase::instance().isCurrentBoardHome()) performSelector(gameScreen(), "gotoMyFarm");
    dismissed(nullptr);
    auto* definition = static_cast<ItemBase*>(item.get());
    performSelector(gameScreen(), "goToMarketWithCategory:subcategory:",
                    {Value(definition->category()), Value(definition->subcategory())});
}

void LevelUpView::close1Pressed() {
    recordAction("close");
    dismissed(nullptr);
}

void LevelUpView::dismissed(Object* sender) {
    performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "leveledUpViewed");
    stopStarburstAnimation();
    TutorialDialogView::dismissed(sender);
}

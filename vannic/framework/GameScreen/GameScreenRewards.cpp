// Collected rewards on the game screen: the ring of four floating labels that rise from the
// spot, and where each kind of reward flies to in the header, how big it starts and ends,
// and its name.

#include <cmath>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/AnimatedTextViews.h"
#include "base/PAL/ConfigManager.h"

namespace {
constexpr size_t kLabelRingSize = 4;
constexpr double kRewardSize = 0.45, kCollectSize = 0.25, kCollectionRewardSize = 0.6;

bool visitingFriend() { return GameContextBase::instance().isCurrentBoardForeign(); }

// A header view's bounds in the screen view's points, scaled as the board's icons are.
Rect scaledRectInScreen(UIView* source, UIView* screen) {
    if (!source || !screen) return {};
    const Rect r = source->convertRectToView(source->bounds(), screen);
    const double f = ConfigManager::instance().C_SCALING_FACTOR();
    return makeRect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f);
}
// The centre of the square icon at a button's left end, and the centre of a rectangle.
Point iconCentre(const Rect& r) { return {r.origin.x + r.size.height / 2, r.origin.y + r.size.height / 2}; }
Point middle(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

// The next label of the ring; the fifth reuses the first, even mid-flight.
AnimatedLabelView* nextRingLabel(const Mutable<Array>& ring, int32_t& index) {
    if (!ring || ring->count() == 0) return nullptr;
    index %= static_cast<int32_t>(ring->count());
    AnimatedLabelView* label = ring->objectAtIndex(index).ptr<AnimatedLabelView>();
    ++index;
    return label;
}
}  // namespace

// ---------------------------------------------------------------- floating labels

const Mutable<Array>& GameViewControllerBase::animatedLabelLoop() {
    if (animatedLabelLoop_) return animatedLabelLoop_;
    animatedLabelLoop_ = Array::mutableArray(kLabelRingSize);
    UIView* screen = isViewLoaded() ? view() : nullptr;
    for (size_t i = 0; i < kLabelRingSize; ++i) {
        Ref<AnimatedLabelView> label = make<AnimatedLabelView>();
        label->init();
        label->setAlpha(0);
        if (screen) {
            screen->addSubview(label.get());
            screen->sendSubviewToBack(label.get());
        }
        animatedLabelLoop_->addObject(Value(label));
    }
    return animatedLabelLoop_;
}

void GameViewControllerBase::showAnimatedLabelWithValuesAndIconPaths(const Ref<Array>& data, const Vertex& point, bool snapToGrid) {
    if (!data || data->count() == 0) return;
    AnimatedLabelView* label = nextRingLabel(animatedLabelLoop(), animatedLabelIndex_);
    if (!label) return;
    label->setupWithDataAtPoint(data.get(), point, snapToGrid);
    label->animate(0);
}

void GameViewControllerBase::showAnimatedLabelWithValuesAndIconPathsAtScreenPoint(const Ref<Array>& data, const Point& point, float duration) {
    if (!data || data->count() == 0) return;
    AnimatedLabelView* label = nextRingLabel(animatedLabelLoop(), animatedLabelIndex_);
    if (!label) return;
    label->setupWithDataAtScreenPoint(data.get(), point);
    label->animate(duration);
}

void GameViewControllerBase::showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& point) {
    if (text.isEmpty() || !isViewLoaded()) return;
    Ref<AnimatedTextLabelView> label = make<AnimatedTextLabelView>();
    label->init();
    label->setupWithText(text, color.get(), point);
    view()->addSubview(label.get());
    view()->sendSubviewToBack(label.get());
    label->animate();
}

void GameViewControllerBase::showAnimatedLabelWithCoins(int64_t coins, int64_t gems, int64_t experience, int64_t karma, int64_t water,
                                                        const Vertex& point) {
    AnimatedLabelView* label = nextRingLabel(animatedLabelLoop(), animatedLabelIndex_);
    if (!label) return;
    label->initialize();
    const auto signedAmount = [](int64_t amount) { return format("%+lld", static_cast<long long>(amount)); };
    if (coins != 0) {
        label->setCoins(signedAmount(coins));
        timeForCashAnimation_ = 1500;
    }
    if (gems != 0) label->setGems(signedAmount(gems));
    if (experience != 0) {
        label->setExperience(signedAmount(experience));
        timeForExpAnimation_ = 1500;
    }
    if (karma != 0) label->setKarma(signedAmount(karma));
    if (water != 0) label->setWater(signedAmount(water));
    label->adjustFrameWithScreenPoint(AnimatedLabelView::screenPointForVertex(point, true));
    label->animate(0);
}

// ---------------------------------------------------------------- fly-to targets

void GameViewControllerBase::initRewardPositions() {
    UIView* screen = isViewLoaded() ? view() : nullptr;
    if (!screen) return;
    cashRewardPosition_ = iconCentre(scaledRectInScreen(cashButton_.get(), screen));
    skillRewardPosition_ = cashRewardPosition_;
    expRewardPosition_ = iconCentre(scaledRectInScreen(experienceButton_.get(), screen));
    karmaRewardPosition_ = middle(scaledRectInScreen(karmaBarLabel_.get(), screen));
    foodRewardPosition_ = middle(scaledRectInScreen(foodLabel_.get(), screen));
    itemRewardPosition_ = middle(scaledRectInScreen(mainMenuButton_.get(), screen));
    gemRewardPosition_ = iconCentre(scaledRectInScreen(favorButton_.get(), screen));
    // No header view counts energy: it goes where the coins go.
    energyRewardPosition_ = cashRewardPosition_;
}

Point GameViewControllerBase::cashRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : cashRewardPosition_; }
Point GameViewControllerBase::skillRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : skillRewardPosition_; }
Point GameViewControllerBase::expRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : expRewardPosition_; }
Point GameViewControllerBase::energyRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : energyRewardPosition_; }
Point GameViewControllerBase::foodRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : foodRewardPosition_; }
Point GameViewControllerBase::collectionRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : cashRewardPosition(); }
Point GameViewControllerBase::bountyRewardPosition() const { return visitingFriend() ? karmaRewardPosition_ : cashRewardPosition_; }

Point GameViewControllerBase::rewardPositionForType(int32_t rewardType) const {
    switch (rewardType) {
        case 1: return cashRewardPosition();
        case 2: return expRewardPosition();
        case 4: return collectionRewardPosition();
        case 8: return karmaRewardPosition();
        case 16: return foodRewardPosition();
        case 32: return itemRewardPosition();
        case 64: return gemRewardPosition();
        case 256: return energyRewardPosition();
        case 512: return bountyRewardPosition();
        case 2048: return skillRewardPosition();
        default: return {-1, -1};
    }
}

Size GameViewControllerBase::rewardSizeForType(int32_t rewardType, int64_t value) const {
    switch (rewardType) {
        case 1: case 2: case 8: case 16: case 64: case 256: case 512: case 2048: return {kRewardSize, kRewardSize};
        case 4: return {kCollectionRewardSize, kCollectionRewardSize};
        case 32: return itemRewardSizeForValue(value);
        default: return {-1, -1};
    }
}

Size GameViewControllerBase::collectSizeForType(int32_t rewardType) const {
    switch (rewardType) {
        case 1: case 2: case 8: case 16: case 32: case 64: case 256: case 512: case 2048: return {kCollectSize, kCollectSize};
        // A collection item shrinks only to the cash icon's start size.
        case 4: return {kRewardSize, kRewardSize};
        default: return {-1, -1};
    }
}

Size GameViewControllerBase::itemRewardSizeForValue(int64_t itemId) {
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    const Ref<ItemBase> item = ItemBase::loadById(itemId);
    if ((constants && itemId == constants->streetCredId()) || (item && (item->isEnergyRefill() || item->isHealthRefill())))
        return {kRewardSize, kRewardSize};
    const Dictionary* look = item ? item->itemView().get() : nullptr;
    if (look) {
        const float rewardWidth = look->floatForKey("rewardWidth"), rewardHeight = look->floatForKey("rewardHeight");
        if (rewardWidth > 0 && rewardHeight > 0) return {rewardWidth, rewardHeight};
        const float width = look->floatForKey("width"), height = look->floatForKey("height");
        if (width > 0 && height > 0) return {width, height};
    }
    return {1.0, 0.5};
}

String GameViewControllerBase::nameForRewardType(int32_t rewardType, int32_t value) {
    const char* key = nullptr;
    switch (rewardType) {
        case 1: case 512: key = "S_CASH"; break;
        case 2: key = "S_BASE_EXP"; break;
        case 8: key = "S_BASE_KARMA"; break;
        case 16: key = "S_BASE_FOOD"; break;
        case 64: key = value < 2 ? "S_FAVOR_POINT" : "S_FAVOR_POINTS"; break;
        case 128: key = value < 2 ? "S_BASE_MASTERY" : "S_BASE_MASTERY_PLURAL"; break;
        case 256: key = "S_BASE_ENERGY"; break;
        case 2048: key = "S_BASE_SKILL"; break;
        default: return String("");
    }
    return StringFormats::localizedString(key);
}

Ref<UIColor> GameViewControllerBase::textColorForRewardType(int32_t, int32_t) { return UIColor::whiteColor(); }

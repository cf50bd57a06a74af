#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Animation/AnimatedLabelAnimation.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/BoardObjects/RewardAnimations.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(RewardBillboardPrimitive)
DEFINE_CLASS(RewardBillboardPrimitive2D)

namespace {
constexpr int32_t kRewardDrawLayer = 1100;
constexpr float kPopOutStartSize = 0.01f;
}  // namespace

RewardBillboardPrimitive::RewardBillboardPrimitive(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value,
                                                   int64_t quantity, const Rect& rect)
    : RewardBillboardPrimitive(owner, rewardType, value, quantity, rect, nullptr) {}

RewardBillboardPrimitive::RewardBillboardPrimitive(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value,
                                                   int64_t quantity, const Rect& rect, Ref<BillboardPrimitive> picture)
    : owner_(owner), rewardType_(rewardType), value_(value), quantity_(quantity), rect_(rect),
      position_{static_cast<float>(rect.origin.x + rect.size.width * 0.5), 0,
                static_cast<float>(rect.origin.y + rect.size.height * 0.5)},
      billboard_(picture ? std::move(picture) : BoardObjectVisuals::instance().newBillboard(owner)) {
    if (!billboard_) return;
    billboard_->setHidden(true);
    billboard_->setLayer(kRewardDrawLayer);
    billboard_->setConstantSize(true);
    applyState();
}

RewardBillboardPrimitive::~RewardBillboardPrimitive() { ownerClear(); }

void RewardBillboardPrimitive::ownerClear() {
    owner_ = nullptr;
    if (!billboard_) return;
    billboard_->setHidden(true);
    billboard_->ownerClear();
}

Vertex RewardBillboardPrimitive::offset() const { return billboard_ ? billboard_->offset() : Vertex{}; }

void RewardBillboardPrimitive::setVisible(bool visible) {
    visible_ = visible;
    if (billboard_) billboard_->setHidden(!visible);
}

bool RewardBillboardPrimitive::startRewardAnimationWithDelay(double delay) {
    if (rewarded_ || !owner_) return false;
    if (items_detail::isUserInTutorial() && value_ == GameContextBase::instance().appConstantForKey("streetCredId").longLongValue()) return false;
    const String texture = InteractiveRewardDriveStar::textureForRewardType(rewardType_, value_);
    if (!texture.isEmpty() && billboard_) {
        billboard_->setTextureFile(texture);
        setVisible(texture != "empty");
    }
    auto animation = make<RewardAnimation>();
    animation->setTargetWorldPoint(owner_->rewardTargetPoint(rewardType_, rect_));
    width_ = height_ = kPopOutStartSize;
    const Size size = InteractiveRewardDriveStar::rewardTargetSize(rewardType_, value_);
    animation->setTargetWidth(static_cast<float>(size.width));
    animation->setTargetHeight(static_cast<float>(size.height));
    animation->setDelay(delay);
    animation->setDuration(owner_->rewardAnimationDuration());
    animate(animation);
    rewarded_ = true;
    return true;
}

bool RewardBillboardPrimitive::startCollectAnimation() {
    if (collected_) return false;
    auto animation = make<CollectAnimation>();
    animation->setTargetScreenPoint(InteractiveRewardDriveStar::collectTargetPoint(rewardType_));
    const Size size = InteractiveRewardDriveStar::collectTargetSize(rewardType_);
    animation->setTargetWidth(static_cast<float>(size.width));
    animation->setTargetHeight(static_cast<float>(size.height));
    animation->setDelay(InteractiveReward::rewardShowingPeriod());
    animation->setDuration(InteractiveRewardDriveStar::collectAnimationDuration());
    animate(animation);
    collected_ = true;
    return true;
}

bool RewardBillboardPrimitive::startAutoCollectAnimation() {
    // A start scheduled before the drive star let go finds no owner.
    if (collected_ || !owner_) return false;
    setupTexture();
    auto animation = make<CollectAnimation>();
    animation->setTargetScreenPoint(InteractiveRewardDriveStar::collectTargetPoint(rewardType_));
    animation->setDuration(InteractiveRewardDriveStar::collectAnimationDuration());
    const Size size = InteractiveRewardDriveStar::rewardTargetSize(rewardType_, value_);
    width_ = static_cast<float>(size.width);
    height_ = static_cast<float>(size.height);
    animate(animation);
    collected_ = true;
    GameContextBase& context = GameContextBase::instance();
    animation->setAcceleration(context.appConstantForKey("interactiveRewardAcceleration").doubleValue());
    animation->setMaxSpeed(context.appConstantForKey("interactiveRewardMaxSpeed").doubleValue());
    return true;
}

bool RewardBillboardPrimitive::startAnimatedLabelAnimation(float width, float height, bool moveWithCamera) {
    setupTexture();
    width_ = width;
    height_ = height;
    GameContextBase& context = GameContextBase::instance();
    auto animation = make<AnimatedLabelAnimation>(make<RewardSceneLayer>());
    animation->setDuration(context.appConstantForKey("animatedLabelBillboardDuration").doubleValue());
    animation->setTargetAlpha(0);
    animation->setMoveWithCamera(moveWithCamera);
    Dictionary* offset = context.appConstantForKey("animatedLabelBillboardEndPixelOffset").ptr<Dictionary>();
    if (offset) animation->setEndPointOffset(Point{static_cast<double>(offset->intForKey("x")), static_cast<double>(offset->intForKey("y"))});
    animate(animation);
    collected_ = true;
    animation->setAcceleration(context.appConstantForKey("animatedLabelBillboardAcceleration").doubleValue());
    animation->setMaxSpeed(context.appConstantForKey("animatedLabelBillboardMaxSpeed").doubleValue());
    return true;
}

void RewardBillboardPrimitive::setupTexture() {
    if (!billboard_ || !billboard_->currentTexture().isEmpty()) return;
    const String texture = InteractiveRewardDriveStar::textureForRewardType(rewardType_, value_);
    if (texture.isEmpty()) return;
    billboard_->setTextureFile(texture);
    setVisible(texture != "empty");
}

void RewardBillboardPrimitive::restartAnimationNow() {
    if (!animation_) return;
    animation_->startWith(BillboardAnimationState{position_, offset(), width_, height_, alpha_});
    animation_->setDelay(0);
}

void RewardBillboardPrimitive::updateCollectionTarget() {
    if (collected_ && animation_) animation_->setTargetScreenPoint(InteractiveRewardDriveStar::collectTargetPoint(rewardType_));
}

bool RewardBillboardPrimitive::canCollect() const { return rewarded_ && animation_ && !animation_->hasStarted(); }

bool RewardBillboardPrimitive::canRemove() const { return collected_ && !animation_; }

void RewardBillboardPrimitive::animate(const Ref<BillboardAnimation>& animation) {
    animation_ = animation;
    animation_->startWith(BillboardAnimationState{position_, offset(), width_, height_, alpha_});
}

void RewardBillboardPrimitive::step() {
    if (!animation_) return;
    Ref<BillboardAnimation> animation = animation_;
    const bool wasStarted = animation->hasStarted();
    animation->setBillboardState(BillboardAnimationState{position_, offset(), width_, height_, alpha_});
    animation->update();
    if (animation->hasStarted()) {
        position_ = animation->position();
        width_ = animation->width();
        height_ = animation->height();
        alpha_ = animation->alpha();
        applyState();
    }
    if (animation->hasEnded()) {
        animation_ = nullptr;
        if (owner_) owner_->animationEnded(*this);
    } else if (!wasStarted && animation->hasStarted()) {
        animationStarted();
    }
}

void RewardBillboardPrimitive::applyState() {
    if (!billboard_) return;
    billboard_->setPosition(position_);
    billboard_->setWidth(width_);
    billboard_->setHeight(height_);
    billboard_->setAlphaMultiplier(alpha_ / 255.0f);
}

void RewardBillboardPrimitive::animationStarted() {
    if (!collected_ || tapped_) return;
    // Count labels say it already; other screens show no summaries.
    if (ConfigManager::instance().C_USE_OPENGL_INTERACTIVE_REWARD_COUNT() || !GameScreenServices::instance().isCurrentScreen()) return;
    InteractiveReward::instance().collect({Ref<RewardBillboardPrimitive>(this)});
}

// ---- count labels ----

RewardBillboardPrimitive2D::RewardBillboardPrimitive2D(InteractiveRewardDriveStar* owner, int32_t rewardType, int64_t value,
                                                       int64_t quantity, const Rect& rect,
                                                       const Ref<RewardBillboardPrimitive>& associatedBillboard, const String& text)
    : RewardBillboardPrimitive(owner, rewardType, value, quantity, rect,
                               BoardObjectVisuals::instance().newTextBillboard(
                                   owner, text, GameContextBase::instance().appConstantForKey("interactiveRewardFontSize").floatValue())),
      associatedBillboard_(associatedBillboard) {
    if (!billboard()) return;
    Dictionary* scale = GameContextBase::instance().appConstantForKey("interactiveRewardTextScale").ptr<Dictionary>();
    auto axis = [&](const char* key) {
        const float value = scale ? scale->floatForKey(key) : 0;
        return value == 0 ? 1.0f : value;
    };
    billboard()->setScale(Vertex{axis("x"), axis("y"), axis("z")});
    setVisible(true);
}

String RewardBillboardPrimitive2D::countText(const RewardBillboardPrimitive& billboard) {
    const int32_t type = billboard.rewardType();
    const int64_t count = type == 32 || type == 128 || type == 2048 ? billboard.quantity() : billboard.value();
    if (count >= 0) return format("+%lld", static_cast<long long>(count));
    // The magnitude of the most negative count has no signed form.
    return format("-%llu", static_cast<unsigned long long>(-(count + 1)) + 1);
}

bool RewardBillboardPrimitive2D::startRewardAnimationWithDelay(double) {
    if (rewarded()) return false;
    setRewarded(true);
    return true;
}

bool RewardBillboardPrimitive2D::startAutoCollectAnimation() {
    setRewarded(true);
    return true;
}

bool RewardBillboardPrimitive2D::canRemove() const {
    return !associatedBillboard_ || !associatedBillboard_->owner() || associatedBillboard_->canRemove();
}

void RewardBillboardPrimitive2D::step() {
    if (!associatedBillboard_) return;
    setPlace(associatedBillboard_->position());
    setVisible(associatedBillboard_->visible());
    applyState();
}

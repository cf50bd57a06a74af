#include "vannic/framework/Tutorial/TutorialArrowModel.h"

#include <cmath>

#include "vannic/framework/Scene/BillboardFactory.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(TutorialArrowModel)
BEGIN_METHODS(TutorialArrowDriveStar)
METHOD("selfRefresh", &TutorialArrowDriveStar::selfRefresh)
END_METHODS

namespace {
constexpr float kArrowSize = 0.8f;
constexpr int32_t kArrowLayer = 1200;
constexpr int32_t kArrowBaseLines = 8;
constexpr int32_t kArrowBuildType = 7;
constexpr int32_t kFrameworkRefreshes = 10;
constexpr double kHoldSeconds = 0.5;
constexpr double kFadePerSecond = 510;
}  // namespace

// ---------------------------------------------------------------- model

void TutorialArrowModel::setPosition(const Vertex& position) {
    if (position.x == position_.x && position.y == position_.y && position.z == position_.z) return;
    position_ = position;
    if (DriveStar* star = existingAssociatedView()) star->setPosition(position);
}

void TutorialArrowModel::setHidden(bool hidden) {
    hidden_ = hidden;
    refreshView();
}

Ref<DriveStar> TutorialArrowModel::driveStarInstanceForThisModel() {
    Ref<TutorialArrowDriveStar> star = make<TutorialArrowDriveStar>();
    star->initWithModel(this);
    return star;
}

// ---------------------------------------------------------------- drawable

TutorialArrowDriveStar::~TutorialArrowDriveStar() {
    if (billboard_) billboard_->ownerRelease();
}

void TutorialArrowDriveStar::initWithModel(DriveModel* model) {
    arrow_ = dynamic_cast<TutorialArrowModel*>(model);
    SelfRefreshDriveStar::initWithModel(model, kFrameworkRefreshes);
    bounceAnimation_ = 0;
    lastRefreshedTime_ = 0;
}

void TutorialArrowDriveStar::clear() {
    arrow_ = nullptr;
    SelfRefreshDriveStar::clear();
}

BillboardPrimitive* TutorialArrowDriveStar::billboard() {
    if (billboard_) return billboard_.get();
    billboard_ = BillboardFactory::newBillboardWithOwner(this);
    billboard_->setWidth(kArrowSize);
    billboard_->setHeight(kArrowSize);
    billboard_->setLayer(kArrowLayer);
    billboard_->setOffset(Vertex{-0.3f, 0, -0.5f});
    billboard_->setBaseLines(kArrowBaseLines);
    TutorialArrowModel* model = arrow();
    const bool hidden = model && model->hidden();
    billboard_->setTextureFile(hidden ? String("empty") : arrowPicture());
    billboard_->setHidden(hidden);
    if (setsUpDrawProperties()) DrawPropertyBuilder::setUpDrawProperties(billboard_->drawProperty(), kArrowBuildType);
    return billboard_.get();
}

int32_t TutorialArrowDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = SelfRefreshDriveStar::billboardList(list);
    if (billboard_ && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = billboard_.get();
    return count;
}

void TutorialArrowDriveStar::updateVisibility() {
    TutorialArrowModel* model = arrow();
    if (!model) return;
    BillboardPrimitive* picture = billboard();
    if (picture->hidden() == model->hidden()) return;
    // The picture file decides the hidden flag: "empty" hides, a picture shows.
    picture->setTextureFile(model->hidden() ? String("empty") : arrowPicture());
    picture->setHidden(model->hidden());
}

void TutorialArrowDriveStar::flash() {
    BillboardPrimitive* picture = billboard();
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (lastRefreshedTime_ < 1) {
        lastRefreshedTime_ = now;
        return;
    }
    ColorF color = picture->color();
    // A small bias keeps a stored n / 255 reading back as n.
    int32_t alpha = static_cast<int32_t>(color.a * 255 + 1e-3f);
    const double elapsed = now - lastRefreshedTime_;
    if (alpha == 255 && elapsed < kHoldSeconds) return;
    const double step = elapsed > kHoldSeconds ? 255 : elapsed * kFadePerSecond;
    alpha = static_cast<int32_t>(fadingIn_ ? alpha + step : alpha - step);
    if (alpha < 0) {
        alpha = 0;
        fadingIn_ = true;
    } else if (alpha > 255) {
        alpha = 255;
        fadingIn_ = false;
    }
    color.a = static_cast<float>(alpha) / 255;
    picture->setColor(color);
    lastRefreshedTime_ = now;
}

void TutorialArrowDriveStar::bounce() {
    bounceAnimation_ += 0.5f;
    billboard()->setOffset(Vertex{0, 0.1f * std::cos(bounceAnimation_), 0});
}

void TutorialArrowDriveStar::refresh() {
    updateVisibility();
    if (TutorialArrowModel* model = arrow(); model && !model->hidden()) {
        if (model->animation() == TutorialArrowModel::kFlash) flash();
        else if (model->animation() == TutorialArrowModel::kBounce) bounce();
    }
    SelfRefreshDriveStar::refresh();
}

#include "vannic/framework/Scene/DriveModel.h"

DEFINE_CLASS(DriveStar)
DEFINE_CLASS(DriveModel)

namespace {
std::function<bool()>& canRenderItemsHook() {
    static std::function<bool()> hook;
    return hook;
}
}  // namespace

void DriveStar::initWithModel(DriveModel* model) {
    model_ = model;
    alphaMultiplier_ = 1.0f;
    setPosition(model ? model->position() : Vertex{});
}

void DriveStar::setPosition(const Vertex& position) {
    if (position.x == position_.x && position.y == position_.y && position.z == position_.z) return;
    position_ = position;
    updatePosition();
}

DriveModel::~DriveModel() {
    if (associatedView_) associatedView_->clear();
}

Ref<DriveStar> DriveModel::driveStarInstanceForThisModel() {
    Ref<DriveStar> star = make<DriveStar>();
    star->initWithModel(this);
    return star;
}

Ref<DriveStar> DriveModel::associatedView() {
    if (!canRenderItems()) return {};
    if (associatedView_ && !associatedViewDirty_) return associatedView_;
    if (associatedView_) associatedView_->clear();
    setAssociatedView(driveStarInstanceForThisModel());
    associatedViewDirty_ = false;
    if (associatedView_) {
        associatedView_->refresh();
        associatedView_->updatePosition();
    }
    return associatedView_;
}

void DriveModel::setAssociatedView(const Ref<DriveStar>& view) { associatedView_ = view; }

void DriveModel::refreshView() {
    if (Ref<DriveStar> view = associatedView()) view->refresh();
}

void DriveModel::clearAssociatedView() {
    if (associatedView_) associatedView_->clear();
    associatedView_ = nullptr;
}

void DriveModel::setHidden(bool hidden) {
    if (Ref<DriveStar> view = associatedView()) view->setHidden(hidden);
}

void DriveModel::setCanRenderItemsHook(std::function<bool()> hook) { canRenderItemsHook() = std::move(hook); }

bool DriveModel::canRenderItems() {
    const std::function<bool()>& hook = canRenderItemsHook();
    return hook && hook();
}

#include "vannic/framework/Promotions/PromotionBillboard.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Scene/BillboardFactory.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(PromotionAdBillboardModelBase)
METHOD("gameDataDidUpdate:", &PromotionAdBillboardModelBase::gameDataDidUpdate)
METHOD("dialogDidClose:", &PromotionAdBillboardModelBase::dialogDidClose)
END_METHODS
DEFINE_CLASS(PromotionAdBillboardModel)
DEFINE_CLASS(PromotionAdBillboardDriveStar)

namespace {
Ref<PromotionAdBillboardModelBase>& baseInstance() {
    static Ref<PromotionAdBillboardModelBase> shared;
    return shared;
}
Ref<PromotionAdBillboardModel>& gameInstance() {
    static Ref<PromotionAdBillboardModel> shared;
    return shared;
}
constexpr double kGridUnit = 120;
}  // namespace

// ---- PromotionAdBillboardModelBase ----

PromotionAdBillboardModelBase& PromotionAdBillboardModelBase::instance() {
    if (!baseInstance()) baseInstance() = make<PromotionAdBillboardModelBase>();
    return *baseInstance();
}

void PromotionAdBillboardModelBase::resetInstances() {
    baseInstance() = nullptr;
    gameInstance() = nullptr;
}

Ref<Array> PromotionAdBillboardModelBase::billboardAds() {
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->dictionaryForKey("billboard") : nullptr;
    return section ? section->arrayForKey("ads") : nullptr;
}

Ref<PromotionAdBillboard> PromotionAdBillboardModelBase::ad() {
    if (!cachedAd_) {
        const Ref<Array> list = billboardAds();
        if (list && !list->isEmpty() && GameControllerBase::instance().needsPromotionAd())
            cachedAd_ = list->objectAtIndex(0).as<PromotionAdBillboard>();
    }
    return cachedAd_;
}

bool PromotionAdBillboardModelBase::shouldShow() {
    Ref<PromotionAdBillboard> shown = ad();
    return shown && shown->isReady();
}

Ref<PromotionAdDialogView> PromotionAdBillboardModelBase::popAd() {
    Ref<PromotionAdDialogView> dialog;
    if (cachedAd_ && cachedAd_->adDialog()) {
        dialog = make<PromotionAdDialogView>();
        dialog->initWithAdModel(cachedAd_->adDialog());
    }
    if (Ref<Array> list = billboardAds(); list && !list->isEmpty() && list->isMutable()) list->removeObjectAtIndex(0);
    cachedAd_ = nullptr;
    GameControllerBase::instance().sawPromotionAd();
    refreshView();
    return dialog;
}

Ref<DriveStar> PromotionAdBillboardModelBase::driveStarInstanceForThisModel() {
    Ref<PromotionAdBillboardDriveStar> star = make<PromotionAdBillboardDriveStar>();
    star->initWithModel(this);
    return star;
}

bool PromotionAdBillboardModelBase::wasTapped(const Point& point) {
    if (!shouldShow()) return false;
    Ref<DriveStar> star = associatedView();
    return star && star->wasTapped(point);
}

// ---- PromotionAdBillboardModel ----

PromotionAdBillboardModel& PromotionAdBillboardModel::instance() {
    if (!gameInstance()) {
        gameInstance() = make<PromotionAdBillboardModel>();
        gameInstance()->init();
    }
    return *gameInstance();
}

// The controller holds the model from then on; the model is shared for the process.
void PromotionAdBillboardModel::init() {
    if (listening_) return;
    listening_ = true;
    GameControllerBase::instance().registerPostGameDataUpdateDelegate("ads", Ref<Object>(this));
}

bool PromotionAdBillboardModel::shouldShow() {
    // A screen that does not answer has no such modes.
    const Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    const auto answers = [&screen](const char* selector, bool otherwise) {
        return respondsToSelector(screen.get(), selector) ? performSelector(screen.get(), selector).boolValue() : otherwise;
    };
    if (answers("inMovingEditingMode", false) || !answers("showPromotionAdBillboard", true)) return false;
    if (GameContextBase::instance().boardType() != 0 || InputRoad::isUserInTutorial()) return false;
    return PromotionAdBillboardModelBase::shouldShow();
}

Vertex PromotionAdBillboardModel::positionBeyond(const Rect& board, std::initializer_list<Rect> pending) {
    double farthest = board.origin.y + board.size.height;
    for (const Rect& r : pending) farthest = std::max(farthest, r.origin.y + r.size.height);
    return Vertex{static_cast<float>((board.origin.x + board.size.width) * 0.5 / kGridUnit), 0,
                  static_cast<float>(farthest / kGridUnit + 1.5)};
}

Vertex PromotionAdBillboardModel::getPosition() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return {};
    Rect incomplete{}, next{};
    if (Ref<UserExpansion> building = board->incompleteUserExpansion())
        if (Ref<Expansion> expansion = building->expansion()) incomplete = expansion->rect();
    if (Ref<Expansion> expansion = board->nextExpansion()) next = expansion->rect();
    return positionBeyond(board->boundingBox(), {incomplete, next});
}

void PromotionAdBillboardModel::refreshBoard() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
}

void PromotionAdBillboardModel::gameDataDidUpdate(const String&) {
    cachedAd_ = nullptr;
    refreshBoard();
}

void PromotionAdBillboardModel::dialogDidClose(Object*) { refreshBoard(); }

// ---- PromotionAdBillboardDriveStar ----

PromotionAdBillboardDriveStar::~PromotionAdBillboardDriveStar() {
    // Off the scene with their owner.
    if (billboard_) billboard_->setHidden(true);
    if (adBillboard_) adBillboard_->setHidden(true);
}

Ref<PromotionAdBillboard> PromotionAdBillboardDriveStar::ad() const {
    auto* model = dynamic_cast<PromotionAdBillboardModelBase*>(this->model());
    return model ? model->ad() : nullptr;
}

std::pair<Vertex, Vertex> PromotionAdBillboardDriveStar::anchors(const PromotionAdBillboard& ad, const Vertex& modelPosition, bool isStatic) {
    const Vertex offset{ad.offsetX(), ad.offsetY(), ad.offsetZ()};
    const Vertex picture = isStatic ? offset : Vertex{modelPosition.x + offset.x, modelPosition.y + offset.y, modelPosition.z + offset.z};
    const Vertex frame{picture.x - offset.x + ad.billboardOffsetX(), picture.y - offset.y + ad.billboardOffsetY(),
                       picture.z - offset.z + ad.billboardOffsetZ()};
    return {picture, frame};
}

Ref<BillboardPrimitive> PromotionAdBillboardDriveStar::createBillboard(bool animated) {
    if (animated) return make<MotionBillboardPrimitive>(this);
    return BillboardFactory::newBillboardWithOwner(this);
}

Ref<BillboardPrimitive> PromotionAdBillboardDriveStar::makePicture(const String& motionFile, const String& texture, float width, float height,
                                                                 int32_t priority) {
    Ref<PromotionAdBillboard> shown = ad();
    const bool animated = shown && !motionFile.isEmpty();
    Ref<BillboardPrimitive> picture = createBillboard(animated);
    if (animated) {
        auto* motion = static_cast<MotionBillboardPrimitive*>(picture.get());
        // The texture names the atlas the motion's frames are cut from.
        motion->loadMotionFile(motionFile, texture);
        motion->setCameraFacing(shown->cameraFacing());
        DrawPropertyBuilder::setUpDrawProperties(motion->drawProperty(), animatedBuildType(*shown));
        if (shown->blendMode() != 0) motion->drawProperty().setBlendMode(shown->blendMode());
        motion->setUsesPerPixelSelection(shown->usesPerPixelSelection());
        if (const Ref<Dictionary>& angle = shown->billboardAngle())
            motion->setAngle(Vertex{angle->floatForKey("x"), angle->floatForKey("y"), angle->floatForKey("z")});
    } else {
        picture->setTextureFile(texture.isEmpty() ? String("empty") : texture);
        if (shown) DrawPropertyBuilder::setUpDrawProperties(picture->drawProperty(), stillBuildType(*shown));
    }
    picture->setWidth(width);
    picture->setHeight(height);
    picture->setLayer(kLayer);
    picture->setPriority(priority);
    return picture;
}

BillboardPrimitive* PromotionAdBillboardDriveStar::billboard() {
    if (!billboard_) {
        if (Ref<PromotionAdBillboard> shown = ad())
            billboard_ = makePicture(shown->billboardFrameMotionFile(), shown->billboardFrameTexture(), shown->billboardWidth(),
                                     shown->billboardHeight(), 1);
    }
    return billboard_.get();
}

BillboardPrimitive* PromotionAdBillboardDriveStar::adBillboard() {
    if (!adBillboard_) {
        if (Ref<PromotionAdBillboard> shown = ad()) adBillboard_ = makePicture(shown->billboardAdMotionFile(), shown->billboardAdTexture(), shown->width(), shown->height(), 2);
    }
    return adBillboard_.get();
}

void PromotionAdBillboardDriveStar::setHidden(bool hidden) {
    // One without a texture stays hidden.
    for (BillboardPrimitive* primitive : {billboard_.get(), adBillboard_.get()})
        if (primitive) primitive->setHidden(hidden || primitive->currentTexture() == "empty");
}

void PromotionAdBillboardDriveStar::refresh() {
    auto* model = dynamic_cast<PromotionAdBillboardModelBase*>(this->model());
    const bool show = model && model->shouldShow();
    if (!show) {
        setHidden(true);
        return;
    }
    billboard();
    adBillboard();
    setHidden(false);
    updatePosition();
}

void PromotionAdBillboardDriveStar::updatePosition() {
    auto* model = dynamic_cast<PromotionAdBillboardModelBase*>(this->model());
    Ref<PromotionAdBillboard> shown = ad();
    if (!model || !shown) return;
    const auto [picture, frame] = anchors(*shown, model->getPosition(), ConfigManager::instance().C_USE_STATIC_PROMOTION_AD());
    // The picture stands at the drive star's own position, the frame beside it.
    setPosition(picture);
    if (adBillboard_) {
        adBillboard_->setPosition(Vertex{});
        adBillboard_->updatePosition();
    }
    if (billboard_) {
        billboard_->setPosition(Vertex{frame.x - picture.x, frame.y - picture.y, frame.z - picture.z});
        billboard_->updatePosition();
    }
}

int32_t PromotionAdBillboardDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = 0;
    for (BillboardPrimitive* primitive : {billboard_.get(), adBillboard_.get()})
        if (primitive && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = primitive;
    return count;
}

#include "vannic/framework/BoardObjects/RoadDriveStar.h"

#include <algorithm>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(RoadDriveStar)

RoadDriveStar::RoadDriveStar() = default;

RoadDriveStar::~RoadDriveStar() {
    if (modelPrimitive_) modelPrimitive_->ownerClear();
}

void RoadDriveStar::initWithModel(DriveModel* model) {
    // The cell's position is the model's to set; the drive star keeps its own at the origin.
    setModel(model);
    setAlphaMultiplier(1);
    modelPrimitive();
}

CellBase* RoadDriveStar::cell() const { return dynamic_cast<CellBase*>(model()); }

String RoadDriveStar::roadTexture(int64_t frameId) const {
    const CellBase* c = cell();
    int64_t itemId = c ? c->itemId() : 0;
    GameContextBase& game = GameContextBase::instance();
    const auto* board = dynamic_cast<const BoardBase*>(game.currentBoard().get());
    if (board && board->weather() != 0)
        if (const auto* constants = dynamic_cast<const AppGameConstants*>(game.appConstants().get()))
            itemId += constants->nightItemIdOffset();
    return format("item%lld-%lld.q7i", static_cast<long long>(itemId), static_cast<long long>(frameId));
}

ModelPrimitive* RoadDriveStar::modelPrimitive() {
    if (modelPrimitive_) return modelPrimitive_.get();
    CellBase* c = cell();
    modelPrimitive_ = BoardObjectVisuals::instance().newModelPrimitive("ground.obj");
    if (!modelPrimitive_) return nullptr;
    modelPrimitive_->setOwner(this);
    modelPrimitive_->setTextureFile(roadTexture(c ? c->frameId() : 0));
    updateModelGroup();
    if (c) modelPrimitive_->setPosition(c->point());
    return modelPrimitive_.get();
}

void RoadDriveStar::updateModelPrimitive() {
    CellBase* c = cell();
    ModelPrimitive* model = modelPrimitive();
    if (!c || !model) return;
    model->setPosition(ConfigManager::instance().C_ITEM_QUICK_MOVE() ? c->exactPoint() : c->point());
    if (c->frameId() != showingFrameId_) {
        model->setTextureFile(roadTexture(c->frameId()));
        updateModelGroup();
        showingFrameId_ = c->frameId();
    }
}

void RoadDriveStar::updateDayNight() {
    CellBase* c = cell();
    ModelPrimitive* model = modelPrimitive();
    if (!c || !model) return;
    model->setTextureFile(roadTexture(c->frameId()));
    updateModelGroup();
}

void RoadDriveStar::updateModelGroup() {
    TextureModelGroup* group =
        TextureModelGroupManager::instance().modelGroupForTexKey(modelPrimitive_->texKey(), modelPrimitive_->sceneLayerName());
    if (!group) return;
    group->setLayer(-15000);
    group->drawProperty().setBool(CRKey::zTestState, false);
    group->drawProperty().setBool(CRKey::zWriteState, false);
}

void RoadDriveStar::refresh() {
    updateModelPrimitive();
    DriveStar::refresh();
}

float RoadDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    float nearest = DriveStar::intersectsWithRay(line, hits);
    Vertex at;
    if (modelPrimitive_ && modelPrimitive_->intersectsWithRay(line, &at)) nearest = std::min(nearest, vertexDistance(line.start, at));
    return nearest;
}

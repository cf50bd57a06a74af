#include "vannic/lumora/LumoraBoardServices.h"

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"

DEFINE_CLASS(LumoraBoardServices)

Ref<CellBase> LumoraBoardServices::selectedCell() const { return GameControllerBase::instance().selectedCell(); }

void LumoraBoardServices::setSelectedCell(const Ref<CellBase>& cell) { GameControllerBase::instance().setSelectedCell(cell); }

void LumoraBoardServices::setUpdateCraftQueueNeeded(bool needed) { GameControllerBase::instance().setUpdateCraftQueueNeeded(needed); }

void LumoraBoardServices::expansionUpdated() { GameControllerBase::instance().expansionUpdated(); }

void LumoraBoardServices::addExpansion(int64_t expansionId) {
    if (BoardManagerBase::instance().addExpansion(expansionId, false)) playSoundForAction("buyExpansion");
}
Ref<Array> LumoraBoardServices::microTappablePoint() { return GameControllerBase::instance().microTappablePoint(); }

Ref<CellBase> LumoraBoardServices::cursorAttachedCell() const { return CursorBase::instance().attachedCell(); }

void LumoraBoardServices::setCursorAttachedCell(const Ref<CellBase>& cell) { CursorBase::instance().setAttachedCell(cell); }

Ref<CellBase> LumoraBoardServices::confirmAttachedCell() const { return ConfirmModel::instance().attachedCell(); }

void LumoraBoardServices::setConfirmAttachedCell(const Ref<CellBase>& cell) { ConfirmModel::instance().setAttachedCell(cell); }

Vertex LumoraBoardServices::worldPointFromScreenPoint(const Point& points) const {
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->worldPointFromScreenPoint(points, 0, 0, 0) : Vertex{};
}

Point LumoraBoardServices::screenCoordinatesForVertex(const Vertex& point) {
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->screenCoordinatesForVertex(point) : Point{};
}

#include "vannic/framework/Board/BoardServices.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/SceneGeometry.h"

DEFINE_CLASS(BoardServices)

Ref<CellBase> BoardServices::selectedCell() const { return {}; }
Ref<CellBase> BoardServices::cursorAttachedCell() const { return {}; }
Ref<CellBase> BoardServices::confirmAttachedCell() const { return {}; }
Line BoardServices::rayThroughScreenPoint(const Point&) const { return {}; }
Vertex BoardServices::worldPointFromScreenPoint(const Point&) const { return {}; }
Ref<DriveStar> BoardServices::cursorDriveStar() const { return {}; }

void BoardServices::showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion) {
    if (expansion) showExpansionFinishDialog(expansion->expansionId());
}
Ref<Array> BoardServices::microTappablePoint() { return {}; }

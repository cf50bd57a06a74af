#include "vannic/lumora/GameController/Cursor.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/Cursor2DDriveStar.h"
#include "vannic/framework/BoardObjects/Cursor3DDriveStar.h"
#include "vannic/framework/BoardObjects/CursorGridDriveStar.h"
#include "vannic/framework/GameController/CursorGeometry.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Cursor)

namespace {
bool whole(float value) { return std::floor(value) == value; }
}  // namespace

int32_t Cursor::xDenominator() const {
    const ItemBase* item = attachedCell() ? attachedCell()->itemPointer() : nullptr;
    return item ? item->getXWorldPointDenominator() : 1;
}

int32_t Cursor::zDenominator() const {
    const ItemBase* item = attachedCell() ? attachedCell()->itemPointer() : nullptr;
    return item ? item->getZWorldPointDenominator() : 1;
}

bool Cursor::cursorValidAtCurrentPoint() {
    if (!attachedCell()) return false;
    const Vertex point = attachedCell()->point();
    if (xDenominator() <= 1 && !whole(point.x)) return false;
    if (zDenominator() <= 1 && !whole(point.z)) return false;
    return validForOccupancy(*attachedCell(), point);
}

Ref<DriveStar> Cursor::driveStarInstanceForThisModel() {
    const ConfigManager& config = ConfigManager::instance();
    const bool outline = GameContextBase::instance().appConstantForKey("useCursor3d").boolValue();
    Ref<DriveStar> star;
    switch (CursorGeometry::kindFor(outline, config.C_CAMERA_VIEW(), config.C_ITEM_QUICK_MOVE())) {
        case CursorGeometry::Kind::k3D: star = make<Cursor3DDriveStar>(); break;
        case CursorGeometry::Kind::k2D: star = make<Cursor2DDriveStar>(); break;
        case CursorGeometry::Kind::kGrid: star = make<CursorGridDriveStar>(); break;
        case CursorGeometry::Kind::kPlain: star = make<CursorDriveStar>(); break;
    }
    star->initWithModel(this);
    return star;
}

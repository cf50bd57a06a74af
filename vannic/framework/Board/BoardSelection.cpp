// Which cell a touch on the board means.

#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/MergeSort.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SceneLayer.h"

namespace {

constexpr int32_t kDepthSortedCamera = 2;

bool isSelectable(const BoardBase& board, const CellBase& cell) {
    const ItemBase* item = cell.itemPointer();
    return cell.isTappable() && !(item && item->isVirtual()) && board.isValidCell(&cell);
}

}  // namespace

Ref<CellBase> BoardManagerBase::selectCellAtScreenPoint(const Point& screenPoint) const {
    BoardServices& services = BoardServices::instance();
    const int32_t cameraType = services.cameraType();
    // A zero ray would still hit whatever is drawn at the origin.
    if (cameraType == BoardServices::kNoCamera) return {};
    const double scale = ScreenMetrics::scale();
    const Line ray = services.rayThroughScreenPoint(Point{screenPoint.x * scale, screenPoint.y * scale});

    // Every drive star appends its hit primitives to one list and answers its nearest hit,
    // ground models included (those append nothing).
    std::vector<Primitive*> hits;
    const auto distanceTo = [&](const Ref<DriveStar>& star) {
        return star ? star->intersectsWithRay(ray, &hits) : DriveStar::kNoHit;
    };
    float best = DriveStar::kNoHit;
    Ref<CellBase> chosen;
    const auto offer = [&](const Ref<CellBase>& cell, float distance) {
        if (cell && distance < best) {
            best = distance;
            chosen = cell;
        }
    };

    if (Ref<BoardBase> board = BoardBase::currentBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (cell && isSelectable(*board, *cell)) offer(cell, distanceTo(cell->associatedView()));

    const Ref<CellBase> carried = services.cursorAttachedCell();
    if (carried) distanceTo(carried->associatedView());
    const Ref<DriveStar> cursorStar = services.cursorDriveStar();
    offer(carried, distanceTo(cursorStar));

    if (const Ref<CellBase> confirmed = services.confirmAttachedCell()) offer(confirmed, distanceTo(confirmed->associatedView()));

    if (hits.empty()) return chosen;
    if (cameraType == kDepthSortedCamera)
        mergeSort(hits, [](const Primitive* a, const Primitive* b) { return SceneLayer::comparePrimitivesByDepth(a, b) < 0; });
    DriveStar* owner = hits.back()->owner();
    if (!owner) return {};
    if (owner == cursorStar.get()) return carried;
    return Ref<CellBase>(dynamic_cast<CellBase*>(owner->model()));
}

Ref<CellBase> BoardManagerBase::selectAtScreenPoint(const Point& screenPoint) {
    if (Ref<CellBase> picked = instance().selectCellAtScreenPoint(screenPoint)) return picked;
    BoardServices& services = BoardServices::instance();
    const Vertex ground = services.worldPointFromScreenPoint(screenPoint);
    if (Ref<CellBase> carried = services.cursorAttachedCell()) {
        const Vertex at = carried->point();
        if (at.x == ground.x && at.y == ground.y && at.z == ground.z) return carried;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return {};
    Ref<CellBase> cell = board_detail::config().C_ITEM_QUICK_MOVE() ? board->approximateCellAtPoint(ground)
                                                                       : board->cellAtPoint(ground);
    return cell && isSelectable(*board, *cell) ? cell : Ref<CellBase>();
}

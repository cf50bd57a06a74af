#include "vannic/framework/BoardObjects/ConfirmDriveStar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/VertexMath.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Scene/BillboardFactory.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(ConfirmDriveStarBase)
DEFINE_CLASS(ConfirmDriveStar)

namespace {
constexpr int32_t kConfirmDrawLayer = 900;
constexpr float kMarkWidth = 1.6f;
constexpr float kMarkHeight = 0.4f;
constexpr int32_t kBuildingCategory = 3;
constexpr int32_t kGridUnit = 120;
}  // namespace

ConfirmDriveStarBase::ConfirmDriveStarBase() = default;

ConfirmDriveStarBase::~ConfirmDriveStarBase() {
    if (billboard_) billboard_->ownerRelease();
}

ConfirmModel* ConfirmDriveStarBase::confirmModel() const { return dynamic_cast<ConfirmModel*>(model()); }

Ref<ItemBase> ConfirmDriveStarBase::attachedItem() const {
    ConfirmModel* confirm = confirmModel();
    return confirm && confirm->attachedCell() ? confirm->attachedCell()->item() : Ref<ItemBase>();
}

int32_t ConfirmDriveStarBase::attachedCategory() const {
    Ref<ItemBase> item = attachedItem();
    return item ? item->category() : 0;
}

BillboardPrimitive* ConfirmDriveStarBase::billboard() {
    if (!billboard_) {
        billboard_ = BillboardFactory::newBillboardWithOwner(this);
        billboard_->setTextureFile("empty");
        billboard_->setWidth(kMarkWidth);
        billboard_->setHeight(kMarkHeight);
        billboard_->setLayer(kConfirmDrawLayer);
        billboard_->setConstantSize(true);
    }
    return billboard_.get();
}

void ConfirmDriveStarBase::setBillboard(const Ref<BillboardPrimitive>& billboard) { billboard_ = billboard; }

String ConfirmDriveStarBase::textureForMode(int32_t) const { return "empty"; }

void ConfirmDriveStarBase::updateTile() {
    ConfirmModel* confirm = confirmModel();
    const int32_t mode = confirm ? confirm->suggestedMode() : 0;
    if (mode == showingMode_) return;
    billboard()->setTextureFile(textureForMode(mode));
    showingMode_ = mode;
}

void ConfirmDriveStarBase::calculatePosition() {
    ConfirmModel* confirm = confirmModel();
    Vertex p = confirm && confirm->attachedCell() ? confirm->attachedCell()->point() : Vertex{};
    vertexSnapToGrid(p, 2, 2);
    if (Ref<ItemBase> item = attachedItem()) {
        const Vertex o = item->offset();
        const float a = item->offsetConfirm();
        // Items whose x and z offsets differ take only the confirm offset.
        if (std::fabs(o.x - o.z) / std::max({std::fabs(o.x), std::fabs(o.z), 0.01f}) > 0.1f) {
            p.x += a;
            p.z += a;
        } else {
            p.x += a + o.x;
            p.y += o.y;
            p.z += a + o.z;
        }
        const int32_t d = item->width() - item->height();
        if (d >= kGridUnit) p.x += static_cast<float>(d / kGridUnit) * 0.5f;
        else if (d <= -kGridUnit) p.z += static_cast<float>(-d / kGridUnit) * 0.5f;
    }
    setPosition(p);
    // The mark sits at the star's own position (a billboard's is relative to its owner).
    billboard()->updatePosition();
}

void ConfirmDriveStarBase::refresh() {
    updateTile();
    calculatePosition();
    DriveStar::refresh();
}

BillboardPrimitive* ConfirmDriveStarBase::tappedAtBillboard(const Point& screenPoint) {
    if (!billboard_ || billboard_->hidden()) return nullptr;
    const double scale = ScreenMetrics::scale();
    const Line ray = BoardServices::instance().rayThroughScreenPoint(Point{screenPoint.x * scale, screenPoint.y * scale});
    Vertex hit;
    return billboard_->intersectsWithRay(ray, &hit) ? billboard_.get() : nullptr;
}

int32_t ConfirmDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t count = DriveStar::billboardList(list);
    if (billboard_ && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = billboard_.get();
    return count;
}

String ConfirmDriveStar::textureForMode(int32_t mode) const {
    const bool building = attachedCategory() == kBuildingCategory;
    switch (mode) {
        case 1:
        case 16: return building ? "confirmActionshop.q7i" : "confirmActionBuyAnimal.q7i";
        case 2: return "confirmModePlant.q7i";
        case 3: return "confirmModeHarvest.q7i";
        case 4: return "confirmModePlow.q7i";
        case 5: return "confirmActionBuyAnimal.q7i";
        case 6:
        case 7: {
            Ref<CellBase> cursorCell = CursorBase::instance().attachedCell();
            Ref<ItemBase> cursorItem = cursorCell ? cursorCell->item() : Ref<ItemBase>();
            Ref<Dictionary> stored = GameContextBase::instance().storedItems();
            const UserItem* held = cursorItem && stored
                                       ? stored->objectForKey(String(std::to_string(cursorItem->unrotatedItemId()))).ptr<UserItem>()
                                       : nullptr;
            return held && held->count() != 0 ? "confirmActionPlaceDecoration.q7i" : "confirmModePlant.q7i";
        }
        case 8: return building ? "confirmActionClear.q7i" : "confirmModePlow.q7i";
        case 9: return "confirmActionDelete.q7i";
        case 10: return "confirmActionPlaceDecoration.q7i";
        case 13: return "confirmModeWater.q7i";
        default: return "empty";
    }
}

std::vector<String> ConfirmDriveStar::listOfConfirmTextures() {
    return {"confirmActionClear.q7i",           "confirmModePlow.q7i",        "confirmModeHarvest.q7i",
            "confirmActionMarket.q7i",          "confirmActionDelete.q7i",    "confirmModePlant.q7i",
            "confirmActionPlaceDecoration.q7i", "confirmActionBuyAnimal.q7i", "confirmModeWater.q7i",
            "confirmActionMarket.q7i",          "confirmActionPrepare.q7i"};
}

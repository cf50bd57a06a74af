#include "vannic/framework/BoardObjects/Cursor2DDriveStar.h"

#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"

DEFINE_CLASS(Cursor2DDriveStar)

namespace {
constexpr int32_t kFlatCursorBuildType = 6;
constexpr int32_t kFlatCursorLayer = 699;
constexpr float kFlatServerUnitsPerGridUnit = 120;
}  // namespace

BillboardPrimitive* Cursor2DDriveStar::billboard() {
    if (!billboard_) {
        billboard_ = make<Billboard2DPrimitive>(this);
        billboard_->setLayer(kFlatCursorLayer);
        DrawPropertyBuilder::setUpDrawProperties(billboard_->drawProperty(), kFlatCursorBuildType);
        billboard_->setTextureFile(board_objects::kEmpty);
    }
    return billboard_.get();
}

void Cursor2DDriveStar::setupBillboardWithItem(const ItemBase* item) {
    if (!item) return;
    BillboardPrimitive* marker = billboard();
    marker->setWidth(static_cast<float>(item->width()) / kFlatServerUnitsPerGridUnit);
    marker->setHeight(static_cast<float>(item->height()) / kFlatServerUnitsPerGridUnit);
    marker->setTextureFile("select.q7i");
}

void Cursor2DDriveStar::updateColor() { billboard()->setColor(CursorGeometry::tint2D(cursorState())); }

void Cursor2DDriveStar::showMarker(bool shown) { billboard()->setHidden(!shown); }

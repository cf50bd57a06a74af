#include "vannic/framework/BoardObjects/Cursor3DDriveStar.h"

#include <vector>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/CursorDriveStar.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/CursorGeometry.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Cursor3DDriveStar)

namespace {
constexpr int32_t kOutlineBuildType = 7;
constexpr int32_t kOutlineLayer = 699;
constexpr double kOutlineServerUnitsPerGridUnit = 120;
constexpr const char* kOutlineTexture = "cursor3d.q7i";

// Server constants the outline reads once per process.
float easeInSize() {
    static const float size = GameContextBase::instance().appConstantForKey("cursor3dEaseInSize").floatValue();
    return size;
}
float easeInSpeed() {
    static const float speed = GameContextBase::instance().appConstantForKey("cursor3dEaseInSpeed").floatValue();
    return speed;
}
}  // namespace

Cursor3DDriveStar::~Cursor3DDriveStar() { board_objects::releasePrimitive(billboard_); }

CursorBase* Cursor3DDriveStar::cursor() const { return dynamic_cast<CursorBase*>(model()); }

Ref<CellBase> Cursor3DDriveStar::attachedCell() const { return BoardServices::instance().cursorAttachedCell(); }

Billboard3DPrimitive* Cursor3DDriveStar::billboard() {
    if (!billboard_) {
        billboard_ = make<Billboard3DPrimitive>(this);
        billboard_->setLayer(kOutlineLayer);
        DrawPropertyBuilder::setUpDrawProperties(billboard_->drawProperty(), kOutlineBuildType);
        setupBillboardWithPosition(Vertex{}, Size{0, 0});
        billboard_->setHidden(true);
    }
    return billboard_.get();
}

void Cursor3DDriveStar::setupBillboardWithItem(const ItemBase* item) {
    const Size size = item ? item->size() : Size{};
    cursorSize_ = Size{size.width / kOutlineServerUnitsPerGridUnit, size.height / kOutlineServerUnitsPerGridUnit};
    constructBillboard();
    showAnimationProgress_ = 0;
}

void Cursor3DDriveStar::constructBillboard() {
    const float inset = CursorGeometry::easeInInset(showAnimationProgress_, easeInSize());
    setupBillboardWithPosition(Vertex{inset, 0, inset}, Size{cursorSize_.width - 2 * inset, cursorSize_.height - 2 * inset});
}

void Cursor3DDriveStar::setupBillboardWithPosition(const Vertex& position, const Size& size) {
    Billboard3DPrimitive* outline = billboard();
    outline->setHidden(false);
    std::vector<CRInterleavedVertex> quads;
    CursorGeometry::addNineSliceOutline(quads, static_cast<float>(size.width), static_cast<float>(size.height));
    Ref<Model3D> model = make<Model3D>(static_cast<int32_t>(quads.size()));
    model->addVertices(quads.data(), static_cast<int32_t>(quads.size()));
    outline->setOffset(position);
    outline->setModel(model.get());
    outline->setTextureFile(kOutlineTexture);
}

void Cursor3DDriveStar::updateTexture() {
    Ref<CellBase> cell = attachedCell();
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    const int32_t id = item ? item->id() : 0;
    if (id == showingItemId_) return;
    setupBillboardWithItem(item);
    showingItemId_ = id;
}

void Cursor3DDriveStar::updateVisibility() {
    Ref<CellBase> cell = attachedCell();
    const bool attached = cell != nullptr;
    if (attached == showingCursor_) return;
    if (attached) {
        const ItemBase* item = cell->itemPointer();
        showingItemId_ = item ? item->id() : 0;
        setupBillboardWithItem(item);
    } else {
        billboard()->setTextureFile(board_objects::kEmpty);
    }
    showAnimationProgress_ = 0;
    showingCursor_ = attached;
}

void Cursor3DDriveStar::updateColor() {
    CursorBase* model = cursor();
    Ref<CellBase> cell = attachedCell();
    const bool valid = model && model->cursorValidAtCurrentPoint();
    const bool warning = valid && model->cursorWarningAtCurrentPoint();
    const bool moving = model && model->currentlyMoving();
    billboard()->setColor(CursorGeometry::tint3D(CursorDriveStar::cursorState(cell.get(), moving, valid, warning)));
}

void Cursor3DDriveStar::refresh() {
    updateTexture();
    updateVisibility();
    updateColor();
    if (Ref<CellBase> cell = attachedCell()) cell->refreshView();
    SelfRefreshDriveStar::refresh();
}

void Cursor3DDriveStar::selfRefresh() {
    if (!showingCursor_) return;
    constructBillboard();
    showAnimationProgress_ += (1 - showAnimationProgress_) * easeInSpeed();
}

int32_t Cursor3DDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = SelfRefreshDriveStar::billboardList(list);
    if (billboard_ && static_cast<size_t>(n) < list.size()) list[n++] = billboard_.get();
    return n;
}

#include "vannic/framework/BoardObjects/LandDriveStar.h"

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/device/RectOperations.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

DEFINE_CLASS(LandDriveStar)

namespace {

constexpr int32_t kLandServerUnits = 120;
constexpr float kEdgeSize = 0.65f;

const char* const kCarTextures[] = {"cars1.q7i", "cars3.q7i", "cars2.q7i", "cars4.q7i"};
const char* const kFoliageTextures[] = {"rock.q7i", "rock2.q7i", "shrub.q7i", "shrub2.q7i", "tree1.q7i", "tree3.q7i"};

BoardBase* landBoard() { return BoardBase::currentBoard().get(); }

// Which way a door on the edge runs, by its item's footprint.
enum class DoorRun { WideOrSquare, Wide, Tall };

bool doorAt(const BoardBase& board, const Vertex& at, DoorRun run) {
    Ref<CellBase> cell = board.cellAtPoint(at);
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (!item || !item->isDoor()) return false;
    switch (run) {
        case DoorRun::WideOrSquare: return item->width() >= item->height();
        case DoorRun::Wide: return item->width() > item->height();
        case DoorRun::Tall: return item->width() < item->height();
    }
    return false;
}

bool onPeriphery(BoardBase& board, float x1, float z1, float x2, float z2) {
    return board.isLineSegmentOnBoardPeripheral({x1, 0, z1}, {x2, 0, z2});
}

}  // namespace

LandDriveStar::LandDriveStar() = default;

LandDriveStar::~LandDriveStar() { removeBillboards(); }

void LandDriveStar::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    CoreRenderApi::setClearColor(0.431373f, 0.431373f, 0.431373f, 1);
    decorPrimitives();
    grassPrimitive();
    if (DriveScene* scene = DriveEngine::currentScene()) scene->setDrawBorder(false);
}

ModelPrimitive* LandDriveStar::grassPrimitive() {
    const Rect allowed = BoardManagerBase::instance().allowedBoundingBox();
    const int32_t width = static_cast<int32_t>(allowed.size.width) / kLandServerUnits;
    const int32_t height = static_cast<int32_t>(allowed.size.height) / kLandServerUnits;
    if (!grass_ || width != currentWidth_ || height != currentHeight_) {
        if (grass_) grass_->ownerClear();
        grass_ = BoardObjectVisuals::instance().newModelPrimitive("ground.obj");
        if (grass_) grass_->setOwner(this);
        currentWidth_ = width;
        currentHeight_ = height;
        resize();
    }
    return grass_.get();
}

void LandDriveStar::resize() {
    if (!grass_) return;
    // One field for every board size.
    grass_->setPosition({39.5f, -0.02f, 39.5f});
    grass_->setScaleX(80);
    grass_->setScaleZ(80);
    grass_->setTextureScale(8);
    grass_->setTextureFile("grass.q7i");
    grass_->updateUnderlyingPosition();
}

const std::vector<Ref<Primitive>>& LandDriveStar::decorPrimitives() {
    if (!decorMade_) {
        decorMade_ = true;
        decor_.reserve(20);
        buildDecorations();
    }
    return decor_;
}

BillboardPrimitive& LandDriveStar::addBillboard(const Vertex& at, const Vertex& offset, float width, float height, int32_t layer) {
    Ref<BillboardPrimitive> billboard = BoardObjectVisuals::instance().newBillboard(this);
    billboard->setLayer(layer);
    billboard->setPosition({at.x, 0, at.z});
    billboard->setOffset(offset);
    billboard->setWidth(width);
    billboard->setHeight(height);
    decor_.push_back(billboard);
    return *billboard;
}

void LandDriveStar::addCarDecoration(const Vertex& point, int32_t angle) {
    BillboardPrimitive& car = addBillboard(point, {-0.57f, 0, -0.57f}, 3, 2.9f, 2);
    if (angle >= 0 && angle < 4) car.setTextureFile(kCarTextures[angle]);
}

void LandDriveStar::addFoliageDecoration(const Vertex& point, int32_t index) {
    BillboardPrimitive& foliage = addBillboard(point, {0, 0, 0}, 1, 1, 100);
    if (index >= 0 && index < 6) foliage.setTextureFile(kFoliageTextures[index]);
}

void LandDriveStar::addEdge(const Vertex& at, const Vertex& offset, int32_t layer, const char* texture) {
    addBillboard(at, offset, kEdgeSize, kEdgeSize, layer).setTextureFile(texture);
}

void LandDriveStar::buildDecorations() {
    BoardBase* board = landBoard();
    const int32_t gridWidth = board ? board->width() / kLandServerUnits : 0;
    const int32_t gridHeight = board ? board->height() / kLandServerUnits : 0;
    addCars(gridWidth, gridHeight);
    if (board) {
        addFoliage(gridWidth, gridHeight);
        addEdging(gridWidth, gridHeight);
        addExpansionEdging();
    }
    addGroundModels();
}

void LandDriveStar::addCars(int32_t gridWidth, int32_t gridHeight) {
    // Unsigned arithmetic: the same wrapped values on every device, without overflow.
    uint32_t hash = 0;
    for (int32_t x = -28; x < 100; x += 4) {
        for (int32_t z = -34; z < 100; z += 5) {
            if (x < 3 * gridWidth && z < 3 * gridHeight && (x < -2 || z < -2) && x >= -5 && z >= -4) {
                const uint32_t angle = (static_cast<uint32_t>(x + z) + 31u * hash) & 3u;
                addCarDecoration({float(x), 0, float(z)}, static_cast<int32_t>(angle));
            }
            hash = 31u * hash + static_cast<uint32_t>(x + z);
        }
    }
}

void LandDriveStar::addFoliage(int32_t gridWidth, int32_t gridHeight) {
    const int32_t w = 3 * gridWidth, h = 3 * gridHeight;
    if (w <= 1 || h <= 1) return;
    BoardBase* board = landBoard();
    Ref<UserExpansion> building = board->incompleteUserExpansion();
    Ref<Expansion> expansion = building ? building->expansion() : Ref<Expansion>();
    const Rect held = expansion ? expansion->rect() : Rect{};
    const BoardManagerBase& manager = BoardManagerBase::instance();
    uint32_t hash = 0;
    for (int32_t x = 1; x < w; x += 6) {
        for (int32_t z = 1; z < h; z += 6) {
            const uint32_t u = 31u * hash + static_cast<uint32_t>(x) + static_cast<uint32_t>(h) * static_cast<uint32_t>(z);
            const int32_t pattern = (29 * x + 3 * z) % 7;
            const Point server{double(kLandServerUnits * x), double(kLandServerUnits * z)};
            if (!manager.insideAllowedBoard({float(x), 0, float(z)}) && !(expansion && rectContainsPoint(held, server)) &&
                pattern != 1 && pattern != 4) {
                const float jitter = static_cast<float>(static_cast<int32_t>(u % 10) - 5) / 10.0f + 0.3f;
                addFoliageDecoration({x + jitter, 0, z + jitter}, static_cast<int32_t>(u % 6));
            }
            hash = u;
        }
    }
}

void LandDriveStar::addEdging(int32_t w, int32_t h) {
    BoardBase& board = *landBoard();
    const bool wide = board.width() >= kLandServerUnits;
    if (wide)
        for (int32_t n = w - 1; n >= 0; --n)
            if (!doorAt(board, {float(n), 0, 0}, DoorRun::WideOrSquare)) addEdge({float(n), 0, 0}, {0.2f, 0, -0.3f}, 2, "fence2.q7i");
    for (int32_t z = 0; z <= 4; ++z)
        if (!doorAt(board, {0, 0, float(z)}, DoorRun::Tall)) addEdge({0, 0, float(z)}, {-0.3f, 0, 0.2f}, 2, "fence.q7i");
    addBillboard({0, 0, 4}, {-2.74f, 0, 0.3f}, 2, 4, 2).setTextureFile("orlenby-gate-vector.q7i");
    if (board.height() >= 10 * kLandServerUnits)
        for (int32_t z = 9; z <= h - 1; ++z)
            if (!doorAt(board, {0, 0, float(z)}, DoorRun::Tall)) addEdge({0, 0, float(z)}, {-0.3f, 0, -0.3f}, 2, "fence.q7i");
    if (wide)
        for (int32_t n = w - 1; n >= 0; --n)
            if (onPeriphery(board, n, h, n + 1, h) && !doorAt(board, {float(n), 0, float(h - 1)}, DoorRun::Wide))
                addEdge({float(n + 1), 0, float(h + 1)}, {0.2f, 0.7f, -0.3f}, 4, "bricks.q7i");
    if (board.height() >= kLandServerUnits)
        for (int32_t m = 0; m <= h - 1; ++m)
            if (onPeriphery(board, w, m, w, m + 1) && !doorAt(board, {float(w - 1), 0, float(m)}, DoorRun::Tall))
                addEdge({float(w + 1), 0, float(m + 1)}, {-0.3f, 0.7f, 0.2f}, 3, "brick2.q7i");
}

void LandDriveStar::addExpansionEdging() {
    BoardBase& board = *landBoard();
    const Ref<Dictionary>& owned = board.userExpansions();
    if (!owned) return;
    for (const Dictionary::Entry& entry : *owned) {
        auto* userExpansion = entry.value.ptr<UserExpansion>();
        Ref<Expansion> e = userExpansion && userExpansion->isComplete() ? userExpansion->expansion() : Ref<Expansion>();
        if (!e) continue;
        const int32_t x0 = e->x() / kLandServerUnits, z0 = e->z() / kLandServerUnits;
        const int32_t x1 = x0 + e->width() / kLandServerUnits, z1 = z0 + e->height() / kLandServerUnits;
        if (e->width() >= kLandServerUnits) {
            for (int32_t n = x1 - 1; n >= x0; --n) {
                if (onPeriphery(board, n, z1, n + 1, z1) && !doorAt(board, {float(n), 0, float(z1 - 1)}, DoorRun::Wide))
                    addEdge({float(n + 1), 0, float(z1 + 1)}, {0.2f, 0.7f, -0.3f}, 4, "bricks.q7i");
                if (onPeriphery(board, n, z0, n + 1, z0) && !doorAt(board, {float(n), 0, float(z0)}, DoorRun::Wide))
                    addEdge({float(n + 1), 0, float(z0 + 1)}, {0.2f, 1.0f, -0.3f}, 3, "fence2.q7i");
            }
        }
        if (e->height() >= kLandServerUnits) {
            for (int32_t m = z0; m <= z1 - 1; ++m) {
                if (onPeriphery(board, x1, m, x1, m + 1) && !doorAt(board, {float(x1 - 1), 0, float(m)}, DoorRun::Tall))
                    addEdge({float(x1 + 1), 0, float(m + 1)}, {-0.3f, 0.7f, 0.2f}, 4, "brick2.q7i");
                if (onPeriphery(board, x0, m, x0, m + 1) && !doorAt(board, {float(x0), 0, float(m)}, DoorRun::Tall))
                    addEdge({float(x0 + 1), 0, float(m + 1)}, {-0.3f, 1.0f, 0.2f}, 3, "fence.q7i");
            }
        }
    }
}

void LandDriveStar::addGroundModels() {
    BoardObjectVisuals& visuals = BoardObjectVisuals::instance();
    auto add = [&](const char* file, const char* texture, float scale, const Vertex& at) -> ModelPrimitive* {
        Ref<ModelPrimitive> model = visuals.newModelPrimitive(file);
        if (!model) return nullptr;
        model->setOwner(this);
        model->setTextureFile(texture);
        model->setScale(scale);
        model->setPosition(at);
        decor_.push_back(model);
        return model.get();
    };
    add("ZooSideWalk.obj", "ZooSideWalk.q7i", 5, {-1.5f, 0.04f, -1.5f});
    add("ZooSideWalk.obj", "ZooSideWalk.q7i", 5, {-7, 0.04f, -8.3f});
    const int corners[3][2] = {{1, 0}, {0, 1}, {1, 1}};
    for (const auto& [a, b] : corners) {
        if (ModelPrimitive* grass = add("ground.obj", "grass.q7i", 80, {0.5f - 47.058823f * a, 0.02f, -0.8f - 47.058823f * b})) {
            grass->setTextureScale(8);
            grass->setOffset({0, 0, 0});
            grass->updateUnderlyingPosition();
        }
    }
}

void LandDriveStar::removeBillboards() {
    for (const Ref<Primitive>& primitive : decor_) primitive->ownerClear();
    decor_.clear();
    decorMade_ = false;
    if (grass_) grass_->ownerClear();
    grass_ = nullptr;
}

void LandDriveStar::refresh() {
    removeBillboards();
    decorPrimitives();
    grassPrimitive();
}

void LandDriveStar::clear() {
    removeBillboards();
    DriveStar::clear();
}

#include "vannic/framework/BoardObjects/AvatarBase.h"

#include <cmath>

#include "base/PAL/AppGameConstants.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/AvatarDriveStarBase.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

// The game controller reaches its avatars by name.
BEGIN_METHODS(AvatarBase)
METHOD("reset", &AvatarBase::reset)
METHOD("refreshView", &AvatarBase::refreshView)
METHOD("tapped", &AvatarBase::tapped)
METHOD("enter", &AvatarBase::enter)
METHOD("walkOut", &AvatarBase::walkOut)
METHOD("isTappable", &AvatarBase::isTappable)
METHOD("state", &AvatarBase::state)
METHOD("doorIsOpen", &AvatarBase::doorIsOpen)
END_METHODS

namespace {

constexpr int32_t kServerUnitsPerGrid = 120;
// A frame count beyond any animation's: malformed data must not allocate without end.
constexpr int32_t kMaxFramesPerAction = 4096;

float gameStepSize() {
    GameContextBase* game = ContentContext::game();
    const auto* constants = game ? dynamic_cast<const AppGameConstants*>(game->appConstants().get()) : nullptr;
    return constants ? constants->avatarStepSize() : 0.0f;
}

// Whole grid units of a server-unit value, cut toward zero.
int32_t gridUnits(int32_t serverUnits) { return serverUnits / kServerUnitsPerGrid; }

Ref<Dictionary> frameEntry(int32_t frameId, float duration) {
    return Dictionary::mutableWith({{Value("frameId"), Value(frameId)}, {Value("duration"), Value(duration)}});
}

// The frames of one action, or nil when its list gives none.
Ref<Array> framesOf(const Array* list, float defaultDuration) {
    if (!list || list->isEmpty()) return {};
    const Dictionary* first = list->firstObject().ptr<Dictionary>();
    const int32_t count = first ? first->intForKey("frames") : 0;
    Ref<Array> frames = Array::mutableArray();
    if (count >= 1) {
        for (int32_t id = 0; id < std::min(count, kMaxFramesPerAction); ++id) frames->addObject(Value(frameEntry(id, defaultDuration)));
        return frames;
    }
    for (const Value& value : *list) {
        const Dictionary* given = value.ptr<Dictionary>();
        Ref<Dictionary> entry = given ? given->mutableCopy() : Dictionary::mutableDictionary();
        if (!entry->containsKey("duration")) entry->setFloat(defaultDuration, Value("duration"));
        if (!entry->containsKey("frameId")) entry->setInt(0, Value("frameId"));
        frames->addObject(Value(entry));
    }
    return frames;
}

}  // namespace

AvatarBase::AvatarBase() : stepSize_(gameStepSize()) {}

AvatarBase::~AvatarBase() = default;

Ref<Array> AvatarBase::textures() { return Array::array(); }

void AvatarBase::reset() { associatedBoard_ = nullptr; }

void AvatarBase::setEmotionState(int32_t emotion) {
    if (emotion == emotionState_) return;
    emotionState_ = emotion;
    if (Ref<AvatarDriveStarBase> view = cast<AvatarDriveStarBase>(associatedView())) view->updateAvatarStatusBillboard();
}

void AvatarBase::setAssociatedBoard(const Ref<BoardBase>& board) { associatedBoard_ = board; }

void AvatarBase::setHide(bool hide) {
    hide_ = hide;
    setHidden(hide);
}

Ref<ItemBase> AvatarBase::item() {
    if (itemId_ == 0) return {};
    if (!item_) item_ = ItemBase::loadById(itemId_);
    return item_;
}

Ref<Dictionary> AvatarBase::animationTimings() {
    if (animationTimings_) return animationTimings_;
    Ref<ItemBase> definition = item();
    const Dictionary* timings = definition ? definition->animationTimings().ptr<Dictionary>() : nullptr;
    if (!timings) return {};
    const float defaultDuration = timings->floatForKey("defaultDuration");
    Ref<Dictionary> actions = Dictionary::mutableDictionary();
    for (const Dictionary::Entry& entry : *timings) {
        const String* name = entry.key.stringPtr();
        if (!name || name->view() == "defaultDuration") continue;
        if (Ref<Array> frames = framesOf(entry.value.ptr<Array>(), defaultDuration)) actions->setObject(Value(frames), entry.key);
    }
    // None yet: the item may still bring them.
    if (!actions->isEmpty()) animationTimings_ = actions;
    return animationTimings_;
}

// ---------------------------------------------------------------- walking

bool AvatarBase::step() {
    if (!walking() || reachedDestination_) return false;
    if (path_.points.num < 2) {
        reachedDestination_ = true;
        lastTravelDistance_ = 0;
        return false;
    }
    const PathPoint target = path_.points.at(pathTarget_);
    const PathPoint previous = path_.points.at(pathTarget_ == 0 ? 0 : pathTarget_ - 1);
    const float length = stepSpeedAdjustment(target, previous);
    stepProgress_ += stepSize_ / (length == 0 ? 1.0f : length);

    const float oldX = x_, oldZ = z_;
    if (stepProgress_ >= 1) {
        stepProgress_ = 0;
        ++pathTarget_;
        x_ = target.x;
        z_ = target.z;
    } else {
        x_ = previous.x + stepProgress_ * (target.x - previous.x);
        z_ = previous.z + stepProgress_ * (target.z - previous.z);
    }

    const float dx = x_ - oldX, dz = z_ - oldZ;
    if (dx > 0 && dz < 0) avatarOrientation_ = 1;
    else if (dx < 0 && dz > 0) avatarOrientation_ = 0;
    else if (dx > 0 && dz > 0) avatarOrientation_ = 1;
    else if (dx < 0 && dz < 0) avatarOrientation_ = 2;
    else if (std::fabs(dx) > std::fabs(dz)) avatarOrientation_ = dx > 0 ? 1 : 3;
    else if (dz > 0) avatarOrientation_ = 0;
    else if (dz < 0) avatarOrientation_ = 2;
    lastTravelDistance_ = std::hypot(dx, dz);

    if (pathTarget_ >= path_.points.num) {
        pathTarget_ = path_.points.num - 1;
        reachedDestination_ = true;
        if (Ref<AvatarDriveStarBase> view = cast<AvatarDriveStarBase>(associatedView())) view->forceAvatarUpdate();
    }
    return true;
}

float AvatarBase::stepSpeedAdjustment(const PathPoint& a, const PathPoint& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool AvatarBase::setPathBetween(const Vertex& a, const Vertex& b, PathFinder& finder) {
    const float s = finder.scale();
    const float ax = a.x * s, az = a.z * s, bx = b.x * s, bz = b.z * s;
    const int32_t aColumn = static_cast<int32_t>(ax), aRow = static_cast<int32_t>(az);
    const int32_t bColumn = static_cast<int32_t>(bx), bRow = static_cast<int32_t>(bz);
    // The ends may stand on occupied cells: free them for the search.
    const uint32_t aCost = finder.cost(aColumn, aRow), bCost = finder.cost(bColumn, bRow);
    finder.setCost(aColumn, aRow, 0);
    finder.setCost(bColumn, bRow, 0);
    pathTarget_ = 1;
    bool found = finder.findPath(path_, ax, az, bx, bz);
    if (!found && aColumn == bColumn && aRow == bRow) {
        // Both ends in one map cell: straight there, also when only one coordinate differs.
        path_.points.clear();
        if (ax != bx || az != bz) {
            path_.pushFront(b.x, b.z);
            path_.pushFront(a.x, a.z);
        }
        found = path_.points.num > 0;
    }
    if (!found) path_.points.clear();
    finder.setCost(bColumn, bRow, bCost);
    finder.setCost(aColumn, aRow, aCost);
    return found;
}

bool AvatarBase::setDirectPathBetween(const Vertex& a, const Vertex& b, const PathFinder&) {
    pathTarget_ = 1;
    path_.points.clear();
    const bool xFurther = std::fabs(b.x - a.x) > std::fabs(b.z - a.z);
    const Vertex corner = xFurther ? Vertex{a.x, 0, b.z} : Vertex{b.x, 0, a.z};
    path_.pushFront(b.x, b.z);
    path_.pushFront(corner.x, corner.z);
    path_.pushFront(a.x, a.z);
    return true;
}

bool AvatarBase::pathSpotAvailable(const Vertex& point, const PathFinder& finder) {
    const float s = finder.scale();
    return (finder.cost(static_cast<int32_t>(point.x * s), static_cast<int32_t>(point.z * s)) & 1) == 0;
}

Vertex AvatarBase::getPathDestination() const {
    if (path_.points.num == 0) return {};
    const PathPoint last = path_.points.at(path_.points.num - 1);
    return {last.x, 0, last.z};
}

// ---------------------------------------------------------------- facing

void AvatarBase::turnToCell(const CellBase& cell) {
    Ref<ItemBase> cellItem = cell.item();
    const int32_t width = cellItem ? cellItem->width() : 0;
    if (x_ < gridUnits(cell.x())) avatarOrientation_ = 1;
    else if (z_ < gridUnits(cell.z())) avatarOrientation_ = 0;
    else if (x_ >= gridUnits(cell.x() + width)) avatarOrientation_ = 3;
    else avatarOrientation_ = 2;
}

void AvatarBase::turnToAvatar(const AvatarBase& other) {
    const float ox = other.x(), oz = other.z();
    if (x_ < ox) avatarOrientation_ = z_ > oz ? 2 : 1;
    else if (x_ == ox) avatarOrientation_ = z_ > oz ? 2 : 0;
    else avatarOrientation_ = z_ < oz ? 0 : 3;
}

namespace {

// The spot facing the cell and the orientation toward it; NO for an unknown rotation.
bool faceCell(const CellBase& cell, Vertex& at, int32_t& orientation) {
    Ref<ItemBase> cellItem = cell.item();
    if (!cellItem) return false;
    const float cx = static_cast<float>(gridUnits(cell.x())), cz = static_cast<float>(gridUnits(cell.z()));
    const float w = static_cast<float>(gridUnits(cellItem->width())), h = static_cast<float>(gridUnits(cellItem->height()));
    switch (cellItem->rotation()) {
        case 0: at = {cx, 0, cz + h}; orientation = 2; return true;
        case 1: at = {cx + w, 0, cz}; orientation = 3; return true;
        case 2: at = {cx, 0, cz - h}; orientation = 0; return true;
        case 3: at = {cx - w, 0, cz}; orientation = 1; return true;
        default: return false;
    }
}

}  // namespace

void AvatarBase::setLocationToFaceCell(const CellBase& cell) {
    Vertex at;
    int32_t orientation = 0;
    if (!faceCell(cell, at, orientation)) return;
    x_ = at.x;
    z_ = at.z;
    avatarOrientation_ = orientation;
}

Vertex AvatarBase::locationToFaceCell(const CellBase& cell) {
    Vertex at;
    int32_t orientation = 0;
    return faceCell(cell, at, orientation) ? at : Vertex{};
}

#include "vannic/framework/Board/LegacyWall.h"

#include <algorithm>
#include <climits>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"

DEFINE_CLASS(LegacyWallTile)
DEFINE_CLASS(LegacyWall)

Ref<LegacyWallTile> LegacyWallTile::wallTileWithItemId(int32_t itemId, int32_t decorationItemId) {
    Ref<LegacyWallTile> tile = make<LegacyWallTile>();
    tile->itemId_ = itemId;
    tile->decorationItemId_ = decorationItemId;
    return tile;
}

void LegacyWallTile::setOpenDoor(bool open) {
    if (open != openDoor_) doorToggled_ = true;
    openDoor_ = open;
}

LegacyWall::LegacyWall(int32_t wallType, int32_t width) : wallType_(wallType), tiles_(Array::mutableArray()) {
    addExpandedWallsWithWidth(width);
}

namespace {
// A piece of a tile text as the server writes it, plus the offset, kept in range.
int32_t idWithOffset(std::string_view piece, int32_t offset) {
    const long long id = static_cast<long long>(String(piece).intValue()) + offset;
    return static_cast<int32_t>(std::clamp<long long>(id, INT_MIN, INT_MAX));
}
}  // namespace

Ref<LegacyWall> LegacyWall::deserializeWall(std::string_view serialized, int32_t wallType) {
    std::vector<std::string_view> texts;
    for (size_t start = 0;;) {
        const size_t end = serialized.find(';', start);
        texts.push_back(serialized.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const int32_t itemOffset = board_detail::appConstant("wallItemIdOffset").intValue();
    const int32_t decorationOffset = board_detail::appConstant("wallDecorationItemIdOffset").intValue();
    Ref<LegacyWall> wall = make<LegacyWall>(wallType, static_cast<int32_t>(std::min<size_t>(texts.size(), INT_MAX)));
    for (size_t k = 0; k < texts.size() && k < static_cast<size_t>(wall->width()); ++k) {
        const std::string_view text = texts[k];
        const size_t comma = text.find(',');
        const int32_t itemId = idWithOffset(text.substr(0, comma), itemOffset);
        int32_t decorationId = 0;
        if (comma != std::string_view::npos) {
            std::string_view rest = text.substr(comma + 1);
            decorationId = idWithOffset(rest.substr(0, rest.find(',')), decorationOffset);
        }
        wall->setItemId(itemId, decorationId, static_cast<int32_t>(k));
    }
    return wall;
}

LegacyWallTile* LegacyWall::tileAtX(int32_t index) const {
    if (!tiles_ || index < 0 || static_cast<size_t>(index) >= tiles_->count()) return nullptr;
    return (*tiles_)[static_cast<size_t>(index)].ptr<LegacyWallTile>();
}

void LegacyWall::addExpandedWallsWithWidth(int32_t width) {
    if (width <= width_) return;
    if (!tiles_) tiles_ = Array::mutableArray();
    while (tiles_->count() < static_cast<size_t>(width)) tiles_->addObject(Value(LegacyWallTile::wallTileWithItemId(0, 0)));
    width_ = width;
}

int32_t LegacyWall::itemIdAtX(int32_t index) const {
    const LegacyWallTile* tile = tileAtX(index);
    return tile ? tile->itemId() : 0;
}

int32_t LegacyWall::decorationItemIdAtX(int32_t index) const {
    const LegacyWallTile* tile = tileAtX(index);
    return tile ? tile->decorationItemId() : 0;
}

void LegacyWall::setItemId(int32_t itemId, int32_t decorationItemId, int32_t index) {
    LegacyWallTile* tile = tileAtX(index);
    if (!tile) return;
    tile->setItemId(itemId);
    tile->setDecorationItemId(decorationItemId);
}

bool LegacyWall::doorsToggled() {
    bool toggled = false;
    if (!tiles_) return false;
    for (const Value& value : *tiles_) {
        LegacyWallTile* tile = value.ptr<LegacyWallTile>();
        if (!tile || !tile->doorToggled()) continue;
        toggled = true;
        tile->setDoorToggled(false);
    }
    return toggled;
}

Ref<DriveStar> LegacyWall::driveStarInstanceForThisModel() { return board_detail::driveStarNamed(*this, "LegacyWallDriveStar"); }

int32_t LegacyWall::wallIntersectionAtPoint(const Point& screenPoint) {
    return BoardServices::instance().wallIntersectionAtPoint(*this, screenPoint);
}

#include "vannic/framework/Board/LegacyWallFeature.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(LegacyWallFeature)

void LegacyWallFeature::setSerializedWallx(const String& serialized) {
    serializedWallx_ = serialized;
    isReady_ = false;
}

void LegacyWallFeature::setSerializedWallz(const String& serialized) {
    serializedWallz_ = serialized;
    isReady_ = false;
}

void LegacyWallFeature::prepare() {
    if (isReady_) return;
    isReady_ = true;
    wallx_ = LegacyWall::deserializeWall(serializedWallx_, 1);
    wallz_ = LegacyWall::deserializeWall(serializedWallz_, 2);
}

const Ref<LegacyWall>& LegacyWallFeature::wallx() {
    prepare();
    return wallx_;
}

const Ref<LegacyWall>& LegacyWallFeature::wallz() {
    prepare();
    return wallz_;
}

const Ref<LegacyWall>& LegacyWallFeature::wallForType(int32_t wallType) { return wallType == 1 ? wallx() : wallz(); }

void LegacyWallFeature::refreshView() {
    wallx()->refreshView();
    wallz()->refreshView();
}

void LegacyWallFeature::clearAssociatedView() {
    wallx()->clearAssociatedView();
    wallz()->clearAssociatedView();
}

bool LegacyWallFeature::isValidWallPoint(const Vertex& point) const {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return false;
    const int32_t columns = board->width() / 120;
    const int32_t rows = board->height() / 120;
    return (point.x == 0 && point.z >= 0 && point.z < rows) || (point.z == 0 && point.x >= 0 && point.x < columns);
}

bool LegacyWallFeature::isWallDecorationAtPoint(const Vertex& point, int32_t wallType) {
    if (point.z >= wallz()->width() || point.x >= wallx()->width()) return false;
    float other;
    int32_t decorationId;
    if (wallType == 2) {
        other = point.x;
        decorationId = wallz()->decorationItemIdAtX(static_cast<int32_t>(point.z));
    } else if (wallType == 1) {
        other = point.z;
        decorationId = wallx()->decorationItemIdAtX(static_cast<int32_t>(point.x));
    } else {
        return false;
    }
    return other == 0 && ItemBase::loadById(decorationId);
}

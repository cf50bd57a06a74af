#pragma once
// One player action on the board: what to do (an action code, 0 for none), where (a board
// point in grid units), with which item, an optional text, how long it waits in the
// action queue (0 or less: the queue's default) and, once queued, the cell it shows as
// waiting. A plain record.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/ClassInfo.h"

class CellBase;

class ActionWrapper : public Object {
    DECLARE_CLASS(ActionWrapper, Object)
public:
    ActionWrapper() = default;
    ActionWrapper(int32_t action, const Vertex& point, int32_t itemId, const String& info = String(), float time = 0)
        : action_(action), targetPoint_(point), itemId_(itemId), info_(info), time_(time) {}
    static Ref<ActionWrapper> wrapperWithAction(int32_t action, const Vertex& point, int32_t itemId,
                                                const String& info = String(), float time = 0) {
        return make<ActionWrapper>(action, point, itemId, info, time);
    }

    int32_t action() const { return action_; }
    void setAction(int32_t action) { action_ = action; }
    const Vertex& targetPoint() const { return targetPoint_; }
    void setTargetPoint(const Vertex& point) { targetPoint_ = point; }
    int32_t itemId() const { return itemId_; }
    void setItemId(int32_t itemId) { itemId_ = itemId; }
    // An action that places a craft carries "craft;<server x>;<server z>;<item id>".
    const String& info() const { return info_; }
    void setInfo(const String& info) { info_ = info; }
    float time() const { return time_; }
    void setTime(float time) { time_ = time; }
    const Ref<CellBase>& cell() const { return cell_; }
    void setCell(const Ref<CellBase>& cell);
    // 0 or 1 for items placed on walls.
    int32_t itemRotation() const { return itemRotation_; }
    void setItemRotation(int32_t rotation) { itemRotation_ = rotation; }

private:
    int32_t action_ = 0;
    Vertex targetPoint_;
    int32_t itemId_ = 0;
    String info_;
    float time_ = 0;
    Ref<CellBase> cell_;
    int32_t itemRotation_ = 0;
};

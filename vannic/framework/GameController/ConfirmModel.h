#pragma once
// A suggested action waiting for a confirming tap: the mode it would run in (the game
// screen's mode numbers, 0 for none) and the cell it concerns. Its drive star shows a
// confirm mark over the cell; a second tap on the cell (or on the mark, when marks are
// clickable) confirms it. Callers set the cell first and the mode second. A scene model and
// a singleton; main thread only.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Scene/DriveModel.h"

class CellBase;

class ConfirmModel : public DriveModel {
    DECLARE_CLASS(ConfirmModel, DriveModel)
    DECLARE_SINGLETON(ConfirmModel)
public:
    ConfirmModel() = default;

    int32_t suggestedMode() const { return suggestedMode_; }
    // During the tutorial the tutorial hears every call, also one that changes nothing; a
    // mode of 0 lets go of the cell.
    void setSuggestedMode(int32_t mode);
    const Ref<CellBase>& attachedCell() const { return attachedCell_; }
    // Both the old and the new cell are redrawn.
    void setAttachedCell(const Ref<CellBase>& cell);
    // Back to no suggestion, without telling the tutorial; the mark is always redrawn.
    void removeSuggestion();
    void reset() { removeSuggestion(); }
    // YES only with C_USE_CONFIRM_CLICKABLE on and the mark under the screen point.
    bool hitConfirmBillboard(const Point& screenPoint);

    // How many times the mark was redrawn, for the screens that watch it.
    int64_t refreshCount() const { return refreshCount_; }

private:
    void refreshMark();

    int32_t suggestedMode_ = 0;
    Ref<CellBase> attachedCell_;
    int64_t refreshCount_ = 0;
};

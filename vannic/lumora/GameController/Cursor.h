#pragma once
// The game's placement cursor: it snaps to the carried item's own divisions (half grid
// units for items half a grid unit wide) and holds a cell standing between those points
// invalid. Its drive star is the outline with the server's useCursor3d, else the flat one
// in the flat camera, else the grid with quick move, else the plain marker. Start-up makes
// the shared cursor (CursorBase::instance) of this class.

#include "vannic/framework/GameController/CursorBase.h"

class Cursor : public CursorBase {
    DECLARE_CLASS(Cursor, CursorBase)
public:
    Cursor() = default;
    int32_t xDenominator() const override;
    int32_t zDenominator() const override;
    bool cursorValidAtCurrentPoint() override;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};

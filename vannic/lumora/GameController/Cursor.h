#pragma once
// The game's placement cursor: it snaps to the carried item's own divisions (half grid
// units for items half a grid unit wide) and holds a cell standing between those points
// invalid. Start-up makes the shared cursor (CursorBase::instance) of this class.

#include "vannic/framework/GameController/CursorBase.h"

class Cursor : public CursorBase {
    DECLARE_CLASS(Cursor, CursorBase)
public:
    Cursor() = default;
    int32_t xDenominator() const override;
    int32_t zDenominator() const override;
    bool cursorValidAtCurrentPoint() override;
};

#pragma once
// The placement cursor of the flat camera (C_CAMERA_VIEW 1): one flat billboard over the
// carried item's whole footprint, half transparent green, yellow or red. Main thread only.

#include "vannic/framework/BoardObjects/CursorDriveStar.h"

class Cursor2DDriveStar : public CursorDriveStar {
    DECLARE_CLASS(Cursor2DDriveStar, CursorDriveStar)
public:
    Cursor2DDriveStar() = default;

    BillboardPrimitive* billboard() override;
    // The footprint in grid units; nothing for no item.
    void setupBillboardWithItem(const ItemBase* item) override;
    void updateColor() override;

protected:
    void showMarker(bool shown) override;
};

#pragma once
// The platform's rectangle operations, with its conventions: a null rectangle (no
// rectangle at all, answered by an intersection of disjoint rectangles), an infinite
// rectangle, and rectangles of negative size standardized before use.

#include "base/platform/device/Geometry.h"

Rect rectNull();
Rect rectInfinite();
bool rectIsNull(const Rect& r);
bool rectIsInfinite(const Rect& r);
// Null, or of zero width or height.
bool rectIsEmpty(const Rect& r);
// The same rectangle with a non-negative size.
Rect rectStandardize(const Rect& r);
double rectMinX(const Rect& r);
double rectMinY(const Rect& r);
double rectMaxX(const Rect& r);
double rectMaxY(const Rect& r);
// The common part; null when the rectangles do not meet, of zero width or height when
// they only touch.
Rect rectIntersection(const Rect& a, const Rect& b);
// Whether the common part has a positive area.
bool rectIntersectsRect(const Rect& a, const Rect& b);
// Whether b lies within a (edges may coincide); never for a null rectangle.
bool rectContainsRect(const Rect& a, const Rect& b);
// min <= p < max on both axes.
bool rectContainsPoint(const Rect& r, const Point& p);
bool rectEqualToRect(const Rect& a, const Rect& b);

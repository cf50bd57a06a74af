#pragma once
// Turns the margins, sizes and alignments of a view's subviews into the pixel rectangles of
// their layers, and sizes a fit-the-content view to its subviews.

#include "vannic/framework/Widgets/views/View.h"

namespace Views {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};
struct Placement {
    Point position;
    Size size;
    bool operator==(const Placement&) const = default;
};

// Layout units to pixels; 1 until the UI scene layer reads the configuration. Read for
// every view placed, so it is a plain value.
inline float currentScalingFactor = 1.0f;
inline float scalingFactor() { return currentScalingFactor; }
inline void setScalingFactor(float factor) { currentScalingFactor = factor; }

class LayoutManager : public Core::Object {
public:
    static LayoutManager* defaultInstance();

    virtual void layout(View* view);
    // The subview's scaled margin and size, placed in the area.
    virtual Placement measure(View* subview, const Rect& area);
    // Positions are relative to the parent: the area's own x and y are not used.
    virtual Placement place(View* subview, const Rect& area, const Margin& margin, const Size& size);

protected:
    // Sets a measured subview's layer and clears its mark.
    static void apply(View* subview, const Placement& placement);
    // A fit-the-content view takes the content size, placed in its own parent.
    static void fitToContent(View* view, int contentWidth, int contentHeight);
};

class StackLayoutManager : public LayoutManager {
public:
    enum class Direction { Horizontal, Vertical };
    explicit StackLayoutManager(Direction direction = Direction::Vertical) : direction(direction) {}

    void layout(View* view) override;
    Placement measure(View* subview, const Rect& area) override;

    Direction direction;
    int cellExtent = 0;  // layout units, for a child measured at exactly -2 along the stack
    int startX = 0, startY = 0;  // layout units
    int spacing = 0;  // pixels
};

}  // namespace Views

#pragma once
// Touches entering the widget tree at its root: a begin hit-tests the tree and the view it
// finds receives that touch's moves and end, in its own coordinates.

#include "vannic/framework/Widgets/views/View.h"

namespace Events {

class Event {
public:
    virtual ~Event() = default;
    // The view that received the event, or null.
    virtual Views::View* dispatch(Views::View* root) = 0;
    virtual Views::View* hitTest(Views::View* view, const Views::Point& point) = 0;
};

class TouchEvent : public Event {
public:
    using Phase = void (Views::View::*)(Views::Point, int);
    TouchEvent(Phase member, Views::Point point, int extra = 0) : member(member), point(point), extra(extra) {}

    Views::View* dispatch(Views::View* root) override;
    // The view that should take a touch at the point, searching the view's subtree; the view
    // itself when no subview qualifies.
    Views::View* hitTest(Views::View* view, const Views::Point& point) override;
    // The view the current touch began on, or null.
    static Views::View* touchedView();

    Phase member;
    Views::Point point;
    int extra;
};

}  // namespace Events

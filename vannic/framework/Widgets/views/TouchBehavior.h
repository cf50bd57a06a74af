#pragma once
// What a view does with touches beside its own phase operations: behaviours are fed every
// touch the view receives, in the order they were added.

#include "vannic/framework/Widgets/views/View.h"

namespace Views {

class Behavior : public Core::Object {
public:
    View* view = nullptr;  // the owner; not retained
};

class TouchBehavior : public Behavior {
public:
    static TouchBehavior* defaultInstance();
    // Calls the phase operation the event names; hit tests are ignored.
    virtual void dispatch(const Events::TouchEvent& event);
    virtual void touchBegan(Point, int) {}
    virtual void touchMoved(Point, int) {}
    virtual void touchEnded(Point, int) {}
    virtual void touchCancelled(Point, int) {}
};

}  // namespace Views

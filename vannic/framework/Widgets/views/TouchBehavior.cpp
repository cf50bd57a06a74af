#include "vannic/framework/Widgets/views/TouchBehavior.h"

#include "vannic/framework/Widgets/events/TouchEvent.h"

namespace Views {

TouchBehavior* TouchBehavior::defaultInstance() {
    static TouchBehavior* const instance = Core::makeDefaultInstance<TouchBehavior>();
    return instance;
}

void TouchBehavior::dispatch(const Events::TouchEvent& event) {
    if (event.member == &View::touchBegan) touchBegan(event.point, event.extra);
    else if (event.member == &View::touchMoved) touchMoved(event.point, event.extra);
    else if (event.member == &View::touchEnded) touchEnded(event.point, event.extra);
    else if (event.member == &View::touchCancelled) touchCancelled(event.point, event.extra);
}

}  // namespace Views

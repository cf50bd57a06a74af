#pragma once
// The game's widget screens: one UI scene layer, "q7ui" at priority 20, drawn over the board
// in the shared scene and offered every touch before the board.

#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"


namespace LumoraUILayer {

inline constexpr int64_t kPriority = 20;

// Made at the first call, the same layer afterwards; the root controller's main UI layer.
Q7UISceneLayer* layer();
// The layer, put in the current scene each time. Its root view becomes the view manager's
// root once the first frame has made it.
Q7UISceneLayer* install();
// Makes the layer's root view now if needed and gives it to the view manager; null before
// install.
GLView* shareRootView();
// Null before install.
Q7UISceneLayer* current();
// Whether the widget tree took the touch; the board gets it otherwise.
bool offerTouch(const ViewTouch& touch);

}  // namespace LumoraUILayer

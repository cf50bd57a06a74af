#pragma once
// Tutorial pointers: an arrow that flashes in place or nudges in the direction its tag
// names (10 left, 15 down-left, 20 down, 25 down-right, 30 right, 35 up-right, 40 up,
// 45 up-left; below 10 it fades), and a view that bounces without end. Main thread only.

class UIView;

namespace TutorialArrows {
void flashArrow(UIView* arrow, float repeatCount, bool hiddenAtEnd = false);
// Hides the arrow; the end of a flash that hides.
void arrowAnimationDidStop(UIView* arrow);
// Direction 1 left then right, 2 right then left, 3 up then down, 4 down then up, by bounce
// times the view's width, 0.75 s each way.
void bounceAnimation(UIView* view, float bounce, int direction);
}  // namespace TutorialArrows

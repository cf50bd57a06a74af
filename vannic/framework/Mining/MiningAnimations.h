#pragma once
// The mining screens' own layer animations: endless spins of the star bursts and the
// goal's glow, and the repair offer's drop from above.

class UIView;

namespace MiningAnimations {
// "transform.rotation" from 0 to a full turn (backwards when reversed) over the seconds,
// forever, under the key "spin".
void spin(UIView* view, double seconds, bool reverse = false);
// Falls in from above its frame, overshoots by ten scaled points and settles (0.3 s, key
// "dropDown").
void dropDown(UIView* view);
// Back to full opacity, then faded out over the seconds and hidden.
void fadeOutFromFull(UIView* view, double seconds);
}  // namespace MiningAnimations

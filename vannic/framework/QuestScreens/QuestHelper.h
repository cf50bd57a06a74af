#pragma once
// The chain progress bar of the quest screens and dialogs: one bubble per part along the
// bar, filled for the parts done, a glow under the current one, and the bar's fill moved
// to end at the last bubble reached.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class UIView;

class QuestHelper : public Object {
    DECLARE_CLASS(QuestHelper, Object)
public:
    // Fewer than two parts give no bubbles (the bar has no spacing to divide).
    static void setBarProgress(int32_t parts, int32_t completedParts, UIView* progressImageView, UIView* bubblesView,
                               bool showAnimation = false);
};

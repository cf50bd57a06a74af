#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it.

#include <cstdint>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class GameViewController : public VannicViewController {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    bool isFullScreen() const override { return true; }

    // Camera mode: the board's cells and expansions draw again and ask the flags anew.
    void enterScreenShotMode();
    void exitScreenShotMode();
    // While the camera page is the current page.
    static bool isInScreenShotMode();

    // One line in the info box: 0 at the right edge, 1 centred; faded out after the
    // whole seconds when above 0 (a newer message cancels the pending fade).
    void showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn);
    void fadeInfoMessage();
    UILabel* infoMessageLabel() const { return infoMessageLabel_.get(); }

private:
    Ref<UILabel> infoMessageLabel_;
};

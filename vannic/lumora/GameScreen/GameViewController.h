#pragma once
// The game screen: the full-screen page over the board. The board and its views draw in the
// GL frame beneath it.

#include "vannic/framework/Shell/Screens/ViewControllerBase.h"

class GameViewController : public VannicViewController {
    DECLARE_CLASS(GameViewController, VannicViewController)
public:
    bool isFullScreen() const override { return true; }
};

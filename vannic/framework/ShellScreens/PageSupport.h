#pragma once
// What the shell's pages share: switching through the root controller, its tap sound,
// board pictures and camera mode.

#include <cstdint>

#include "base/platform/foundation/String.h"

class UIButton;
class UIImageView;

namespace PageSupport {
// Nothing before the root controller exists.
void switchTo(const String& page, uint32_t animation);
void playTapSound();
// The current board's picture of that name.
String boardImageName(const char* name);
// That picture as the button's normal background or the view's image; no view, nothing.
void setBoardBackground(UIButton* button, const char* name);
void setBoardImage(UIImageView* view, const char* name);
// The camera page, then the game screen's screenshot mode.
void enterCameraMode();
}  // namespace PageSupport

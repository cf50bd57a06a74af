#pragma once
// The fields a fixture standing in for the game screen answers by name, as the real screen does:
// every dialog reads whether the guide's picture is turned off while it opens.
//
//   class MyGameScreen : public Object {
//       DECLARE_MODEL(MyGameScreen, Object, GAME_SCREEN_FIELDS)
//   };

#include "base/platform/foundation/ClassInfo.h"

#define GAME_SCREEN_FIELDS(F) F(bool, disableGameGuideForImage, setDisableGameGuideForImage)

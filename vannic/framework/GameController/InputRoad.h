#pragma once
// What the road from a touch to a player action asks of the game screen
// ("GameViewController", through the screen registry) and of the tutorial (the service
// registered as "TutorialHelper"), both by name. A screen that is missing or does not
// answer reads as NO, 0 or nil, except for its permissions (canMoveCamera), and a missing
// tutorial reads as no tutorial running: every gate is open, so taps pass.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class InputRoad {
public:
    InputRoad() = delete;

    // Game modes the road tests, and plowed land, the item of a plain plot.
    static constexpr int32_t kStorageMode = 10;
    static constexpr int32_t kMoveMode = 11;
    // The edit menu's turn: a tap turns the placed cell under it.
    static constexpr int32_t kRotateMode = 15;
    static constexpr int32_t kPlowedLandItemId = 2;
    // The board feature of the walls.
    static constexpr int32_t kWallFeature = 0;
    // Quick move: the carried cell is lifted and a drop at a bad point is refused.
    static bool quickMove();

    // ---- the game screen ----
    static Ref<Object> gameScreen();
    static Value askGameScreen(std::string_view selector, std::initializer_list<Value> args = {});
    static bool gameScreenFlag(std::string_view selector) { return askGameScreen(selector).boolValue(); }
    // YES unless the screen answers NO.
    static bool gameScreenAllows(std::string_view selector);
    static int32_t gameMode() { return askGameScreen("mode").intValue(); }
    static int32_t currentItemId() { return askGameScreen("currentItemId").intValue(); }
    static bool movingItem() { return gameScreenFlag("movingItem"); }
    static bool placingWallItems() { return gameScreenFlag("placingWallItems"); }
    static bool placingGroundTile() { return gameScreenFlag("placingGroundTile"); }
    static bool disableUserInteraction() { return gameScreenFlag("disableUserInteraction"); }
    static void showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn);

    // ---- the tutorial ----
    static Ref<Object> tutorial();
    static bool isUserInTutorial();
    // A gate: YES unless a running tutorial service answers NO.
    static bool tutorialAllows(std::string_view selector, std::initializer_list<Value> args = {});
    static void tellTutorial(std::string_view selector, std::initializer_list<Value> args = {});

    // Board and screen points as the services receive them: arrays [x, y, z] and [x, y].
    static Value boxed(const Vertex& point);
    static Value boxed(const Point& point);
    // The zero point unless the value is such an array.
    static Point unboxedPoint(const Value& boxed);
    // The zero point unless the value is such an array or a vertex object.
    static Vertex unboxedVertex(const Value& boxed);

    // ---- the overlays over a cell (nil until the screens exist) ----
    static Ref<Object> itemModifyView();
    static Ref<Object> itemMoveView();
};

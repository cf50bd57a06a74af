#pragma once
// Small readers shared by the board's drive stars: entries of the game's drive-star data,
// pictures picked from the lists the server sends, the tints and the clocks they use.

#include <cstdint>

#include "vannic/framework/Scene/SceneGeometry.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/String.h"

namespace board_objects {

inline constexpr ColorF kQueuedTint{0.6f, 1.0f, 0.6f, 0.8f};
inline constexpr ColorF kNormalTint{1, 1, 1, 1};
// Texture name that hides a billboard.
inline constexpr const char* kEmpty = "empty";

inline constexpr int32_t kMoveAndPlaceDisplayState = 3;

// The array under the key; nil when absent or of another kind.
const Array* listForKey(const Dictionary* view, const char* key);
// The drive-star data's entry; nil when absent.
Ref<Dictionary> driveStarEntry(const String& key);
// The picture at the index of a list the server sent: "empty" for no list or an empty one,
// the last entry for an index past the end (negative ones included, taken as unsigned).
String textureAt(const Array* list, int64_t index);
// The halo picture of a stage picture.
String haloFileFor(const String& texture);
// The board version of the current board; 0 without one.
int32_t currentBoardVersion();
bool isCurrentBoardHome();

// Drops a drive star's primitive: hidden, its owner released, let go.
template <class P>
void releasePrimitive(Ref<P>& primitive) {
    if (!primitive) return;
    primitive->setHidden(true);
    primitive->ownerRelease();
    primitive = nullptr;
}

}  // namespace board_objects

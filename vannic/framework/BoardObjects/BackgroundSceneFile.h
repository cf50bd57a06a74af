#pragma once
// The background scene files (".q7s") that carry the scenery around the board: distant
// billboards, 3D props, rows of repeated fences or trees and a textured ground plane. The
// reader turns the bytes into records; the background drive star makes the primitives.
// Every read stays inside the data: a file that ends early keeps the objects read whole
// before the end, and counts are bounded by the bytes left and a cap.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class DataReader;

struct BackgroundObjectHeader {
    // 1 billboard, 2 3D billboard, 3 model primitive; set by the reader, not read.
    int32_t primitiveKind = 0;
    String name;
    int32_t spareInt1 = 0, spareInt2 = 0;
    int32_t repeats = 0, clipToBoardWidth = 0, clipToBoardHeight = 0, repeatCount = 0;
    float repeatStepX = 0, repeatStepZ = 0;
    int32_t alignToFarX = 0, alignToFarZ = 0, upperLayer = 0;
    float x = 0, y = 0, z = 0, farOffsetX = 0, spareFloat = 0, farOffsetZ = 0;
};

// One object that makes primitives (custom billboards and models).
struct BackgroundObject {
    BackgroundObjectHeader header;
    // File names, directories removed.
    String texture;
    String model;
    Vertex offset;
    float width = 0, height = 0;
    float scale = 0;
    int32_t modelKind = 0;
    // Channels 0 to 255 as read.
    int32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct BackgroundScene {
    std::vector<BackgroundObject> objects;
    // Empty or "empty": no ground plane.
    String groundTexture;
    float groundRepeatU = 0, groundRepeatV = 0;
    // False when the data ended before the ground fields.
    bool complete = false;

    bool hasGround() const { return !groundTexture.isEmpty() && groundTexture != "empty"; }
};

namespace background_scene {

// Most objects one count may announce, and most copies in one row.
inline constexpr int32_t kMaxObjects = 100000;
inline constexpr int32_t kMaxRepeatCount = 4096;

BackgroundScene read(const Ref<Data>& data);
// The text after the last "/"; the whole text without one.
String pathRemoved(const String& path);
// Where the object's copies stand: one place, or a row cut at the box's width or height
// when asked. `box` is the board's expansion box in grid units; the far alignment measures
// from its far edges.
std::vector<Vertex> placements(const BackgroundObjectHeader& header, const Rect& box);

}  // namespace background_scene

#pragma once
// Shared by the scene tests: the repository's test pictures, a fresh scene made current on a
// 128 x 128 screen, effects loaded into the keys the effect manager handed out, and counts
// of what a frame queued and a layer holds.

#include <array>
#include <string>
#include <vector>
#include <algorithm>
#include <cstdlib>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"

inline const std::string kSceneData = LUMORA_SOURCE_DIR "/tests/vannic/framework/Scene/data/";

// Loads a built effect and its pass into the key the effect manager handed out for it.
inline void loadEffectInto(uint32_t key, const std::string& name, const std::string& pass) {
    const std::string dir = LUMORA_RESOURCES_DIR "/effects/";
    EffectPB message;
    ASSERT_TRUE(crReadMessageFromFile(dir + name, message)) << name;
    CRPassFileMap passes;
    std::string passName = pass;
    passes[crHashStringLowercase(passName)] = dir + pass;
    CoreRenderApi::loadEffect(key, &message, &passes);
}

// The camera the Mesa frame tests draw through (type 1, fixed zoom, no edges or orientation),
// with the textured effect without vertex colours loaded.
inline void aimAtTexturedFrame(VannicCameraBase& camera) {
    camera.setCameraType(1);
    camera.setEdgeRestrictionDisabled(true);
    camera.setUseOrientation(false);
    camera.setNearPlane(1);
    camera.setFarPlane(1000);
    camera.setZoom(70);
    camera.setAnimateToZoom(70);
    loadEffectInto(static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("defaultNoVertexColor.efxbin")),
                   "defaultNoVertexColor.efxbin", "defaultNoVertexColor.pasbin");
}

// How often the draw object is in this frame's render list.
inline int timesQueued(uint32_t drawObjectKey) {
    const CRDrawable* drawable = CRDrawObjectManager::instance().lookup(drawObjectKey);
    int n = 0;
    for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues())
        for (const CRDrawable* d : queue.drawables) n += d == drawable;
    return n;
}

inline std::array<float, 3> xyz(const Vertex& v) { return {v.x, v.y, v.z}; }

inline int timesRegistered(SceneLayer* layer, const Primitive* primitive) {
    int n = 0;
    for (const Primitive* p : layer->billboardsToDraw()) n += p == primitive;
    return n;
}

// The bounds (x0, y0, x1, y1, inclusive) of the pixels that are not black in columns
// [xFrom, xTo) of a 128 x 128 RGBA read-back; x1 < x0 when there are none.
inline std::array<int, 4> litBox(const std::vector<uint8_t>& frame, int xFrom = 0, int xTo = 128) {
    std::array<int, 4> box{128, 128, -1, -1};
    for (int y = 0; y < 128; ++y)
        for (int x = xFrom; x < xTo; ++x) {
            const uint8_t* p = &frame[(y * 128 + x) * 4];
            if (p[0] + p[1] + p[2] == 0) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    return box;
}

// Whether the lit square of the frame shows the four texels of data/texture_2x2.q7i untinted
// and blended by their alpha over black (from data/texture_2x2.py), one at the centre of
// each quarter, in any turn or mirror image.
inline bool showsTheFourTestTexels(const std::vector<uint8_t>& frame) {
    const auto [x0, y0, x1, y1] = litBox(frame);
    if (x1 - x0 < 16 || y1 - y0 < 16) return false;
    std::vector<std::array<int, 3>> texels = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}};
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row) {
            const int x = x0 + (x1 - x0 + 1) * (2 * column + 1) / 4;
            const int y = y0 + (y1 - y0 + 1) * (2 * row + 1) / 4;
            const uint8_t* p = &frame[(y * 128 + x) * 4];
            // Linear filtering mixes in up to 6% of the neighbours off a texel's centre.
            const auto match = std::find_if(texels.begin(), texels.end(), [&](const std::array<int, 3>& t) {
                return std::abs(p[0] - t[0]) <= 16 && std::abs(p[1] - t[1]) <= 16 && std::abs(p[2] - t[2]) <= 16;
            });
            if (match == texels.end()) return false;
            texels.erase(match);
        }
    return true;
}

// The screen as 128 x 128 points, a fresh scene made current.
class SceneInstalled {
public:
    SceneInstalled() {
        ScreenProfile::setCurrent({Size{128, 128}, 1.0, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        DriveEngine::instance().setInstanceScene(scene.get());
    }
    ~SceneInstalled() {
        DriveEngine::instance().setInstanceScene(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
    }
    SceneInstalled(const SceneInstalled&) = delete;
    SceneInstalled& operator=(const SceneInstalled&) = delete;

    Ref<DriveScene> scene = make<DriveScene>();
};


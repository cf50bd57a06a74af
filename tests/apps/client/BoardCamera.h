#pragma once
// Where the game's board camera shows a point of the board once its easing has settled,
// worked out with glm from the camera's own rules, so frames and taps can be checked
// against something other than the scene's drawing code:
// - the game's controller starts the camera at zoom 450, and on the player's board it
//   eases the focus to the world's home point (the app constants "defaultCameraX/Y/Z",
//   grid units), kept as it is while it lies inside the allowed area; the sample world moves
//   the camera no further (it names no "translateSpeedMultiplier"), but choosing an expansion
//   zooms out to the farthest zoom;
// - the isometric camera sits at that zoom's distance from its focus along
//   (0.495, 0.505, 0.495), looks at it with y up, through a 1-degree field of view with the
//   screen's aspect; a landscape screen held in landscape shows the picture unturned;
// - a cell's picture is a camera-facing quad centred at its grid corner (server units / 120)
//   plus the farm billboards' base offset (0.65, 0.5, 0.65) and the item view's own offset;
//   a billboard's quad is its width and height times the diagonal of a grid cell (√2) across.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

struct BoardCamera {
    static constexpr float kZoom = 450;
    static constexpr float kSlope = 0.495f;
    static constexpr float kBillboardSpan = 1.41421356f;

    // The farthest zoom on a board whose larger side (with the blocks around it, grid units)
    // is `side`: where choosing an expansion takes the camera.
    static float farthestZoom(float side) { return side * 1.41f * 45; }

    // The camera settled on `focus` (grid units) at the zoom on a screen of width x height pixels.
    BoardCamera(glm::vec3 focus, int width, int height, float zoom = kZoom) : width_(width), height_(height) {
        const glm::vec3 eye = focus + glm::normalize(glm::vec3(kSlope, 1 - kSlope, kSlope)) * zoom;
        const float near = zoom - 39, far = zoom + 71;
        const float t = std::tan(glm::radians(1.0f) / 2) * near, aspect = static_cast<float>(width) / static_cast<float>(height);
        projectionView_ = glm::frustum(-t * aspect, t * aspect, -t, t, near, far) * glm::lookAt(eye, focus, glm::vec3(0, 1, 0));
    }

    // Whether the focus is one the camera keeps as it is on a board of `size` x `size` grid
    // units: inside the narrowest area its bounds allow at this zoom.
    static bool keepsFocus(glm::vec3 focus, float size) {
        const float zoomShare = kZoom / (size * 1.41f * 45);
        const float low = zoomShare * size * 0.5f, high = size - zoomShare * size * 0.5f;
        return focus.x >= low && focus.x <= high && focus.z >= low && focus.z <= high;
    }

    // The pixel (column, row from the top) showing a point of the world.
    glm::vec2 pixel(glm::vec3 world) const {
        const glm::vec4 clip = projectionView_ * glm::vec4(world, 1);
        const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        return {(ndc.x + 1) / 2 * static_cast<float>(width_), static_cast<float>(height_) - (ndc.y + 1) / 2 * static_cast<float>(height_)};
    }

    // The screen's rightward direction in the world: level, across the view.
    static glm::vec3 right() { return glm::normalize(glm::vec3(kSlope, 0, -kSlope)); }

    // The middle of a cell's picture: its corner in server units plus the billboard offsets.
    glm::vec2 cellPicture(int x, int z) const {
        return pixel(glm::vec3(static_cast<float>(x) / 120 + 0.65f, 0.5f, static_cast<float>(z) / 120 + 0.65f));
    }

private:
    int width_, height_;
    glm::mat4 projectionView_;
};

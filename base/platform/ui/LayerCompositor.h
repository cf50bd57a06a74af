#pragma once
// The layer tree as separate pictures for the GPU to lay over the frame. Each layer that
// draws something keeps its own picture in the frame's pixels, drawn again only when what it
// draws changed (its view asked to be drawn, a new colour, image, border or size), never
// because it moved, faded or scaled: the GPU places each picture by the layer's presentation
// transform, opacity and clip. A layer whose sublayers must be mixed as one (a fade at rest,
// a mask, rounded clipping, a border over sublayers, a transition) keeps one picture of its
// whole tree; a tree fading as it animates is a group of pictures the GPU mixes as one. Pictures are freed with their layer and while it is hidden or off the frame.
// Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIGeometry.h"

class CALayer;
struct LayerBacking;

// One picture of a frame, back to front; or the start or end of a group of them, mixed as one
// and laid on with the start's opacity and clip (a tree fading as it animates).
struct ComposedPicture {
    enum class Kind { Picture, GroupStart, GroupEnd };
    Kind kind = Kind::Picture;
    uint64_t id = 0;  // its layer's picture, the same while the picture lives
    // Set when the picture was drawn again for this frame: premultiplied 32-bit words
    // 0xAARRGGBB in native order, rows top first, stride bytes apart, read during the frame.
    const uint8_t* rows = nullptr;
    int width = 0, height = 0, stride = 0;
    // Where its top-left, top-right, bottom-left and bottom-right corners go, in frame pixels.
    Point corners[4];
    double opacity = 1;
    bool exact = true;  // one picture pixel on one frame pixel
    bool clipped = false;
    int clip[4] = {};  // x, y, width, height in frame pixels, rows top first
};

struct CompositorFigures {
    size_t layersDrawn = 0;     // pictures drawn in the last frame
    size_t bytesUploaded = 0;   // bytes of the pictures handed to GL in the last frame
    size_t backingBytes = 0;    // of all pictures kept
    size_t pictures = 0;        // laid over the last frame
};

class LayerCompositor {
public:
    LayerCompositor() = default;
    ~LayerCompositor();
    LayerCompositor(const LayerCompositor&) = delete;
    LayerCompositor& operator=(const LayerCompositor&) = delete;

    // The pictures of the root layer's tree for a frame of width x height pixels showing
    // the root's bounds at the scale. Settling draws again the pictures whose placement no
    // longer falls on whole pixels as drawn (a frame to be read); otherwise that waits until
    // the layer has stood still for a frame.
    const std::vector<ComposedPicture>& compose(CALayer& root, int width, int height, double scale, bool settle);
    // Whether the last frame showed something that changes by itself (an animation running,
    // a picture that differs at every drawing): the next frame differs.
    bool moving() const { return moving_; }
    const CompositorFigures& figures() const { return figures_; }
    // A frame whose views did not change: the same pictures, none drawn or uploaded.
    void unchangedFrame() {
        figures_.layersDrawn = 0;
        figures_.bytesUploaded = 0;
    }
    // GL let go of every picture (the frame showed none of the tree): the next frame hands
    // each one again, undrawn.
    void picturesDropped() { handed_ = 0; }
    // The last frame's pictures laid over a transparent bitmap of its size as the GPU lays
    // them, for checks against the whole tree drawn at once; nil while one is not placed
    // pixel for pixel (moving, scaling).
    Ref<GraphicsContext> laidOver(int width, int height, double scale) const;
    // The largest difference of one channel of two bitmaps' premultiplied pixels (255 when
    // their sizes differ); x and y say where.
    static int largestDifference(const GraphicsContext& a, const GraphicsContext& b, int* x = nullptr, int* y = nullptr);
    // The same for the whole tree drawn at once against a frame laid over (laidOver), less
    // the 2 levels rounding allows; 0 when they match.
    static int largestExcess(const GraphicsContext& whole, const GraphicsContext& laid, int* x = nullptr, int* y = nullptr);

private:
    struct Walk;
    friend void destroyLayerBacking(LayerBacking* backing);
    std::vector<LayerBacking*> backings_;  // every picture kept, to free those a frame did not reach
    std::vector<ComposedPicture> pictures_;
    std::vector<Ref<GraphicsContext>> shown_;  // the pixels of each of pictures_
    CompositorFigures figures_;
    bool moving_ = false;
    uint64_t handed_ = 0;  // the pass whose pictures GL holds
};

// Frees a layer's kept picture (its layer owns it).
void destroyLayerBacking(LayerBacking* backing);

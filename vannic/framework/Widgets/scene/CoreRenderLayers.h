#pragma once
// The drawing layers that draw through the render core: a plain view's layer (only a
// stencil mask for a clipping subtree), a picture (stretched or nine-sliced) and a text
// rendered into a texture of its own. Geometry and settings are rebuilt when the layer is
// dirty; a frame then writes the uniforms of the traversal's current matrix and draw state,
// sends the settings only when they changed and queues the draw object.

#include <array>
#include <cstdint>
#include <vector>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "vannic/framework/Widgets/drawing/ContentLayers.h"

namespace Q7UI {

// What a view hands down to the layers drawn under it.
struct DrawState {
    float alpha = 1;
    float level = 0;
    bool clip = false;
};

// The traversal's stacks; each holds one initial entry between frames.
extern std::vector<Matrix4x4> modelMatrices;
extern std::vector<DrawState> drawStates;
inline std::vector<Matrix4x4>& modelMatrixStack() { return modelMatrices; }
inline std::vector<DrawState>& drawStateStack() { return drawStates; }

// A view's level over its parent's: two darkenings give a lighter darkening, anything else
// mixes toward white.
float combineLevels(float parent, float own);

// One draw object, its vertices and its settings.
class CoreRenderDrawing {
public:
    CoreRenderDrawing();
    ~CoreRenderDrawing();
    CoreRenderDrawing(const CoreRenderDrawing&) = delete;
    CoreRenderDrawing& operator=(const CoreRenderDrawing&) = delete;

    // A triangle strip; every vertex white at z 0.
    void setVertices(const std::vector<std::array<float, 4>>& xyuv);
    // The model matrix; for content also level, colour and the stencil test of a clip.
    void writeUniforms(bool content, const Drawing::Color& tint);
    // Sends the settings when they changed.
    void sendSettings();
    // The same, then queues the draw object.
    void sendAndQueue();

    uint32_t drawObject() const { return drawObject_; }
    // As last sent.
    const CRVertexBuffer& vertices() const { return vertices_; }
    const CRDrawPropertyProxy& settings() const { return settings_; }
    CRDrawPropertyProxy& settings() { return settings_; }

private:
    uint32_t drawObject_;
    CRVertexBuffer vertices_;
    CRDrawPropertyProxy settings_;
};

}  // namespace Q7UI

class CoreRenderLayer : public Drawing::Layer {
public:
    CoreRenderLayer();
    void prepare(Drawing::DrawingContext*) override;
    void draw(Drawing::DrawingContext*) override;
    const Q7UI::CoreRenderDrawing& drawing() const { return drawing_; }

private:
    Q7UI::CoreRenderDrawing drawing_;
};

class CoreRenderImageLayer : public Drawing::ImageLayer {
public:
    CoreRenderImageLayer();
    void prepare(Drawing::DrawingContext*) override;
    void draw(Drawing::DrawingContext*) override;
    const Q7UI::CoreRenderDrawing& drawing() const { return drawing_; }

private:
    bool hasImage() const;
    Q7UI::CoreRenderDrawing drawing_;
};

class CoreRenderTextLayer : public Drawing::TextLayer {
public:
    CoreRenderTextLayer();
    ~CoreRenderTextLayer() override;

    // The first rendering of a text runs on a background queue from a copy of what it
    // draws; its upload comes back to the main thread and is dropped when the layer went
    // or changed meanwhile. Later renderings run at once.
    void prepare(Drawing::DrawingContext*) override;
    void draw(Drawing::DrawingContext*) override;
    Drawing::IntSize textSize() override;

    const Q7UI::CoreRenderDrawing& drawing() const { return drawing_; }
    double textureWidth() const { return textureWidth_; }
    double textureHeight() const { return textureHeight_; }
    uint32_t texture() const { return texture_; }
    bool uploaded() const { return uploaded_; }

    struct Rendering;

private:
    void upload(const Rendering& rendering);

    Q7UI::CoreRenderDrawing drawing_;
    double textureWidth_ = 0;
    double textureHeight_ = 0;
    uint32_t texture_;
    bool uploaded_ = false;
    // Bumped at every prepare: a background rendering of an older one is stale.
    uint64_t generation_ = 0;
};

#pragma once
// A camera-facing bar built from a stack of textured layers. Layers that follow the
// progress are cropped to it inside the bar's margins; the others (background, shine,
// frame) are drawn whole, and any layer's texture may scroll. The bar grows in when it is
// shown (or moved) and shrinks out before it really hides; it may carry one line of bitmap
// text, laid out once per text and drawn through a draw object of its own. A self-updating
// bar reads its owner's progress at every frame. Frames reuse the bar's two vertex buffers. The radial kind sweeps a
// fan instead of cropping; the bottom-fill kind draws no progress layer. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

class FontMetrics;
class Model3D;


struct ProgressLayer {
    CRDrawPropertyProxy drawProperty;
    Vertex position;
    bool transformDirty = true;
    uint32_t drawObjKey = 0;
    uint64_t texKey = 0;
    bool followsProgress = false;
    float uTranslationSpeed = 0, vTranslationSpeed = 0;
    // The vertices its draw object holds, while they are too few to ever go into a GPU buffer
    // (then sending the same again changes nothing); empty otherwise.
    std::vector<CRInterleavedVertex> sentVertices;
    uint32_t sentDrawMode = 0;
};

class ProgressBarBillboardPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(ProgressBarBillboardPrimitive, BillboardPrimitive)
public:
    ProgressBarBillboardPrimitive();
    // The grow animation replays when the bar moves.
    ProgressBarBillboardPrimitive(DriveStar* owner, float width, float height);
    ~ProgressBarBillboardPrimitive() override;

    // ---- layers, bottom first ----
    void addLayerWithTexture(const String& file, bool followsProgress, float uSpeed, float vSpeed);
    void removeTopLayer();
    void removeAllLayers();
    const std::vector<std::unique_ptr<ProgressLayer>>& layers() const { return layers_; }

    float progress() const { return progress_; }
    virtual void setProgress(float progress) { progress_ = progress; }
    // Fractions of the width (left, right) and height (top, bottom).
    void setProgressLayerMargins(float left, float top, float right, float bottom);
    const std::array<float, 4>& margin() const { return margin_; }
    void setProgressLayerOffsets(float x, float y);
    virtual void clearProgressGLCache() {}

    // YES shrinks the bar out, then takes it off its layer; NO grows it back in.
    void setHidden(bool hidden) override;
    int32_t drawState() const { return drawState_; }
    double stateChangeCompletion() const { return stateChangeCompletion_; }
    void setStateChangeSpeed(float speed) { stateChangeSpeed_ = speed; }
    float widthModifyRatio() const { return widthModifyRatio_; }
    void setWidthModifyRatio(float ratio) { widthModifyRatio_ = ratio; }
    float heightModifyRatio() const { return heightModifyRatio_; }
    void setHeightModifyRatio(float ratio) { heightModifyRatio_ = ratio; }
    bool resetStateChangeCompletionOnMove() const { return resetStateChangeCompletionOnMove_; }
    void setResetStateChangeCompletionOnMove(bool reset) { resetStateChangeCompletionOnMove_ = reset; }
    bool selfUpdating() const { return selfUpdating_; }
    void setSelfUpdating(bool selfUpdating) { selfUpdating_ = selfUpdating; }
    void stopAnimation() { animating_ = false; }
    void resumeAnimation() { animating_ = true; }
    double scrollTime() const { return time_; }

    // ---- text, in the shared bitmap font; any change drops the laid-out model ----
    const String& text() const { return text_; }
    void setText(const String& text);
    // The metrics' size; 0 without metrics.
    float textFontSize() const;
    void setTextFontSize(float size);
    FontMetrics* fontMetrics() const { return fontMetrics_.get(); }
    void setFontMetrics(FontMetrics* metrics);
    // Along the camera's right and up vectors.
    float textOffsetX() const { return textOffsetX_; }
    float textOffsetY() const { return textOffsetY_; }
    void setTextOffset(float x, float y);
    // The text laid out facing the camera of the moment it was made; nil until drawn.
    Model3D* textModel() const { return textModel_.get(); }
    void clearTextGLCache();
    uint32_t fontDrawObjKey() const { return fontDrawObjKey_; }
    const CRDrawPropertyProxy& fontDrawProperty() const { return fontDrawProperty_; }

    void setAlphaMultiplier(float alpha) override;
    bool intersectsWithRay(const Line& line, Vertex* out) override { return false; }
    void draw() override;

    // The quad of one layer at completion c: the bar's quad pulled in by size / ratio x (1 - c)
    // along right and up. A ratio of 0 pulls in nothing.
    static Quad insetQuad(const Quad& quad, const Size& size, const Vertex& right, const Vertex& up,
                          float widthModifyRatio, float heightModifyRatio, double completion);
    // The four strip vertices of a layer drawn on the quad (corners c0 bottom left, c1 bottom
    // right, c2 top right, c3 top left).
    static std::array<CRInterleavedVertex, 4> staticStrip(const Quad& quad, float s, float t);
    static std::array<CRInterleavedVertex, 4> progressStrip(const Quad& quad, bool follows, float progress,
                                                            const std::array<float, 4>& margin, float s, float t);

protected:
    // Draws one layer on its quad; the radial kind replaces the progress layer's.
    virtual void drawProgressQuad(const Quad& quad, ProgressLayer& layer);
    void drawStaticQuad(const Quad& quad, ProgressLayer& layer);
    // Sends vertices of a layer as a strip (5), fan (6) or triangles (4).
    void submit(ProgressLayer& layer, const CRInterleavedVertex* vertices, int32_t count, uint32_t drawMode);
    void drawText();
    float scrollS(const ProgressLayer& layer) const { return layer.uTranslationSpeed * static_cast<float>(time_); }
    float scrollT(const ProgressLayer& layer) const { return layer.vTranslationSpeed * static_cast<float>(time_); }
    float progressOffsetX_ = 0, progressOffsetY_ = 0;
    std::array<float, 4> margin_{0, 0, 0, 0};

private:
    void hideForReal();

    std::vector<std::unique_ptr<ProgressLayer>> layers_;
    float progress_ = -1;
    int32_t drawState_ = 0;
    double stateChangeCompletion_ = 0;
    float stateChangeSpeed_ = 10;
    float widthModifyRatio_ = 0, heightModifyRatio_ = 0;
    bool resetStateChangeCompletionOnMove_ = false;
    bool selfUpdating_ = false;
    bool animating_ = true;
    double time_ = 0;
    double lastTime_ = 0;
    Vertex lastPosition_;
    String text_;
    // The size metrics are made with when the text is first drawn without any.
    float textFontSize_ = 5;
    float textOffsetX_ = 0, textOffsetY_ = 0;
    Ref<FontMetrics> fontMetrics_;
    Ref<Model3D> textModel_;
    CRDrawPropertyProxy fontDrawProperty_;
    Vertex fontPosition_;
    bool fontTransformDirty_ = true;
    uint32_t fontDrawObjKey_ = 0;
    std::unique_ptr<CRVertexBuffer> quadBuffer_, textBuffer_;
    float layerAlpha_ = 1;
};

class RadialProgressBarBillboardPrimitive : public ProgressBarBillboardPrimitive {
    DECLARE_CLASS(RadialProgressBarBillboardPrimitive, ProgressBarBillboardPrimitive)
public:
    using ProgressBarBillboardPrimitive::ProgressBarBillboardPrimitive;

    // The fan changes in steps of 1/40.
    void setProgress(float progress) override;
    void clearProgressGLCache() override { radialVertices_.clear(); }
    void setScale(const Vertex& scale);
    float beginAngle() const { return beginAngle_; }
    void setBeginAngle(float degrees) { beginAngle_ = degrees; }
    float endAngle() const { return endAngle_; }
    void setEndAngle(float degrees) { endAngle_ = degrees; }
    const std::vector<CRInterleavedVertex>& radialVertices() const { return radialVertices_; }

    // The fan (centre first) for the layer quad into `out`, whose room is kept; positions
    // only change with the quad.
    static void fan(const Quad& quad, float progress, const std::array<float, 4>& margin, float offsetX, float offsetY,
                    float beginAngle, float endAngle, float s, float t, std::vector<CRInterleavedVertex>& out);

protected:
    void drawProgressQuad(const Quad& quad, ProgressLayer& layer) override;

private:
    std::vector<CRInterleavedVertex> radialVertices_;
    // The scrolled texture coordinates of a kept fan are worked out here.
    std::vector<CRInterleavedVertex> scrolled_;
    float beginAngle_ = 0, endAngle_ = 360;
};

// Draws no progress layer: how a bottom-up fill would look is not decided.
class BottomFillProgressBarBillboardPrimitive : public ProgressBarBillboardPrimitive {
    DECLARE_CLASS(BottomFillProgressBarBillboardPrimitive, ProgressBarBillboardPrimitive)
public:
    using ProgressBarBillboardPrimitive::ProgressBarBillboardPrimitive;

protected:
    void drawProgressQuad(const Quad&, ProgressLayer&) override {}
};

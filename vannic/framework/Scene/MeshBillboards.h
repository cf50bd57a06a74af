#pragma once
// Billboards drawn from a render-core mesh instead of one camera-facing quad: text, cursors,
// region backgrounds, borders, icons and scenes read from model files. The mesh holds one
// or more frames of vertices; each frame the billboard places it with a model matrix built
// from its centre, an optional turn with the camera, three angles and its scale, blends
// between two consecutive frames and scrolls or scales the texture coordinates. Only
// properties that changed are sent. Main thread only.

#include <cstdint>

#include "vannic/framework/Scene/BillboardPrimitive.h"

class Model3D;

class Billboard3DPrimitive : public BillboardPrimitive {
    DECLARE_CLASS(Billboard3DPrimitive, BillboardPrimitive)
public:
    Billboard3DPrimitive();
    explicit Billboard3DPrimitive(DriveStar* owner);
    ~Billboard3DPrimitive() override;

    // ---- the mesh ----
    // Reads the model file and adds it as the next frame; nothing when it cannot be read.
    void addModelWithPath(const String& file, const String& packageName = String());
    // The model's vertices as the mesh's next frame; nothing for nil.
    void addModel(const Model3D* model);
    // A fresh mesh whose only frame is the model.
    void setModel(const Model3D* model);
    // The quad's two triangles appended to frame 0; the frame count stays.
    void addQuad(const Quad& quad);
    // This mesh takes the other's frames and frame count.
    void copyModelsFromBillboard(const Billboard3DPrimitive* other);
    uint32_t meshFrames() const { return meshFrames_; }
    int32_t meshKey() const;

    // ---- placement ----
    bool facingCamera() const { return facingCamera_; }
    void setFacingCamera(bool facing) { facingCamera_ = facing; }
    // Degrees about x, then y, then z.
    const Vertex& angle() const { return angle_; }
    void setAngle(const Vertex& degrees) { angle_ = degrees; }
    // The whole part picks the frame; the fraction blends into the next one.
    float frame() const { return frame_; }
    void setFrame(float frame) { frame_ = frame; }
    const Matrix4x4& transformMatrix() const { return transformMatrix_; }

    // ---- texture transform ----
    float textureScaleX() const { return textureScaleX_; }
    void setTextureScaleX(float scale) { textureScaleX_ = scale; }
    float textureScaleY() const { return textureScaleY_; }
    void setTextureScaleY(float scale) { textureScaleY_ = scale; }
    // Stores the value minus the whole part of the value held before: a caller that keeps
    // adding a step sees it fall back by 1 once past a whole number, which keeps it small
    // while the repeating texture looks the same.
    void setTextureTranslateX(float value);
    void setTextureTranslateY(float value);
    float textureTranslateX() const { return textureTranslateX_; }
    float textureTranslateY() const { return textureTranslateY_; }
    bool textureCoordsUnchanged() const;

    // Nothing while hidden, faded out or before the texture has loaded.
    void draw() override;

private:
    void setUpMesh();
    void replaceMesh();

    uint32_t meshFrames_ = 0;
    bool facingCamera_ = false;
    Vertex angle_;
    float frame_ = 0;
    float textureScaleX_ = 1, textureScaleY_ = 1;
    float textureTranslateX_ = 0, textureTranslateY_ = 0;
    Matrix4x4 transformMatrix_;
};

// A flat billboard lying on the ground (x and z), drawn only while its bounding sphere is in
// the scene camera's view; optionally centred on its size.
class Billboard2DPrimitive : public Billboard3DPrimitive {
    DECLARE_CLASS(Billboard2DPrimitive, Billboard3DPrimitive)
public:
    Billboard2DPrimitive();
    explicit Billboard2DPrimitive(DriveStar* owner);

    // Centred: the offset less half the (unscaled) width along x and half the height along z.
    Vertex offset() override;
    bool isCenterOffseted() const { return isCenterOffseted_; }
    void setIsCenterOffseted(bool centred) { isCenterOffseted_ = centred; }
    // A change of size drops the mesh's frames first.
    void setWidth(float width) override;
    void setHeight(float height) override;
    // The mesh becomes one empty frame.
    void clearQuadModel();
    // Called before each draw; subclasses build their quads here.
    virtual void setupQuadModel() {}
    float hseam() const { return hseam_; }
    void setHseam(float seam) { hseam_ = seam; }
    float vseam() const { return vseam_; }
    void setVseam(float seam) { vseam_ = seam; }

    void draw() override;

private:
    void setUpFlat();

    bool isCenterOffseted_ = false;
    float hseam_ = 0, vseam_ = 0;
};

// A mesh billboard drawing a line; it behaves as its base under its own class name.
class LineBillboard : public Billboard3DPrimitive {
    DECLARE_CLASS(LineBillboard, Billboard3DPrimitive)
public:
    using Billboard3DPrimitive::Billboard3DPrimitive;
};

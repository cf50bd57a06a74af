#pragma once
// The primitive that plays a motion composition: it asks the motion system for the shared
// composition of its file at each draw until it has one, then each frame steps its frame
// clock (at most 0.5 s at a time, never while paused), picks the two stored frames and the
// blend factor, culls its interpolated bounding sphere against the camera and draws the
// motion mesh through its draw object, with the particle layers following the frames. The
// motion system's sweep reports the play's progress to the delegate. Main thread only.

#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"

class CRCachedCompInfo;
class CRCachedComposition;

class MotionBillboardPrimitive : public AnimationPrimitive {
    DECLARE_CLASS(MotionBillboardPrimitive, AnimationPrimitive)
public:
    MotionBillboardPrimitive();
    // The owner becomes the delegate when it is a MotionDelegate.
    explicit MotionBillboardPrimitive(DriveStar* owner);
    ~MotionBillboardPrimitive() override;

    using AnimationPrimitive::loadMotionFile;
    using AnimationPrimitive::switchMotionFile;
    // Restarts the clock, then switches.
    void loadMotionFile(const String& file, const String& texAtlas, const String& imageBase, const String& package) override;
    void loadMotionFile(const String& file, const String& texAtlas, const String& imageBase, const Ref<Dictionary>& settings,
                        const String& package);
    // Resets the data and the play settings; nil file, atlas or image base leaves it unbound.
    void switchMotionFile(const String& file, const String& texAtlas, const String& imageBase, const String& package) override;
    void switchMotionFile(const String& file, const String& texAtlas, const String& imageBase, const Ref<Dictionary>& settings,
                          const String& package);
    // Only the file: atlas, image base, settings, package, clock and play settings stay.
    void switchMotionFile(const String& file) override;
    // From a composition in memory, registered with the motion system unless the name is loaded.
    void loadMotionFile(const String& file, const String& texAtlasBase, const String& imageBase,
                        const CRCachedComposition& composition);

    // The current play becomes the last and jumps to its end.
    void stop() override;
    void restart() { curFrame_ = 0; }
    void setSpeedScale(float scale) override;
    void setIsPaused(bool paused) override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setFrameUpdateResolution(int32_t resolution) { frameUpdateResolution_ = resolution > 0 ? resolution : 1; }
    int32_t frameUpdateResolution() const { return frameUpdateResolution_; }
    void setAngle(const Vertex& angle) { angle_ = angle; }
    void setCameraFacing(bool facing) { cameraFacing_ = facing; }
    // Each stores the value less the whole part of the one before, so a caller adding a step
    // each frame stays bounded (texture coordinates repeat).
    void setTextureTranslateX(float value);
    void setTextureTranslateY(float value);
    float textureTranslateX() const { return textureTranslateX_; }
    float textureTranslateY() const { return textureTranslateY_; }
    // The GL primitive mode, kept for callers.
    uint32_t drawMode() const { return drawMode_; }
    void setDrawMode(uint32_t mode) { drawMode_ = mode; }
    // The delegate goes with the owner.
    void ownerClear() override;
    // The name with "q7i" added when it has no extension.
    static String texFileNameWithType(const String& name);

    void draw() override;
    bool intersectsWithRay(const Line& line, Vertex* out) override;
    // From the motion system's sweep.
    void updateDelegate();

    // Frames of one play: numFrames - 1 not looping, numFrames looping, never below 0.
    int32_t numPlayFrames() const;
    float fps() const { return fps_; }
    int32_t numFrames() const { return numFrames_; }
    double curFrame() const { return curFrame_; }
    int32_t curPlay() const { return curPlay_; }
    int32_t curFrameA() const { return curFrameA_; }
    int32_t curFrameB() const { return curFrameB_; }
    bool isDrawn() const { return isDrawn_; }
    float compositionScale() const { return compositionScale_; }
    const String& motionFileName() const { return motionFileName_; }
    const String& motionAtlasName() const { return motionAtlasName_; }
    const String& motionAtlasImageBase() const { return motionAtlasImageBase_; }
    const Ref<Dictionary>& fileSettings() const { return fileSettings_; }
    const String& packageName() const { return packageName_; }
    const Vertex& boundCenter() const { return boundCenter_; }
    float boundRadius() const { return boundRadius_; }
    CRCachedCompInfo* compInfo() const { return compInfo_; }
    MotionDelegate* delegate() const { return delegate_; }
    void setDelegate(MotionDelegate* delegate) { delegate_ = delegate; }
    const std::vector<CRParticle2EmitterGroupProperties>& particleEmitterGroupProperties() const { return emitters_; }

private:
    void setUp();
    void dataReset();
    void timerReset();
    void updateTimingInfo();
    void loadComposition(bool retry);
    void setupEffectLayers();
    void releaseEffectLayers();
    void setupCurFrame();
    bool boundingSphereInFrustum() const;
    Matrix4x4 modelMatrix() const;
    void drawEffectLayers();

    float fps_ = 0;
    double curFrame_ = 0;
    int32_t curFrameA_ = 0, curFrameB_ = 0;
    double lastFrame_ = -1.0;
    int32_t curPlay_ = 0;
    double lastDrawTime_ = -1.0;
    double secondsPassed_ = 0;
    bool forceUpdateVertices_ = true;
    float lastDelegateUpdateCycle_ = 0;
    // Counts timer resets: a delegate that loads another motion while told of this one's progress.
    uint32_t timerResets_ = 0;
    Vertex boundMin_, boundMax_, boundCenter_, angle_;
    float boundRadius_ = 0;
    float lerp_ = 0;
    int32_t frameUpdateResolution_ = 1;
    bool isDrawn_ = false;
    CRCachedCompInfo* compInfo_ = nullptr;
    float compositionScale_ = 1;
    std::vector<CRParticle2EmitterGroupProperties> emitters_;
    bool cameraFacing_ = true;
    int32_t numFrames_ = 0;
    uint32_t drawMode_ = 4;
    float textureTranslateX_ = 0, textureTranslateY_ = 0;
    String motionFileName_;
    String motionAtlasName_;
    String motionAtlasImageBase_;
    MotionDelegate* delegate_ = nullptr;
    Ref<Dictionary> fileSettings_;
    String packageName_;
};

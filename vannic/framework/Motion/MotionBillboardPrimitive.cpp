#include "vannic/framework/Motion/MotionBillboardPrimitive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Motion/MotionSystem.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(MotionBillboardPrimitive)

namespace {

constexpr int32_t kMotionBuildType = 0;
constexpr int32_t kStreamDraw = 35040;
constexpr double kLongestStep = 0.5;

}  // namespace

MotionBillboardPrimitive::MotionBillboardPrimitive() { setUp(); }

MotionBillboardPrimitive::MotionBillboardPrimitive(DriveStar* owner) : AnimationPrimitive(owner) {
    delegate_ = dynamic_cast<MotionDelegate*>(owner);
    setUp();
}

MotionBillboardPrimitive::~MotionBillboardPrimitive() {
    dataReset();
    timerReset();
    MotionSystem::instance().unregisterMotionBillboard(this);
}

void MotionBillboardPrimitive::setUp() {
    compositionScale_ = (width() + height()) / 2;
    dataReset();
    timerReset();
    MotionSystem::instance().registerMotionBillboard(this);
    DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kMotionBuildType);
    drawProperty().setInt(CRKey::glBufferDataMode, kStreamDraw);
}

// ---------------------------------------------------------------- files

void MotionBillboardPrimitive::loadMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                              const String& package) {
    loadMotionFile(file, texAtlas, imageBase, Ref<Dictionary>(), package);
}

void MotionBillboardPrimitive::loadMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                              const Ref<Dictionary>& settings, const String& package) {
    timerReset();
    switchMotionFile(file, texAtlas, imageBase, settings, package);
}

void MotionBillboardPrimitive::switchMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                                const String& package) {
    switchMotionFile(file, texAtlas, imageBase, Ref<Dictionary>(), package);
}

void MotionBillboardPrimitive::switchMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                                const Ref<Dictionary>& settings, const String& package) {
    dataReset();
    if (file.isNil() || texAtlas.isNil() || imageBase.isNil()) return;
    motionFileName_ = MotionSystem::motionFileNameFromFile(file);
    motionAtlasName_ = texAtlas;
    motionAtlasImageBase_ = imageBase;
    fileSettings_ = settings;
    packageName_ = package;
}

void MotionBillboardPrimitive::switchMotionFile(const String& file) {
    motionFileName_ = MotionSystem::motionFileNameFromFile(file);
    compInfo_ = nullptr;
    isDrawn_ = false;
}

void MotionBillboardPrimitive::loadMotionFile(const String& file, const String& texAtlasBase, const String& imageBase,
                                              const CRCachedComposition& composition) {
    timerReset();
    switchMotionFile(file, texAtlasBase, imageBase, Ref<Dictionary>(), String());
    MotionSystem& system = MotionSystem::instance();
    if (motionFileName_.isNil() || system.cachedCompInfoForFile(motionFileName_)) return;
    system.addComposition(std::make_unique<CRCachedCompInfo>(&composition), motionFileName_);
}

void MotionBillboardPrimitive::setTextureTranslateX(float value) {
    textureTranslateX_ = value - std::trunc(textureTranslateX_);
    drawProperty().setFloat(CRKey::translateU, textureTranslateX_);
}

void MotionBillboardPrimitive::setTextureTranslateY(float value) {
    textureTranslateY_ = value - std::trunc(textureTranslateY_);
    drawProperty().setFloat(CRKey::translateV, textureTranslateY_);
}

void MotionBillboardPrimitive::ownerClear() {
    delegate_ = nullptr;
    AnimationPrimitive::ownerClear();
}

String MotionBillboardPrimitive::texFileNameWithType(const String& name) {
    return PathText::pathExtension(name.view()).isEmpty() ? format("%@.%@", name, String("q7i")) : name;
}

// ---------------------------------------------------------------- timing

void MotionBillboardPrimitive::dataReset() {
    motionFileName_ = String();
    motionAtlasName_ = String();
    motionAtlasImageBase_ = String();
    packageName_ = String();
    fileSettings_ = nullptr;
    compInfo_ = nullptr;
    releaseEffectLayers();
    boundMin_ = boundMax_ = boundCenter_ = Vertex{};
    boundRadius_ = 0;
    setDuration(0);
    fps_ = 0;
    AnimationPrimitive::setSpeedScale(1);
    setNumberOfPlays(0);
    setLooping(false);
    isDrawn_ = false;
}

void MotionBillboardPrimitive::timerReset() {
    curFrame_ = 0;
    curPlay_ = 0;
    AnimationPrimitive::setIsPaused(false);
    lastDrawTime_ = -1.0;
    lastDelegateUpdateCycle_ = 0;
    ++timerResets_;
}

void MotionBillboardPrimitive::updateTimingInfo() {
    if (!compInfo_) return;
    fps_ = compInfo_->frameRate * speedScale();
    setDuration(fps_ > 0 ? static_cast<float>(numPlayFrames()) / fps_ : 0);
    if (randomizeStartingFrame() && compInfo_->numFrames >= 1) curFrame_ = std::rand() % compInfo_->numFrames;
}

void MotionBillboardPrimitive::setSpeedScale(float scale) {
    AnimationPrimitive::setSpeedScale(scale);
    updateTimingInfo();
}

void MotionBillboardPrimitive::setIsPaused(bool paused) {
    AnimationPrimitive::setIsPaused(paused);
    if (paused) lastDrawTime_ = -1.0;
}

int32_t MotionBillboardPrimitive::numPlayFrames() const { return std::max(looping() ? numFrames_ : numFrames_ - 1, 0); }

void MotionBillboardPrimitive::stop() {
    if (numberOfPlays() > 0 && curPlay_ >= numberOfPlays()) return;
    setNumberOfPlays(curPlay_ + 1);
    curFrame_ = numPlayFrames();
}

void MotionBillboardPrimitive::setWidth(float width) {
    AnimationPrimitive::setWidth(width);
    compositionScale_ = (this->width() + height()) / 2;
}

void MotionBillboardPrimitive::setHeight(float height) {
    AnimationPrimitive::setHeight(height);
    compositionScale_ = (width() + this->height()) / 2;
}

void MotionBillboardPrimitive::setupCurFrame() {
    numFrames_ = compInfo_->numFrames;
    if (numFrames_ < 2) {
        curFrame_ = 0;
        return;
    }
    SceneLayer* layer = sceneLayerPtr();
    const double now = layer ? layer->currentFrameStartTime() : 0;
    lastFrame_ = curFrame_;
    if (lastDrawTime_ < 0 || isPaused()) {
        lastDrawTime_ = now;
        if (isPaused()) return;
    }
    secondsPassed_ = std::clamp(now - lastDrawTime_, 0.0, kLongestStep);
    lastDrawTime_ = now;
    curFrame_ += fps_ * secondsPassed_;
    const int32_t n = numPlayFrames();
    if (n == 0) curFrame_ = 0;
    if (curFrame_ < n) return;
    if (updatesCurPlay()) ++curPlay_;
    if (numberOfPlays() >= 1 && curPlay_ >= numberOfPlays()) {
        if (looping()) {
            curFrame_ = 0;
        } else {
            curFrame_ = n;
            if (updatesCurPlay()) --curPlay_;
        }
        return;
    }
    const float whole = std::floor(static_cast<float>(curFrame_));
    curFrame_ = std::fmod(whole, static_cast<float>(n)) + (curFrame_ - whole);
}

// ---------------------------------------------------------------- binding

void MotionBillboardPrimitive::loadComposition(bool retry) {
    if (motionFileName_.isNil()) return;
    if (motionAtlasName_.isNil() || motionAtlasImageBase_.isNil())
        motionAtlasName_ = motionAtlasImageBase_ = PathText::lastComponentWithoutExtension(motionFileName_.view());
    Object* waiter = dynamic_cast<MotionLoadDelegate*>(owner()) ? owner() : nullptr;
    compInfo_ = MotionSystem::instance().compInfoFromFile(motionFileName_, motionAtlasName_, motionAtlasImageBase_, waiter,
                                                          fileSettings_, packageName_);
    if (compInfo_) {
        setupEffectLayers();
        updateTimingInfo();
        setTextureFile(texFileNameWithType(motionAtlasImageBase_), packageName_);
        if (delegate_) delegate_->compositionLoaded(this);
    } else if (retry) {
        loadComposition(false);
    }
}

void MotionBillboardPrimitive::setupEffectLayers() {
    releaseEffectLayers();
    for (const std::string& file : compInfo_->effectFileNames) {
        CRParticle2EmitterGroupProperties properties;
        properties.key = static_cast<int32_t>(CoreRenderApi::generateEmitter());
        ParticleSchemeManager::instance().loadScheme(String(file));
        properties.file = file;
        properties.dirty = properties.needReload = true;
        properties.cycles = -1;
        emitters_.push_back(properties);
    }
}

void MotionBillboardPrimitive::releaseEffectLayers() {
    // The render core's emitter groups go with the layers.
    for (const CRParticle2EmitterGroupProperties& properties : emitters_)
        CoreRenderApi::removeEmitter(static_cast<uint32_t>(properties.key));
    emitters_.clear();
}

// ---------------------------------------------------------------- drawing

bool MotionBillboardPrimitive::boundingSphereInFrustum() const {
    VannicCameraBase* camera = layerCamera();
    if (!camera) return true;
    Vertex s = vertexScale(scale(), compositionScale_);
    if (horizontalFlip()) s.x = -s.x;
    Vertex c = boundCenter_;
    if (cameraFacing_) camera->axis().orthogonalMatrix.transformVector(c);
    if (angle_.x != 0 || angle_.y != 0 || angle_.z != 0) {
        Matrix4x4 turn;
        turn.setIdentity();
        turn.rotate(angle_.x, 1, 0, 0);
        turn.rotate(angle_.y, 0, 1, 0);
        turn.rotate(angle_.z, 0, 0, 1);
        turn.transformVector(c);
    }
    const Vertex centre = vertexAdd(Vertex{c.x * s.x, c.y * s.y, c.z * s.z}, billBoardCenter());
    return camera->sphereInFrustumAtPosition(centre, boundRadius_ * std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z));
}

Matrix4x4 MotionBillboardPrimitive::modelMatrix() const {
    const Vertex& c = billBoardCenter();
    const Vertex s = vertexScale(scale(), compositionScale_);
    Matrix4x4 m;
    m.setIdentity();
    m.translate(c.x, c.y, c.z);
    m.scale(!cameraFacing_ && horizontalFlip() ? -s.x : s.x, s.y, s.z);
    m.rotate(angle_.x, 1, 0, 0);
    m.rotate(angle_.y, 0, 1, 0);
    m.rotate(angle_.z, 0, 0, 1);
    if (cameraFacing_) {
        if (VannicCameraBase* camera = layerCamera()) m.multiply(camera->axis().orthogonalMatrix);
        if (horizontalFlip()) m.scale(-1, 1, 1);
    }
    return m;
}

void MotionBillboardPrimitive::draw() {
    if (!compInfo_ || !compInfo_->isLoaded) {
        loadComposition(true);
        forceUpdateVertices_ = true;
        if (!compInfo_ || !compInfo_->isLoaded) return;
    }
    CRDrawPropertyProxy& proxy = drawProperty();
    if (proxy.meshKey != compInfo_->meshKey) {
        proxy.setMeshKey(compInfo_->meshKey);
        proxy.meshEffectDirty = true;
        proxy.dirty = true;
    }
    setupCurFrame();
    lerp_ = compInfo_->getFramesAndLerpAtTime(static_cast<float>(curFrame_), looping(), curFrameA_, curFrameB_);
    const auto a = static_cast<size_t>(curFrameA_), b = static_cast<size_t>(curFrameB_);
    boundCenter_ = compInfo_->centerSequence.valueWithLerpAndKeyFrames(lerp_, a, b);
    boundMin_ = compInfo_->boundMinSequence.valueWithLerpAndKeyFrames(lerp_, a, b);
    boundMax_ = compInfo_->boundMaxSequence.valueWithLerpAndKeyFrames(lerp_, a, b);
    boundRadius_ = compInfo_->radiusSequence.valueWithLerpAndKeyFrames(lerp_, a, b);
    if (!boundingSphereInFrustum()) {
        if (isOnScreen()) {
            setIsOnScreen(false);
            if (owner()) owner()->primitiveExitsScreen(this);
        }
        return;
    }
    if (!isOnScreen()) {
        setIsOnScreen(true);
        if (owner()) owner()->primitiveEntersScreen(this);
    }
    if (compInfo_->needsReload) compInfo_->reloadIfNeeded();
    updatePulsing();
    DriveScene* scene = DriveEngine::currentScene();
    if (forceUpdateVertices_ || !scene || scene->frameCount() % frameUpdateResolution_ == 0) {
        proxy.setFloat(CRKey::lerp, lerp_);
        proxy.setInt(CRKey::frameA, curFrameA_);
        proxy.setInt(CRKey::frameB, curFrameB_);
        proxy.setBool(CRKey::interpolatePositions, lerp_ != 0);
        proxy.setBool(CRKey::interpolateUvs, lerp_ != 0 && compInfo_->interpolateUVs);
        proxy.setBool(CRKey::interpolateColors, lerp_ != 0 && compInfo_->interpolateColors);
    }
    proxy.setFloat(CRKey::pulsingRatio, pulsingMultiplier());
    const Matrix4x4 m = modelMatrix();
    proxy.setFloatArray(CRKey::modelMatrix, m.data, 16);
    if (proxy.useTexture) {
        const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey());
        if (crTexKey == 0) return;
        proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    }
    if (proxy.dirty) {
        CoreRenderApi::setDrawObjectProperties(drawObjectKey(), &proxy);
        proxy.markClean();
    }
    CoreRenderApi::addDrawObjectToRenderList(drawObjectKey());
    if (compInfo_->numEffectLayers > 0) drawEffectLayers();
    isDrawn_ = true;
}

void MotionBillboardPrimitive::drawEffectLayers() {
    VannicCameraBase* camera = layerCamera();
    if (!camera) return;
    const Vertex s = vertexScale(scale(), compositionScale_);
    Matrix4x4 parent;
    parent.setIdentity();
    parent.scale(s.x, s.y, s.z);
    const Vertex& c = billBoardCenter();
    const Vertex local{s.x != 0 ? c.x / s.x : 0, s.y != 0 ? c.y / s.y : 0, s.z != 0 ? c.z / s.z : 0};
    if (horizontalFlip()) {
        const Vertex& up = camera->upVector();
        parent.translate(local.x, local.y, local.z);
        parent.rotate(180, up.x, up.y, up.z);
        parent.translate(-local.x, -local.y, -local.z);
    }
    const auto a = static_cast<size_t>(curFrameA_), b = static_cast<size_t>(curFrameB_);
    for (size_t i = 0; i < emitters_.size() && i < compInfo_->effectAlphaSequences.size(); ++i) {
        CRParticle2EmitterGroupProperties& e = emitters_[i];
        const Vertex position = compInfo_->effectPositionSequences[i].valueWithLerpAndKeyFrames(lerp_, a, b);
        const float rotation = compInfo_->effectRotationSequences[i].valueWithLerpAndKeyFrames(lerp_, a, b);
        const float alpha = compInfo_->effectAlphaSequences[i].valueWithLerpAndKeyFrames(lerp_, a, b);
        const auto set = [&e](auto& field, auto value) {
            if (field == value) return;
            field = value;
            e.dirty = true;
        };
        if (e.allowGeneration != (alpha > 0)) {
            e.allowGeneration = alpha > 0;
            e.resetAllowGeneration = true;
            e.dirty = true;
        }
        const Vertex at = vertexAdd(local, vertexAdd(vertexScale(camera->rightVector(), position.x), vertexScale(camera->upVector(), position.y)));
        if (!sameVertex(at, e.initialPosition)) {
            e.initialPosition = at;
            e.dirty = true;
        }
        set(e.rotation, rotation);
        set(e.alphaMultiplier, alpha);
        set(e.sizeScale, 0.5f);
        set(e.speedScaleModifier, 0.22f);
        set(e.crCameraKey, camera->crCameraKey());
        if (!std::equal(parent.data, parent.data + 16, e.parentTransform.matrix.data)) {
            std::copy(parent.data, parent.data + 16, e.parentTransform.matrix.data);
            e.parentTransform.dirty = e.parentTransform.inverseDirty = true;
        }
        if (e.dirty || e.parentTransform.dirty) {
            CoreRenderApi::setEmitterGroupProperties(static_cast<uint32_t>(e.key), &e);
            e.dirty = e.needReload = e.parentTransform.dirty = false;
        }
        CoreRenderApi::addEmitterGroupToRenderList(static_cast<uint32_t>(e.key));
    }
}

bool MotionBillboardPrimitive::intersectsWithRay(const Line& line, Vertex* out) {
    if (!compInfo_ || !compInfo_->isLoaded) return false;
    Matrix4x4 inverse = modelMatrix();
    inverse.inverse();
    Vertex start = line.start, end = line.end;
    inverse.transformPoint(start);
    inverse.transformPoint(end);
    if (!crLineIntersectsBox(start, end, boundMin_, boundMax_)) return false;
    if (compInfo_->needsReload) compInfo_->reloadIfNeeded();
    CRCollisionResult result;
    CoreRenderApi::lineIntersectsWithDrawObjectTransformed(drawObjectKey(), CRLine{start, end}, true, usesPerPixelSelection(),
                                                           &result);
    if (out) *out = result.hit ? result.point : Vertex{};
    return result.hit;
}

void MotionBillboardPrimitive::updateDelegate() {
    if (!compInfo_ || !delegate_ || isPaused() || hidden()) return;
    const int32_t n = numPlayFrames();
    const float progress = (n == 0 ? 1.0f : std::min(static_cast<float>(curFrame_ / n), 1.0f)) + static_cast<float>(curPlay_);
    if (progress == lastDelegateUpdateCycle_) return;
    // The delegate may drop this billboard, or start another motion on it.
    const Ref<Object> self(this);
    const uint32_t play = timerResets_;
    if (updatesDelegatePerFrame()) delegate_->animated(progress, this);
    // A new play is reported from its own start: keeping the old progress would hide a new
    // play that reaches the same value (a one-frame motion after another) for ever.
    if (play != timerResets_) return;
    if (updatesDelegateOnStop() && numberOfPlays() != 0 && progress >= static_cast<float>(numberOfPlays()) && delegate_)
        delegate_->animationStopped(this);
    if (play == timerResets_) lastDelegateUpdateCycle_ = progress;
}

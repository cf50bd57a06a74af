#include "vannic/framework/Scene/TargetBillboardPrimitive.h"

#include <algorithm>
#include <cmath>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(TargetBillboardPrimitive)

namespace {
constexpr int32_t kOverlayNoLighting = 7;
constexpr uint32_t kTriangleStrip = 5;
}  // namespace

TargetBillboardPrimitive::TargetBillboardPrimitive(DriveStar* owner)
    : BillboardPrimitive(owner), animatedDrawObjKey_(CoreRenderApi::generateDrawObject()) {
    DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kOverlayNoLighting);
    DrawPropertyBuilder::setUpDrawProperties(animatedDrawProperty_, kOverlayNoLighting);
}

TargetBillboardPrimitive::~TargetBillboardPrimitive() {
    if (animatedDrawObjKey_ != 0) CoreRenderApi::removeDrawObject(animatedDrawObjKey_);
}

void TargetBillboardPrimitive::setTextureFile2(const String& file) {
    if (file.isNil()) return;
    if (file == "empty") {
        texKey2_ = 0;
        setHidden(true);
    } else {
        texKey2_ = TextureManager::texKeyForTexFile(file);
        setHidden(false);
    }
}

void TargetBillboardPrimitive::startFading() {
    setAlphaMultiplier(1);
    fading_ = true;
}

void TargetBillboardPrimitive::updateWorldPosition() {
    if (isMovingWithOwner_) {
        BillboardPrimitive::updateWorldPosition();
    } else {
        setWorldPosition(localPosition());
    }
}

void TargetBillboardPrimitive::performDraw() {
    if (scale().x != 1 || scale().y != 1 || scale().z != 1) setScale({1, 1, 1});
    if (fading_) {
        const float alpha = std::max(alphaMultiplier() - fadingSpeed_, 0.0f);
        setAlphaMultiplier(alpha);
        if (alphaMultiplier() == 0) fading_ = false;
    }
    BillboardPrimitive::performDraw();
    if (!animated_) return;
    time_ += animationSpeed_;
    const float s = animationSizeStart_ + (std::cos(time_) + 1) / 2 * (animationSizeEnd_ - animationSizeStart_);
    setScale({s, s, s});
    const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey2_);
    if (crTexKey == 0) return;
    animatedDrawProperty_.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    animatedDrawProperty_.setFloat(CRKey::pulsingRatio, pulsingMultiplier());
    const float colour[4] = {color().r, color().g, color().b, color().a * alphaMultiplier()};
    animatedDrawProperty_.setFloatArray(CRKey::uniformColor, colour, 4);
    if (animatedDrawProperty_.dirty) {
        CoreRenderApi::setDrawObjectProperties(animatedDrawObjKey_, &animatedDrawProperty_);
        animatedDrawProperty_.markClean();
    }
    const std::unique_ptr<CRVertexBuffer> buffer = stripBufferForQuad(billboardQuad());
    CoreRenderApi::setDrawObjectVertices(animatedDrawObjKey_, buffer.get(), kTriangleStrip);
    CoreRenderApi::addDrawObjectToRenderList(animatedDrawObjKey_);
}

#include "vannic/lumora/BoardObjects/LumoraBoardObjectVisuals.h"

#include <algorithm>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/BillboardFactory.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/ParticleDecorator.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(LumoraBoardObjectVisuals)

namespace {

// A cell's particles played by the scene's particle decorator.
class SceneBoardParticles : public BoardParticles {
public:
    SceneBoardParticles(DriveStar* owner, int32_t layer) {
        decorator_->initWithOwner(owner);
        decorator_->setLayer(layer);
    }
    // The drive star goes first: its billboards must not call back into it.
    ~SceneBoardParticles() override { decorator_->ownerRelease(); }

    void showParticle(const String& scheme) override { decorator_->showParticle(scheme); }
    void updateParticles() override { decorator_->updateParticles(); }
    void killParticles() override { decorator_->killParticles(); }
    void reviveParticles() override { decorator_->reviveParticles(); }
    Ref<Object> showEventParticle(const ParticleRequest& request) override {
        const int32_t layer = request.withLayer ? request.layer : decorator_->layer();
        const int32_t priority = request.withPriority ? request.priority : 21;
        return Ref<Object>(decorator_->showEventParticle(request.scheme, request.position, layer, priority));
    }
    bool isPlayingParticle(const String& scheme, float size) override {
        return decorator_->isPlayingParticle(scheme, static_cast<int32_t>(size));
    }
    void showStatusParticle(const String& scheme, bool waitOnEvent) override { decorator_->showStatusParticle(scheme, waitOnEvent); }
    void setStatusParticleOffset(const String& scheme, const Vertex& offset) override {
        for (const auto& [name, billboard] : decorator_->statusParticleBillboards())
            if (name == scheme) billboard->setOffset(offset);
    }
    void removeStatusParticle(const String& scheme) override { decorator_->removeStatusParticle(scheme); }
    void removeStatusParticles() override { decorator_->removeStatusParticles(); }
    void resumeStatusParticles() override { decorator_->reviveStatusParticles(); }
    void killStatusParticles() override { decorator_->killStatusParticles(); }
    void setEventParticlesHidden(bool hidden) override { decorator_->setEventParticlesHidden(hidden); }
    void setStatusParticlesHidden(bool hidden) override { decorator_->setStatusParticlesHidden(hidden); }
    void setOverrideLayer(int32_t layer) override { decorator_->setOverrideLayer(layer); }
    // A cell without a main particle gets none: its refresh would drop it and make it anew.
    void setLayer(int32_t layer, int32_t priority) override { decorator_->setParticleLayer(layer, priority); }
    int32_t billboardList(std::span<Primitive*> list) override { return decorator_->billboardList(list, 0); }

private:
    Ref<ParticleDecorator> decorator_ = make<ParticleDecorator>();
};

}  // namespace

Ref<BillboardPrimitive> LumoraBoardObjectVisuals::newBillboard(DriveStar* owner) {
    return BillboardFactory::newBillboardWithOwner(owner);
}

Ref<ModelPrimitive> LumoraBoardObjectVisuals::newModelPrimitive(const String& modelFile) {
    Ref<Model3D> model = Model3DManager::instance().loadWithFileName(modelFile);
    return model ? make<ModelPrimitive>(model->model3D()) : Ref<ModelPrimitive>();
}

Ref<BoardParticles> LumoraBoardObjectVisuals::newParticleDecorator(DriveStar* owner, int32_t layer) {
    return make<SceneBoardParticles>(owner, layer);
}

Ref<BillboardPrimitive> LumoraBoardObjectVisuals::newTextBillboard(DriveStar* owner, const String& text, float size) {
    Ref<LocalizableFontBillboardPrimitive> billboard = make<LocalizableFontBillboardPrimitive>(owner);
    billboard->setText(text);
    billboard->setFontPointSize(size);
    return billboard;
}

String LumoraBoardObjectVisuals::compressedTexFileName(const String& file) const { return TextureManager::compressedTexFileName(file); }

Ref<BillboardPrimitive> LumoraBoardObjectVisuals::newMotionBillboard(DriveStar* owner, const String& motionFile, const String& atlas) {
    if (motionFile.isEmpty()) return {};
    Ref<MotionBillboardPrimitive> billboard = make<MotionBillboardPrimitive>(owner);
    billboard->loadMotionFile(motionFile, atlas);
    return billboard;
}

Ref<AnimationPrimitive> LumoraBoardObjectVisuals::newAnimationPrimitive(DriveStar* owner) {
    return make<MotionBillboardPrimitive>(owner);
}

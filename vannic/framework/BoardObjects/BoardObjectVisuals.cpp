#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"

#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"

DEFINE_CLASS(BoardParticles)
DEFINE_CLASS(BoardObjectVisuals)

Ref<BillboardPrimitive> BoardObjectVisuals::newBillboard(DriveStar* owner) { return make<BillboardPrimitive>(owner); }

Ref<ModelPrimitive> BoardObjectVisuals::newModelPrimitive(const String&) { return {}; }

Ref<Billboard3DPrimitive> BoardObjectVisuals::newModelBillboard(DriveStar* owner, const String& modelFile) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(owner);
    billboard->addModelWithPath(modelFile);
    return billboard;
}

Ref<BoardParticles> BoardObjectVisuals::newParticleDecorator(DriveStar*, int32_t) { return make<BoardParticles>(); }

Ref<BillboardPrimitive> BoardObjectVisuals::newMotionBillboard(DriveStar*, const String&, const String&) { return {}; }

Ref<AnimationPrimitive> BoardObjectVisuals::newAnimationPrimitive(DriveStar* owner) { return make<AnimationPrimitive>(owner); }

Ref<BillboardPrimitive> BoardObjectVisuals::newTextBillboard(DriveStar*, const String&, float) { return {}; }

Ref<BillboardPrimitive> BoardObjectVisuals::newParticleBillboard(DriveStar* owner, const String& schemeFile) {
    Ref<ParticleEmittersBillboardPrimitive> particles = make<ParticleEmittersBillboardPrimitive>(owner);
    particles->setSchemeFile(schemeFile);
    return particles;
}

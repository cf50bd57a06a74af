#include "vannic/framework/Scene/Scene.h"

#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DataReader.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/EffectManager.h"
#include "vannic/framework/Scene/GLButtonDriveModel.h"
#include "vannic/framework/Scene/GLButtonDriveStar.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/PerformanceController.h"
#include "vannic/framework/Scene/ParticleDecorator.h"
#include "vannic/framework/Scene/ParticleEmitter.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleScheme.h"
#include "vannic/framework/Scene/ParticleSystem.h"
#include "vannic/framework/Scene/Light.h"
#include "vannic/framework/Scene/LocalizableFont.h"
#include "vannic/framework/Scene/LocalizableFontBillboardPrimitive.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/PointLight.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"
#include "vannic/framework/Scene/SelfRefreshDriveStarManager.h"
#include "vannic/framework/Scene/TargetBillboardPrimitive.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Scene/TextureServices.h"

void registerSceneClasses() {
    registerClass<DriveStar>();
    registerClass<DriveModel>();
    registerClass<DataReader>();
    registerClass<DriveEngine>();
    registerClass<DriveScene>();
    registerClass<SceneLayer>();
    registerClass<EAGLView>();
    registerClass<Primitive>();
    registerClass<BillboardPrimitive>();
    registerClass<Billboard3DPrimitive>();
    registerClass<Billboard2DPrimitive>();
    registerClass<LineBillboard>();
    registerClass<FarmBillboardPrimitive>();
    registerClass<Font>();
    registerClass<TextureModelGroup>();
    registerClass<ModelPrimitive>();
    registerClass<TextureModelGroupManager>();
    registerClass<Model3DManager>();
    registerClass<SelfRefreshDriveStar>();
    registerClass<Light>();
    registerClass<PointLight>();
    registerClass<CameraBase>();
    registerClass<VannicCameraBase>();
    registerClass<Camera>();
    registerClass<EffectManager>();
    registerClass<EffectLoader>();
    registerClass<ParticleSchemeManager>();
    registerClass<ParticleSchemeLoader>();
    registerClass<Texture>();
    registerClass<TextureServices>();
    registerClass<ContentTextureServices>();
    registerClass<AnimationPrimitive>();
    registerClass<TargetBillboardPrimitive>();
    registerClass<LocalizableFontBillboardPrimitive>();
    registerClass<LocalizableFontDescriptor>();
    registerClass<LocalizableFontFX>();
    registerClass<LocalizableFont>();
    registerClass<LocalizableFontManager>();
    registerClass<GLButtonDriveModel>();
    registerClass<GLButtonDriveStar>();
    registerClass<PerformanceController>();
    registerClass<PerformanceCategory>();
    registerClass<PerformanceAttributes>();
    registerClass<SelfRefreshDriveStarManager>();
    registerClass<ParticleEmittersBillboardPrimitive>();
    registerClass<ParticleDecorator>();
    registerClass<Particle>();
    registerClass<ParticleEmitter>();
    registerClass<ParticleSystem>();
    // The game data's legacy particle schemes are records of this class.
    ModelObjectManager::instance().registerClass<ParticleScheme>();
}

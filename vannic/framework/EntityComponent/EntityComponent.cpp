#include "vannic/framework/EntityComponent/EntityComponent.h"

#include "vannic/framework/EntityComponent/ESAppComponents.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESGraphicsComponent.h"
#include "vannic/framework/EntityComponent/ESMotionComponents.h"
#include "vannic/framework/EntityComponent/ESStateMachineComponent.h"
#include "vannic/framework/EntityComponent/ESTouchComponent.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"

void registerEntityComponentClasses() {
    ModelObjectManager& models = ModelObjectManager::instance();
    models.registerClass<ESEntity>();
    models.registerClass<ESComponent>();
    models.registerClass<ESMessage>();
    models.registerClass<ESInMsgDef>();
    models.registerClass<ESOutMsgDef>();
    models.registerClass<ESSystem>();
    models.registerClass<ESTouchComponent>();
    models.registerClass<ESTouchSystem>();
    models.registerClass<ESStateTransition>();
    models.registerClass<ESStateMachineComponent>();
    models.registerClass<ESStateMachineSystem>();
    models.registerClass<ESTransformComponent>();
    models.registerClass<ESGraphicsComponent>();
    models.registerClass<ESBillboardComponent>();
    models.registerClass<ESGraphicsSystem>();
    models.registerClass<ESDestructComponent>();
    models.registerClass<ESDestructionSystem>();
    models.registerClass<ESMotionBillboardComponent>();
    models.registerClass<ESMotionAnimationSystem>();
    models.registerClass<ESAnimationSystem>();
    models.registerClass<ESParticleDescription>();
    models.registerClass<ESParticlesComponent>();
    models.registerClass<ESSoundComponent>();
    models.registerClass<ESReceiveNotificationComponent>();
    models.registerClass<ESSendNotificationComponent>();
    models.registerClass<ESJumpToPageComponent>();
    models.registerClass<ESAppEventComponent>();
    models.registerClass<ESSoundSystem>();
    models.registerClass<ESUISystem>();
    models.registerClass<ESNotificationSystem>();
    models.registerClass<ESAppEventSystem>();
    // Made by code, not named by scene files.
    registerClass<ESAnimationComponent>();
    registerClass<ESEngine>();
    registerClass<ESTouch>();
    registerClass<ESTouchHandler>();
    registerClass<ESTouchResponse>();
}

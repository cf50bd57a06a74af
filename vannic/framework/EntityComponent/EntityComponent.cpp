#include "vannic/framework/EntityComponent/EntityComponent.h"

#include "vannic/framework/EntityComponent/ESEngine.h"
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
    registerClass<ESEngine>();
    registerClass<ESTouch>();
    registerClass<ESTouchHandler>();
    registerClass<ESTouchResponse>();
}

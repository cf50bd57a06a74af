#include "vannic/framework/Shell/Shell.h"

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/TutorialHelper.h"

void registerShellClasses() {
    registerClass<AppDelegateBase>();
    registerClass<CallCenter>();
    registerClass<ClassFactory>();
    registerClass<RootGameContext>();
    registerClass<GameContextBase>();
    registerClass<GameLoopTimerSelector>();
    registerClass<RenderLoopSelector>();
    registerClass<RenderLoopSelectorManager>();
    registerClass<TutorialHelper>();
    ModelObjectManager::instance().registerClass<UserInfoBase>();
    ModelObjectManager::instance().registerClass<ProfileInfo>();

    SingletonSlot<RootGameContext>::setFactory([]() -> Ref<RootGameContext> {
        const ClassInfo* cls = ClassRegistry::classNamed("GameContext");
        Ref<RootGameContext> context = cls ? cast<RootGameContext>(cls->createInstance()) : Ref<RootGameContext>();
        if (!context) LOG_DIAG("GameContext: no class named GameContext to make the shared context from");
        return context;
    });
}

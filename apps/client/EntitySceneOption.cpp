#include "apps/client/EntitySceneOption.h"

#include <functional>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESMotionComponents.h"
#include "vannic/framework/EntityComponent/ESStateMachineComponent.h"
#include "vannic/framework/Shell/RootGameContext.h"

namespace {
constexpr double kPoll = 0.1;

struct SceneWatch {
    String scene;
    bool switched = false;
    bool loaded = false;
    std::unordered_map<const ESStateMachineComponent*, uint64_t> states;
    std::unordered_map<const ESMotionBillboardComponent*, String> animations;
};

// The state's name, by the hashes of the machine's own state names.
String stateName(const ESStateMachineComponent& machine) {
    if (Ref<Dictionary> map = machine.stateMap())
        for (const auto& entry : *map)
            if (entry.key.isString() && esTextHash(entry.key.string()) == machine.currentStateHash()) return entry.key.string();
    return format("#%llu", static_cast<unsigned long long>(machine.currentStateHash()));
}

void noteStates(SceneWatch& watch, const ESEntity& entity) {
    for (const Ref<ESComponent>& component : entity.componentList()) {
        if (const auto* motion = dynamic_cast<const ESMotionBillboardComponent*>(component.get())) {
            Ref<ESAnimationTiming> timing = motion->currentAnimationTiming();
            const String file = timing ? timing->animationFileName() : String();
            if (file.isEmpty()) continue;
            auto [at, added] = watch.animations.try_emplace(motion, file);
            if (!added && at->second.view() == file.view()) continue;
            at->second = file;
            LOG_DIAG("es-scene: %@ animation %@", entity.name(), file);
            continue;
        }
        const auto* machine = dynamic_cast<const ESStateMachineComponent*>(component.get());
        if (!machine || !machine->hasStarted()) continue;
        auto [at, added] = watch.states.try_emplace(machine, machine->currentStateHash());
        if (!added && at->second == machine->currentStateHash()) continue;
        at->second = machine->currentStateHash();
        LOG_DIAG("es-scene: %@ state %@", entity.name(), stateName(*machine));
    }
    for (const Ref<ESEntity>& child : entity.childList()) noteStates(watch, *child);
}

void poll(const std::shared_ptr<SceneWatch>& watch) {
    ESEngine& engine = ESEngine::instance();
    if (!watch->switched) {
        RootGameContext* context = ContentContext::root();
        Ref<Dictionary> packages = context ? Ref<Dictionary>(context->contentPackages()) : nullptr;
        if (packages && packages->containsKey(watch->scene)) {
            // Scenes arrive as packages: their tracking is on from here.
            ConfigManager::instance().setC_PACKAGES_ENABLED(true);
            PackageDownloadManager::instance().resetPackageProgressMap();
            engine.switchScene(watch->scene);
            watch->switched = true;
            LOG_DIAG("es-scene: switching to %@", watch->scene);
        }
    } else if (engine.currentScene() == watch->scene && !engine.entities().empty()) {
        if (!watch->loaded) {
            watch->loaded = true;
            LOG_DIAG("es-scene: %@ loaded, %d entities", watch->scene, static_cast<int>(engine.entities().size()));
        }
        // Machines of entities gone since are forgotten.
        if (engine.entitiesFlaggedForRemoval().empty())
            for (const Ref<ESEntity>& root : engine.entities()) noteStates(*watch, *root);
    }
    RunLoop::main().scheduleTimer(kPoll, 0, [watch] { poll(watch); });
}
}  // namespace

void watchEntityScene(const String& sceneName) {
    auto watch = std::make_shared<SceneWatch>();
    watch->scene = sceneName;
    RunLoop::main().scheduleTimer(kPoll, 0, [watch] { poll(watch); });
}

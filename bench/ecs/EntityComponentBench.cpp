// The entity-component engine's per-frame and per-message cost.
//
// Goals: one engine update of 1,000 entities with 3 components each at most 2x calling the
// same hooks in a direct loop; a message sent to a tree of 1,000 entities (one listening
// component each) at most 3x a plain recursive walk that hands it to the same components.

#include <vector>

#include "bench/common/BestTimes.h"

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESSystem.h"
#include "vannic/framework/EntityComponent/EntityComponent.h"

namespace {

class CountingComponent : public ESComponent {
public:
    uint64_t count = 0;
    uint64_t listensFor = esTextHash("ping");
    void updateWithTimeElapsed(double) override { ++count; }
    void finalUpdate() override { ++count; }
    void onMessage(ESMessage& message) override {
        if (message.hashValue() == listensFor) ++count;
    }
};

// The tree's listeners run in a system of their own that has no frame work, so the update
// benchmark measures the flat scene alone.
class QuietSystem : public ESSystem {
public:
    void updateWithTimeElapsed(double) override {}
    void finalUpdate() override {}
};

class ListeningComponent : public CountingComponent {
public:
    ESSystem& system() const override {
        static Ref<QuietSystem> quiet = make<QuietSystem>();
        return *quiet;
    }
};

struct Scene {
    std::vector<Ref<ESEntity>> flat;  // 1,000 roots of 3 components
    std::vector<ESComponent*> components;  // called through the base, as the systems call them
    Ref<ESEntity> tree;  // 1,000 entities: a root, 9 children, 110 grandchildren each and a few more
    std::vector<CountingComponent*> treeComponents;
};

Scene& scene() {
    static Scene* s = [] {
        registerFoundationClasses();
        registerPALClasses();
        registerEntityComponentClasses();
        auto* made = new Scene;
        for (int i = 0; i < 1000; ++i) {
            Ref<ESEntity> e = make<ESEntity>();
            for (int c = 0; c < 3; ++c) {
                Ref<CountingComponent> component = make<CountingComponent>();
                e->addComponent(component);
                made->components.push_back(component.get());
            }
            ESEngine::instance().addEntity(e);
            made->flat.push_back(e);
        }
        made->tree = make<ESEntity>();
        std::vector<Ref<ESEntity>> level{made->tree};
        int count = 1;
        auto listen = [made](ESEntity& e) {
            Ref<ListeningComponent> component = make<ListeningComponent>();
            e.addComponent(component);
            made->treeComponents.push_back(component.get());
        };
        listen(*made->tree);
        while (count < 1000) {
            std::vector<Ref<ESEntity>> next;
            for (const Ref<ESEntity>& parent : level)
                for (int i = 0; i < 10 && count < 1000; ++i, ++count) {
                    Ref<ESEntity> child = make<ESEntity>();
                    listen(*child);
                    parent->addChild(child);
                    next.push_back(child);
                }
            level = next;
        }
        made->tree->setRegistered(true);
        made->tree->setActive(true);
        ESEngine::instance().update();  // the components join their system's list
        return made;
    }();
    return *s;
}

void engineUpdate(benchmark::State& state) {
    scene();
    for (auto _ : state) ESEngine::instance().update();
}

void directHooks(benchmark::State& state) {
    const std::vector<ESComponent*>& components = scene().components;
    for (auto _ : state) {
        for (ESComponent* c : components) c->updateWithTimeElapsed(0.016);
        for (ESComponent* c : components) c->finalUpdate();
        benchmark::ClobberMemory();
    }
}

void treeMessage(benchmark::State& state) {
    Ref<ESEntity> tree = scene().tree;
    Ref<ESOutMsgDef> ping = make<ESOutMsgDef>(String("ping"));
    for (auto _ : state) tree->sendMessage(*ping);
}

void plainWalk(const ESEntity& e, ESMessage& message) {
    for (const Ref<ESComponent>& c : e.componentList()) c->onMessage(message);
    for (const Ref<ESEntity>& child : e.childList()) plainWalk(*child, message);
}

void treeWalk(benchmark::State& state) {
    Ref<ESEntity> tree = scene().tree;
    Ref<ESOutMsgDef> ping = make<ESOutMsgDef>(String("ping"));
    for (auto _ : state) {
        plainWalk(*tree, *ping);
        benchmark::ClobberMemory();
    }
}

void printSummary(const bench::BestTimes& times) {
    std::printf("engine update of 1,000 x 3 components / direct hooks: %.2f (goal <= 2)\n", times.ratio("engineUpdate", "directHooks"));
    std::printf("message to a 1,000-entity tree / plain walk: %.2f (goal <= 3)\n", times.ratio("treeMessage", "treeWalk"));
}

}  // namespace

int main(int argc, char** argv) {
    scene();
    benchmark::RegisterBenchmark("engineUpdate", engineUpdate)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("directHooks", directHooks)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("treeMessage", treeMessage)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    benchmark::RegisterBenchmark("treeWalk", treeWalk)->Unit(benchmark::kMicrosecond)->Apply(bench::withMin);
    return bench::run(argc, argv, printSummary);
}

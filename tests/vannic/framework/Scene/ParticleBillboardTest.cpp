// Particle billboards in a scene layer over the render core's emitter groups, and the
// particle decorator that keeps a drive star's main, event and status particles.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/ParticleDecorator.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"

namespace {

using Billboard = ParticleEmittersBillboardPrimitive;

class ParticleBillboardTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        SingletonSlot<ParticleSchemeManager>::reset();
        installed_ = std::make_unique<SceneInstalled>();
        layer_ = installed_->scene->mainLayer();
        VannicCameraBase* camera = layer_->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setUseOrientation(false);
        // "burst.sch": one particle living 0.1 s, so a cycle ends within a few frames;
        // "glow.sch": endless sprites.
        auto burst = spriteScheme(5);
        burst->totoalParticles = 1;
        burst->creationRateSequence = constantSequence(100.0f);
        burst->lifeSpanSequence = constantSequence(0.1f);
        burst->lifeSpanVarianceSequence = constantSequence(0.0f);
        CoreRenderApi::addScheme(std::move(burst), 0, 1, "burst.sch", nullptr);
        CoreRenderApi::addScheme(spriteScheme(6), 0, 1, "glow.sch", nullptr);
    }
    void TearDown() override {
        installed_.reset();
        SingletonSlot<ParticleSchemeManager>::reset();
        EffectRequestTest::TearDown();
    }
    // One frame of 1/30 s: the scene draws its layers, the render core updates its groups.
    void frame() {
        advance(1.0 / 30);
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(1.0 / 30);
        installed_->scene->drawFrame(1.0 / 30);
        CoreRenderApi::render();
    }
    // Frames until the billboard's group has ended (at most a second's worth).
    void playOut(const Billboard& billboard) {
        for (int i = 0; i < 30 && !billboard.isEnded(); ++i) frame();
        ASSERT_TRUE(billboard.isEnded());
    }
    static bool queued(const Billboard& billboard) {
        const CRDrawable* group = CRParticle2Manager::instance().lookup(billboard.emitterGroupKey());
        for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues())
            for (const CRDrawable* d : queue.drawables)
                if (d == group) return true;
        return false;
    }
    static const CRParticle2EmitterGroup& group(const Billboard& billboard) {
        return *CRParticle2Manager::instance().lookup(billboard.emitterGroupKey());
    }

    std::unique_ptr<SceneInstalled> installed_;
    SceneLayer* layer_ = nullptr;
};

TEST_F(ParticleBillboardTest, TheSameSchemeAgainChangesNothingUntilNilComesBetween) {
    Ref<Billboard> billboard = make<Billboard>();
    EXPECT_FALSE(billboard->isTappable());
    billboard->setSchemeFile("glow.sch", 3);
    billboard->setSchemeFile("glow.sch", 5);
    EXPECT_EQ(billboard->cycles(), 3);
    EXPECT_EQ(group(*billboard).properties().cycles, 3);
    billboard->setSchemeFile(String());
    EXPECT_EQ(billboard->particleSchemeFile(), "");
    billboard->setSchemeFile("glow.sch", 5);
    EXPECT_EQ(billboard->cycles(), 5);
    EXPECT_EQ(group(*billboard).properties().cycles, 5);
    EXPECT_EQ(group(*billboard).properties().file, "glow.sch");
    // Asking is harmless: the operation is not supported and says so.
    billboard->setEmitting(true);
}

TEST_F(ParticleBillboardTest, ADelayCountsFromTheLastDrawAndIsThenForgotten) {
    Ref<Billboard> billboard = make<Billboard>();
    billboard->setSchemeFile("glow.sch");
    billboard->setDelay(2);
    int firstFrame = 0;
    for (int i = 1; i <= 90 && firstFrame == 0; ++i) {
        frame();
        if (queued(*billboard)) firstFrame = i;
    }
    // Frame 60 is stamped 2 s after the billboard was made.
    EXPECT_GE(firstFrame, 60);
    EXPECT_LE(firstFrame, 61);
    EXPECT_EQ(billboard->delay(), 0);
    frame();
    EXPECT_TRUE(queued(*billboard));
}

TEST_F(ParticleBillboardTest, AZeroScaleDrawsNothingUntilRestored) {
    Ref<Billboard> billboard = make<Billboard>();
    billboard->setSchemeFile("glow.sch");
    frame();
    EXPECT_TRUE(queued(*billboard));
    billboard->setScale(Vertex{1, 0, 1});
    EXPECT_TRUE(billboard->hiddenByScale());
    frame();
    EXPECT_FALSE(queued(*billboard));
    billboard->setScale(Vertex{1, 1, 1});
    frame();
    EXPECT_TRUE(queued(*billboard));
}

TEST_F(ParticleBillboardTest, AWaitingBillboardStartsInTheFrameBothOthersHaveEnded) {
    Ref<Billboard> first = make<Billboard>(), second = make<Billboard>(), waiting = make<Billboard>();
    first->setSchemeFile("burst.sch", 1);
    second->setSchemeFile("burst.sch", 2);
    waiting->setSchemeFile("glow.sch");
    waiting->waitForParticle(first.get());
    waiting->waitForParticle(second.get());
    waiting->waitForParticle(nullptr);
    playOut(*first);
    EXPECT_FALSE(second->isEnded());
    EXPECT_TRUE(waiting->isWaitingForParticles());
    frame();
    EXPECT_FALSE(queued(*waiting));
    playOut(*second);
    EXPECT_FALSE(waiting->isWaitingForParticles());
    frame();
    EXPECT_TRUE(queued(*waiting));

    // A billboard its owner let go counts as ended; two waiting on each other leak nothing.
    Ref<Billboard> gone = make<Billboard>();
    gone->setSchemeFile("glow.sch");
    Ref<Billboard> other = make<Billboard>();
    other->waitForParticle(gone.get());
    gone->waitForParticle(other.get());
    EXPECT_TRUE(other->isWaitingForParticles());
    WeakRef<Billboard> watched(gone);
    gone = nullptr;
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(other->isWaitingForParticles());
}

TEST_F(ParticleBillboardTest, AScaleActsAboutTheCentreAndAnglesTurnTheTransform) {
    Ref<Billboard> billboard = make<Billboard>();
    billboard->setPosition(Vertex{3, 1, -2});
    billboard->setSchemeFile("glow.sch");
    billboard->setScale(Vertex{2, 2, 2});
    frame();
    const Vertex c = billboard->billBoardCenter();
    const CRMatrix4& m = group(*billboard).properties().parentTransform.matrix;
    Vertex centre = c, step{c.x + 1, c.y - 0.5f, c.z + 2};
    m.transformPoint(centre);
    m.transformPoint(step);
    EXPECT_NEAR(centre.x, c.x, 1e-5);
    EXPECT_NEAR(centre.y, c.y, 1e-5);
    EXPECT_NEAR(centre.z, c.z, 1e-5);
    EXPECT_NEAR(step.x, c.x + 2, 1e-5);
    EXPECT_NEAR(step.y, c.y - 1, 1e-5);
    EXPECT_NEAR(step.z, c.z + 4, 1e-5);

    // A quarter turn about y (right-handed: x goes to -z) after the scale.
    billboard->setScale(Vertex{1, 1, 1});
    billboard->setAngle(Vertex{0, 90, 0});
    frame();
    Vertex x{1, 0, 0};
    group(*billboard).properties().parentTransform.matrix.transformPoint(x);
    EXPECT_NEAR(x.x, 0, 1e-5);
    EXPECT_NEAR(x.z, -1, 1e-5);
}

TEST_F(ParticleBillboardTest, AnUnchangedBillboardSendsNothingButIsStillListed) {
    Ref<Billboard> billboard = make<Billboard>();
    billboard->setSchemeFile("glow.sch");
    billboard->setRotation(15);
    frame();
    EXPECT_EQ(group(*billboard).properties().rotation, 15);
    EXPECT_EQ(group(*billboard).properties().crCameraKey, layer_->camera()->crCameraKey());
    EXPECT_FALSE(billboard->emitterGroupProperties().dirty);
    // Changed behind the billboard's back: a send would put 15 back.
    CRParticle2EmitterGroupProperties changed = group(*billboard).properties();
    changed.rotation = 40;
    CoreRenderApi::setEmitterGroupProperties(billboard->emitterGroupKey(), &changed);
    frame();
    EXPECT_TRUE(queued(*billboard));
    EXPECT_EQ(group(*billboard).properties().rotation, 40);
    billboard->setAlphaMultiplier(0.5f);
    frame();
    EXPECT_EQ(group(*billboard).properties().rotation, 15);
    EXPECT_EQ(group(*billboard).properties().alphaMultiplier, 0.5f);
}

// ---- the decorator ----

class Owner : public DriveStar, public ParticleDecoratorCallBack {
public:
    const ItemBase* item() const override { return item_.get(); }
    String particleScheme() const override { return scheme_; }
    bool shouldShowParticle() const override { return show_; }
    int32_t overrideLayer() const override { return overrideLayer_; }

    Ref<ItemBase> item_;
    String scheme_ = "glow";
    bool show_ = true;
    int32_t overrideLayer_ = 0;
};

class ParticleDecoratorTest : public ParticleBillboardTest {
protected:
    void SetUp() override {
        ParticleBillboardTest::SetUp();
        owner_ = make<Owner>();
        decorator_ = make<ParticleDecorator>();
        decorator_->initWithOwner(owner_.get());
    }
    void TearDown() override {
        decorator_ = nullptr;
        ParticleBillboardTest::TearDown();
    }

    Ref<Owner> owner_;
    Ref<ParticleDecorator> decorator_;
};

TEST_F(ParticleDecoratorTest, TheMainParticleComesFromTheOwnerAndItsItem) {
    Ref<ItemBase> item = make<ItemBase>();
    item->setWidth(240);
    item->setHeight(360);
    Mutable<Dictionary> view = Dictionary::mutableDictionary();
    view->setObject(Value(1.5), "particleOffsetX");
    item->setItemView(view);
    owner_->item_ = item;
    owner_->overrideLayer_ = 4;
    EXPECT_EQ(decorator_->callBack(), static_cast<ParticleDecoratorCallBack*>(owner_.get()));
    EXPECT_EQ(decorator_->sceneLayerName(), "main");

    Billboard* main = decorator_->showParticle(String());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->particleSchemeFile(), "glow.sch");
    EXPECT_EQ(main->cycles(), -1);
    EXPECT_FALSE(main->hidden());
    EXPECT_EQ(main->priority(), 2);
    EXPECT_EQ(main->overrideLayer(), 4);
    EXPECT_EQ(main->owner(), owner_.get());
    EXPECT_EQ((std::array<float, 3>{main->originalOffset().x, main->originalOffset().y, main->originalOffset().z}),
              (std::array<float, 3>{1.5f, 0, 0}));
    EXPECT_TRUE(decorator_->showingParticle());
    EXPECT_EQ(decorator_->showParticle("fx.PTKBIN")->particleSchemeFile(), "fx.PTKBIN");

    // An owner that shows no particles changes nothing.
    owner_->show_ = false;
    EXPECT_EQ(decorator_->showParticle("other"), main);
    EXPECT_EQ(main->particleSchemeFile(), "fx.PTKBIN");
    // No name at all lets the main particle go.
    owner_->show_ = true;
    owner_->scheme_ = String();
    EXPECT_EQ(decorator_->showParticle(String()), nullptr);
    EXPECT_TRUE(decorator_->showingParticle());

    std::array<Primitive*, 4> list{};
    decorator_->showEventParticle("burst");
    decorator_->showStatusParticle("glow", false);
    EXPECT_EQ(decorator_->billboardList(list, 2), 4);
    EXPECT_EQ(decorator_->billboardList(list, 3), 4);
}

TEST_F(ParticleDecoratorTest, TheMainParticlesLayerHoldsForTheOneThereIsAndOneMadeLater) {
    owner_->scheme_ = String();
    decorator_->setParticleLayer(100, 7);
    std::array<Primitive*, 2> list{};
    EXPECT_EQ(decorator_->billboardList(list, 0), 0) << "setting the layer makes no billboard";
    EXPECT_EQ(decorator_->layer(), 100);

    Billboard* main = decorator_->showParticle("glow");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->layer(), 100);
    EXPECT_EQ(main->priority(), 7);
    decorator_->setParticleLayer(150, 3);
    EXPECT_EQ(main->layer(), 150);
    EXPECT_EQ(main->priority(), 3);
    EXPECT_EQ(decorator_->showParticle("glow"), main) << "the same scheme keeps its billboard";
}

TEST_F(ParticleDecoratorTest, AnEndedEventParticleIsReusedAndReplaysItsScheme) {
    Billboard* first = decorator_->showEventParticle("burst", Vertex{1, 0, 1}, 3, 7, true);
    EXPECT_EQ(first->particleSchemeFile(), "burst.sch");
    EXPECT_EQ(first->cycles(), 1);
    EXPECT_EQ(first->layer(), 3);
    EXPECT_EQ(first->priority(), 7);
    EXPECT_TRUE(first->horizontalFlip());
    // A second while the first plays is a new one.
    Billboard* second = decorator_->showEventParticle("burst");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->priority(), 21);
    playOut(*first);
    playOut(*second);
    EXPECT_EQ(decorator_->showEventParticle("burst"), first);
    EXPECT_EQ(decorator_->eventParticleBillboards().size(), 2u);
    EXPECT_FALSE(first->isEnded());
    frame();
    EXPECT_TRUE(queued(*first));
    // Only the ended one goes.
    decorator_->updateParticles();
    EXPECT_EQ(decorator_->eventParticleBillboards().size(), 1u);
    EXPECT_EQ(decorator_->eventParticleBillboards()[0].get(), first);
    decorator_->removeEventParticlesWithScheme("burst");
    EXPECT_TRUE(decorator_->eventParticleBillboards().empty());
}

TEST_F(ParticleDecoratorTest, StatusParticlesAreKeptByNameAndWaitForTheRunningEvents) {
    Billboard* event = decorator_->showEventParticle("burst");
    Billboard* status = decorator_->showStatusParticle("glow");
    EXPECT_EQ(status->cycles(), -1);
    EXPECT_EQ(status->priority(), 10);
    EXPECT_TRUE(status->isWaitingForParticles());
    EXPECT_EQ(decorator_->showStatusParticle("glow"), status);
    EXPECT_EQ(decorator_->showStatusParticle(String()), nullptr);
    Billboard* eager = decorator_->showStatusParticle("spark", false);
    EXPECT_FALSE(eager->isWaitingForParticles());
    frame();
    EXPECT_FALSE(queued(*status));
    playOut(*event);
    frame();
    EXPECT_TRUE(queued(*status));
    EXPECT_EQ(decorator_->statusParticleBillboards().size(), 2u);
    decorator_->removeStatusParticle("glow");
    EXPECT_EQ(decorator_->statusParticleBillboards().size(), 1u);
}

TEST_F(ParticleDecoratorTest, APlayingEventIsFoundThroughTheGameDataWithItsSizeAsText) {
    Mutable<Dictionary> table = Dictionary::mutableDictionary();
    table->setObject(Value(String("burst")), "harvest3x3");
    table->setObject(Value(String("ring.ptkbin")), "sold3x3");
    table->setObject(Value(String("burst")), "%n%s%dx%d");
    Mutable<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject(Value(table), "eventParticles");
    ContentContext::game()->setDriveStarData(data);
    EXPECT_FALSE(decorator_->isPlayingParticle("harvest%dx%d", 3));
    decorator_->showEventParticle("burst");
    EXPECT_TRUE(decorator_->isPlayingParticle("harvest%dx%d", 3));
    EXPECT_FALSE(decorator_->isPlayingParticle("harvest%dx%d", 2));
    EXPECT_FALSE(decorator_->isPlayingParticle("sold%dx%d", 3));
    // Format characters elsewhere in the name stay text.
    EXPECT_FALSE(decorator_->isPlayingParticle("%n%s%dx%d", 3));
    decorator_->showEventParticle("ring.ptkbin");
    EXPECT_TRUE(decorator_->isPlayingParticle("sold%dx%d", 3));
}

TEST_F(ParticleDecoratorTest, KillingAndRevivingSwitchGenerationOnlyOnAChange) {
    Billboard* main = decorator_->showParticle("glow");
    Billboard* status = decorator_->showStatusParticle("glow", false);
    Billboard* event = decorator_->showEventParticle("burst");
    const auto generating = [](const Billboard* b) { return b->emitterGroupProperties().allowGeneration; };
    struct Step {
        const char* action;
        bool main, status, showing, showingStatus;
    } steps[] = {
        {"killParticles", false, false, false, true},
        {"killParticles", false, false, false, true},
        {"reviveParticles", true, true, true, true},
        {"reviveParticles", true, true, true, true},
        {"killStatusParticles", true, false, true, false},
        {"killParticles", false, false, false, false},
        {"reviveParticles", true, false, true, false},
        {"reviveStatusParticles", true, true, true, true},
    };
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "killParticles") decorator_->killParticles();
        if (action == "reviveParticles") decorator_->reviveParticles();
        if (action == "killStatusParticles") decorator_->killStatusParticles();
        if (action == "reviveStatusParticles") decorator_->reviveStatusParticles();
        EXPECT_EQ(generating(main), step.main) << step.action;
        EXPECT_EQ(generating(status), step.status) << step.action;
        EXPECT_TRUE(generating(event)) << step.action;
        EXPECT_EQ(decorator_->showingParticle(), step.showing) << step.action;
        EXPECT_EQ(decorator_->showingStatusParticle(), step.showingStatus) << step.action;
    }
    // A status particle made while killed starts without generation.
    decorator_->killParticles();
    EXPECT_FALSE(generating(decorator_->showStatusParticle("spark", false)));
    decorator_->reviveParticles();
    EXPECT_TRUE(generating(decorator_->showStatusParticle("spark", false)));
}

}  // namespace

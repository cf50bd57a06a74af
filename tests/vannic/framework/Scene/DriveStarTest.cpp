#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SelfRefreshDriveStar.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

// Hit at a fixed distance along the line's +x direction, or not at all.
class FakePrimitive : public Primitive {
public:
    explicit FakePrimitive(float distance = -1) : distance_(distance) {}
    bool intersectsWithRay(const Line& line, Vertex* out) override {
        if (distance_ < 0) return false;
        *out = {line.start.x + distance_, line.start.y, line.start.z};
        return true;
    }
    void updatePosition() override { ++positionUpdates; }
    void setOverrideLayer(int32_t layer) override { overrideLayer = layer; }
    void setAlphaMultiplier(float value) override { alpha = value; }

    int positionUpdates = 0;
    int32_t overrideLayer = 0;
    float alpha = 1;

private:
    float distance_;
};

class ListedStar : public DriveStar {
public:
    int32_t billboardList(std::span<Primitive*> list) override {
        const size_t n = std::min(list.size(), entries.size());
        for (size_t i = 0; i < n; ++i) list[i] = entries[i];
        return static_cast<int32_t>(entries.size());  // may claim more than fit
    }
    std::vector<Primitive*> entries;
};

Ref<FakePrimitive> primitive(float distance, bool hidden = false, bool tappable = true) {
    Ref<FakePrimitive> p = make<FakePrimitive>(distance);
    p->setHidden(hidden);
    p->setIsTappable(tappable);
    return p;
}

TEST(DriveStar, HitsAnswerTheNearestDistanceAndListEveryPrimitiveHitInListOrder) {
    const Line ray{{1, 2, 3}, {100, 2, 3}};
    struct Case {
        const char* what;
        std::vector<Ref<FakePrimitive>> primitives;
        float nearest;
        std::vector<size_t> hits;  // indices into primitives
    };
    const std::vector<Case> cases = {
        {"a hidden one is skipped", {primitive(5, true), primitive(12)}, 12, {1}},
        {"nothing hit", {primitive(-1), primitive(7, false, false)}, DriveStar::kNoHit, {}},
        {"nearest wins, list order kept", {primitive(9), primitive(4)}, 4, {0, 1}},
        {"empty list", {}, DriveStar::kNoHit, {}},
    };
    for (const Case& c : cases) {
        Ref<ListedStar> star = make<ListedStar>();
        for (const auto& p : c.primitives) star->entries.push_back(p.get());
        star->entries.insert(star->entries.begin(), nullptr);  // null placeholders are skipped
        std::vector<Primitive*> hits;
        EXPECT_FLOAT_EQ(star->intersectsWithRay(ray, &hits), c.nearest) << c.what;
        ASSERT_EQ(hits.size(), c.hits.size()) << c.what;
        for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i], c.primitives[c.hits[i]].get()) << c.what;
        EXPECT_EQ(star->isIntersectingWithRay(ray), c.nearest < DriveStar::kNoHit) << c.what;
    }
    EXPECT_EQ(DriveStar::kNoHit, 3.4028235e38f);
}

TEST(DriveStar, AListLongerThanFiftyIsCutAtFifty) {
    Ref<ListedStar> star = make<ListedStar>();
    std::vector<Ref<FakePrimitive>> owned;
    for (int i = 0; i < 60; ++i) {
        owned.push_back(primitive(static_cast<float>(60 - i)));
        star->entries.push_back(owned.back().get());
    }
    EXPECT_EQ(star->DriveStar::billboardList()->count(), 50u);
    // The nearest ones (beyond 50) are not seen.
    EXPECT_FLOAT_EQ(star->intersectsWithRay(Line{{0, 0, 0}, {1, 0, 0}}, nullptr), 11);
    star->updatePosition();
    EXPECT_EQ(owned[49]->positionUpdates, 1);
    EXPECT_EQ(owned[50]->positionUpdates, 0);
}

TEST(DriveStar, PositionLayerAndPrimitivesFollowTheDriveStar) {
    Ref<ListedStar> star = make<ListedStar>();
    Ref<FakePrimitive> p = primitive(1);
    star->entries = {p.get(), nullptr};
    star->setPosition({0, 0, 0});
    EXPECT_EQ(p->positionUpdates, 0);  // equal to the stored one
    star->setPosition({1, 0, 0});
    EXPECT_EQ(p->positionUpdates, 1);
    star->setOverrideLayer(7);
    EXPECT_EQ(p->overrideLayer, 7);
}

// A model whose drive stars report what happens to them into a shared log.
struct Log {
    std::vector<std::string> lines;
};

class LoggingStar : public DriveStar {
public:
    LoggingStar(Log* log, int id) : log_(log), id_(id) {}
    void refresh() override { log_->lines.push_back("refresh " + std::to_string(id_)); }
    void updatePosition() override { log_->lines.push_back("updatePosition " + std::to_string(id_)); }
    void clear() override {
        log_->lines.push_back("clear " + std::to_string(id_));
        DriveStar::clear();
    }

private:
    Log* log_;
    int id_;
};

class LoggingModel : public DriveModel {
public:
    explicit LoggingModel(Log* log) : log_(log) {}
    Ref<DriveStar> driveStarInstanceForThisModel() override {
        Ref<DriveStar> star = make<LoggingStar>(log_, ++made_);
        star->initWithModel(this);
        return star;
    }

private:
    Log* log_;
    int made_ = 0;
};

TEST(DriveModel, ADirtyDriveStarIsClearedBeforeTheNewOneIsRefreshedAndPlaced) {
    DriveModel::setCanRenderItemsHook([] { return true; });
    Log log;
    {
        Ref<LoggingModel> model = make<LoggingModel>(&log);
        Ref<DriveStar> first = model->associatedView();
        EXPECT_EQ(model->associatedView(), first);
        model->setAssociatedViewDirty(true);
        Ref<DriveStar> second = model->associatedView();
        EXPECT_NE(second, first);
        EXPECT_FALSE(model->associatedViewDirty());
    }
    DriveModel::setCanRenderItemsHook(nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"refresh 1", "updatePosition 1", "clear 1", "refresh 2", "updatePosition 2",
                                                   "clear 2"}));  // the last when the model goes
}

class SelfRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        GameLoopTimerSelector::setGameLoopHooks([this](const Ref<GameLoopTimerSelector>& t) { added_.push_back(t); },
                                                     [this](const Ref<GameLoopTimerSelector>& t) {
                                                         t->setIsValid(false);
                                                         removed_.push_back(t);
                                                     });
    }
    void TearDown() override { GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr); }

    std::vector<Ref<GameLoopTimerSelector>> added_, removed_;
};

TEST_F(SelfRefresh, OneTimerPerFrequencyAndNoneForZero) {
    Ref<SelfRefreshDriveStar> star = make<SelfRefreshDriveStar>();
    star->initWithModel(nullptr, 4);
    star->setRefreshFrequency(4);
    ASSERT_EQ(added_.size(), 1u);
    EXPECT_DOUBLE_EQ(added_[0]->repeatInterval(), 0.25);
    EXPECT_EQ(added_[0]->selector(), "selfRefresh");
    star->setRefreshFrequency(10);
    EXPECT_EQ(removed_.size(), 1u);
    ASSERT_EQ(added_.size(), 2u);
    EXPECT_DOUBLE_EQ(added_[1]->repeatInterval(), static_cast<double>(1.0f / 10.0f));
    star->setRefreshFrequency(0);
    EXPECT_EQ(removed_.size(), 2u);
    EXPECT_FALSE(star->timerSelector());
    star->setRefreshFrequency(-3);
    EXPECT_EQ(added_.size(), 2u);
    star->setRefreshFrequency(2);
    star->clear();
    EXPECT_EQ(removed_.size(), 3u);
    EXPECT_EQ(star->refreshFrequency(), 0);
}

TEST_F(SelfRefresh, FadesStepHalfTheIntervalAndStopAtTheEnds) {
    struct Counting : SelfRefreshDriveStar {
        void animatedHideDidStart() override { ++hides; }
        void animatedUnhideDidStart() override { ++unhides; }
        int hides = 0, unhides = 0;
    };
    Ref<Counting> star = make<Counting>();
    star->initWithModel(nullptr, 0);
    Ref<FakePrimitive> p = primitive(1);
    Primitive* list[] = {p.get(), nullptr};

    star->selfRefreshHideAnimation(list, 10);
    EXPECT_FLOAT_EQ(star->alphaMultiplier(), 0.95f);
    EXPECT_FLOAT_EQ(p->alpha, 0.95f);
    for (int i = 1; i < 20; ++i) star->selfRefreshHideAnimation(list, 10);
    EXPECT_EQ(star->alphaMultiplier(), 0.0f);
    star->selfRefreshHideAnimation(list, 10);
    EXPECT_EQ(star->alphaMultiplier(), 0.0f);
    EXPECT_EQ(star->hides, 1);

    star->selfRefreshShowAnimation(list, 0);  // frequency 0: one step all the way
    EXPECT_EQ(star->alphaMultiplier(), 1.0f);
    EXPECT_EQ(p->alpha, 1.0f);
    EXPECT_EQ(star->unhides, 1);
    star->selfRefreshHideAnimation(list);  // the drive star's own frequency, 0
    EXPECT_EQ(star->alphaMultiplier(), 0.0f);
    EXPECT_EQ(star->hides, 2);
}

}  // namespace

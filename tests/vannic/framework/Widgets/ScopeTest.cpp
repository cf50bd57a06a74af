// Release scopes, handles and default instances.

#include <stdexcept>

#include "WidgetsFixture.h"
#include "vannic/framework/Widgets/core/Object.h"
#include "vannic/framework/Widgets/drawing/Animation.h"
#include "vannic/framework/Widgets/widgets/ImageView.h"
#include "vannic/framework/Widgets/widgets/LabelView.h"

namespace widgets_test {
namespace {

class ScopeTest : public WidgetsTest {};

TEST_F(ScopeTest, ObjectMadeWithoutScopeBelongsToItsCreator) {
    Probe* probe = Core::create<Probe>();
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
}

TEST_F(ScopeTest, HeldObjectOutlivesScopeUntilItsHandleMovesOn) {
    Core::attrib<Probe> handle;
    {
        Core::AutoreleaseScope scope;
        handle = Core::create<Probe>();
        EXPECT_EQ(handle->retainCount(), 2u);
    }
    EXPECT_EQ(handle->retainCount(), 1u);
    EXPECT_EQ(liveProbes(), 1);
    {
        Core::AutoreleaseScope scope;
        handle = Core::create<Probe>();
    }
    EXPECT_EQ(liveProbes(), 1);
    handle = nullptr;
    EXPECT_EQ(liveProbes(), 0);
}

TEST_F(ScopeTest, UnheldObjectIsFreedWhenItsScopeCloses) {
    {
        Core::AutoreleaseScope scope;
        Core::create<Probe>();
        EXPECT_EQ(liveProbes(), 1);
    }
    EXPECT_EQ(liveProbes(), 0);
}

TEST_F(ScopeTest, InnerScopeOwnsWhatIsMadeWhileItIsOpen) {
    std::vector<int> released;
    Core::AutoreleaseScope outer;
    Probe* early = Core::create<Probe>(&released, 1);
    {
        Core::AutoreleaseScope inner;
        Core::create<Probe>(&released, 2);
        EXPECT_EQ(Core::AutoreleaseScope::openScopes(), 2u);
    }
    EXPECT_EQ(released, std::vector<int>{2});
    EXPECT_EQ(early->retainCount(), 1u);
}

TEST_F(ScopeTest, ReleasesInCreationOrderAlsoWhenUnwinding) {
    std::vector<int> released;
    try {
        Core::AutoreleaseScope scope;
        for (int id = 1; id <= 4; ++id) Core::create<Probe>(&released, id);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ScopeTest, CountIsNotLimitedToSixteenBits) {
    Core::attrib<Probe> handle;
    {
        Core::AutoreleaseScope scope;
        handle = Core::create<Probe>();
    }
    handle->retain(70000);
    handle->release(70000);
    EXPECT_EQ(handle->retainCount(), 1u);
    EXPECT_EQ(liveProbes(), 1);
    handle = nullptr;
}

TEST_F(ScopeTest, SelfAssignmentKeepsTheCount) {
    Core::attrib<Probe> handle;
    {
        Core::AutoreleaseScope scope;
        handle = Core::create<Probe>();
    }
    Probe* same = handle.get();
    handle = same;
    EXPECT_EQ(same->retainCount(), 1u);
    handle = nullptr;
}

TEST_F(ScopeTest, DefaultInstancesSurviveScopesAndStandInForEmptyHandles) {
    Drawing::Layer* defaultLayer;
    {
        Core::AutoreleaseScope scope;
        defaultLayer = Drawing::Layer::defaultInstance();
        Core::attrib<Drawing::Layer> held(defaultLayer);
    }
    EXPECT_GE(defaultLayer->retainCount(), 1u);
    EXPECT_EQ(Drawing::Layer::defaultInstance(), defaultLayer);

    const Core::attrib<Drawing::Layer> empty;
    EXPECT_EQ(&*empty, defaultLayer);
    EXPECT_EQ(empty->position, (Drawing::IntPoint{0, 0}));
    EXPECT_EQ(empty->size, (Drawing::IntSize{0, 0}));
    EXPECT_EQ(empty->alpha, 1.0f);
    EXPECT_TRUE(empty->visible);

    const Core::attrib<Drawing::Animation> noAnimation;
    EXPECT_EQ(noAnimation.operator->(), Drawing::Animation::defaultInstance());
    const Core::attrib<Core::TimerAction> noAction;
    EXPECT_EQ(noAction.operator->(), Core::TimerAction::defaultInstance());

    // Widget types have instances of their own, not the plain view's.
    const Core::attrib<Widgets::ImageView> noImageView;
    ASSERT_NE(noImageView.operator->(), nullptr);
    EXPECT_EQ(noImageView.operator->(), Widgets::ImageView::defaultInstance());
    EXPECT_NE(noImageView->imageLayer(), nullptr);
    const Core::attrib<Widgets::LabelView> noLabel;
    ASSERT_NE(noLabel.operator->(), nullptr);
    EXPECT_EQ(noLabel.operator->(), Widgets::LabelView::defaultInstance());
    EXPECT_NE(noLabel->textLayer(), nullptr);
}

}  // namespace
}  // namespace widgets_test

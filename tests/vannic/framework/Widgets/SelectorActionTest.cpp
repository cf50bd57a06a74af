// Selector actions: operations called by selector text, with the argument the action gives
// turned into what the platform side expects.

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/SelectorAction.h"
#include "tests/test_support/UnansweredCalls.h"

namespace widgets_test {
namespace {

class SelectorTarget : public Object {
    DECLARE_CLASS(SelectorTarget, Object)
public:
    void clicked() { ++bareCalls; }
    void clickedBy(GLView* sender) { senders.push_back(sender); }
    void created(Widgets::ButtonView* view) { buttons.push_back(view); }
    int dimensionForIndex(uint32_t index) { return static_cast<int>(index) * 10; }
    double ratioForIndex(uint32_t index) { return index * 0.5; }
    void takesNumber(int) { ++bareCalls; }
    void takesTwo(int, int) { ++bareCalls; }
    int bareCalls = 0;
    std::vector<GLView*> senders;
    std::vector<Widgets::ButtonView*> buttons;
};
BEGIN_METHODS(SelectorTarget)
METHOD("clicked", &SelectorTarget::clicked)
METHOD("clicked:", &SelectorTarget::clickedBy)
METHOD("created:", &SelectorTarget::created)
METHOD("dimensionForIndex:", &SelectorTarget::dimensionForIndex)
METHOD("ratioForIndex:", &SelectorTarget::ratioForIndex)
METHOD("takesNumber:", &SelectorTarget::takesNumber)
METHOD("takes:two:", &SelectorTarget::takesTwo)
END_METHODS

class SelectorActionTest : public ViewsTest {
protected:
    template <class R, class A>
    static Core::attrib<Core::Action<R, A>> action(Object* target, const char* selector) {
        Core::AutoreleaseScope scope;
        return Core::attrib<Core::Action<R, A>>(Core::create<Q7UI::SelectorAction<R, A>>(target, selector));
    }
    static void touch(GLView* root, Events::TouchEvent::Phase phase, Views::Point at) {
        Events::TouchEvent event(phase, at);
        root->handle()->dispatchEvent(event);
    }
};

TEST_F(SelectorActionTest, ButtonActionsByNameFireThroughTouches) {
    Ref<GLView> screen = GLView::create();
    screen->setFrame(makeRect(0, 0, 400, 300));
    Ref<GLButton> ok = GLView::create<GLButton>();
    ok->handle()->name = "ok";
    ok->setFrame(makeRect(10, 10, 50, 50));
    screen->addSubview(ok.get());
    Ref<SelectorTarget> target = make<SelectorTarget>();
    screen->setClickedTarget(target.get(), "clicked:", "ok");
    screen->setTouchedTarget(target.get(), "clicked", "ok");
    screen->setClickedTarget(target.get(), "clicked", "missing");
    screen->setTouchedTarget(nullptr, "clicked:", "ok");  // a nil target keeps the action

    touch(screen.get(), &Views::View::touchBegan, {20, 20});
    EXPECT_EQ(target->bareCalls, 1);
    EXPECT_TRUE(target->senders.empty());
    touch(screen.get(), &Views::View::touchEnded, {30, 30});
    EXPECT_EQ(target->senders, std::vector<GLView*>{ok.get()});
    // An end outside the button is no click.
    touch(screen.get(), &Views::View::touchBegan, {20, 20});
    touch(screen.get(), &Views::View::touchEnded, {200, 200});
    EXPECT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->bareCalls, 2);
}

TEST_F(SelectorActionTest, ResultsAndArgumentsKeepTheirKinds) {
    Ref<SelectorTarget> target = make<SelectorTarget>();
    EXPECT_EQ((action<int, uint32_t>(target.get(), "dimensionForIndex:")->invoke(7)), 70);
    EXPECT_EQ((action<float, uint32_t>(target.get(), "ratioForIndex:")->invoke(3)), 1.5f);

    Core::AutoreleaseScope scope;
    auto* button = Widgets::ButtonView::create();
    action<void, Widgets::ButtonView*>(target.get(), "created:")->invoke(button);
    EXPECT_EQ(target->buttons, std::vector<Widgets::ButtonView*>{button});
    EXPECT_EQ(button->userData(), nullptr);  // the framework object itself, no wrapper made
}

TEST_F(SelectorActionTest, NonRespondersAndMisfitsAnswerZeroWithoutACall) {
    Ref<SelectorTarget> target = make<SelectorTarget>();
    {
        ExpectUnansweredCalls unanswered;
        EXPECT_EQ((action<int, uint32_t>(target.get(), "unknown:")->invoke(1)), 0);
        EXPECT_EQ((action<Views::View*, uint32_t>(target.get(), "unknown:")->invoke(1)), nullptr);
        EXPECT_EQ((action<int, uint32_t>(nullptr, "dimensionForIndex:")->invoke(1)), 0);
        EXPECT_EQ(unanswered.names(), std::vector<std::string>{"unknown:"});
    }

    testing::internal::CaptureStdout();
    EXPECT_EQ((action<int, uint32_t>(target.get(), "ratioForIndex:")->invoke(1)), 0);
    EXPECT_EQ((action<int, uint32_t>(target.get(), "ratioForIndex:")->invoke(1)), 0);
    action<void, Views::View*>(target.get(), "takesNumber:")->invoke(nullptr);
    action<void, Views::View*>(target.get(), "takes:two:")->invoke(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(target->bareCalls, 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("*** Q7UI: ratioForIndex: of SelectorTarget"), std::string::npos) << out;

    auto kept = action<void, Views::View*>(target.get(), "clicked");
    target = nullptr;
    kept->invoke(nullptr);  // the target is gone: nothing happens
}

}  // namespace
}  // namespace widgets_test

// The view a scripted player names: found front to back by title, label, accessibility label
// or outlet, and refused, with the reason, where a finger could not tap it.

#include <gtest/gtest.h>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/ViewFinder.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

class ViewFinderTest : public UITest {
protected:
    Ref<UIButton> button(UIView* parent, const Rect& frame, const char* title) {
        Ref<UIButton> b = addView<UIButton>(parent, frame);
        b->setTitle(title, UIControl::StateNormal);
        return b;
    }
};

class DialogPanel : public UIView {
    DECLARE_CLASS(DialogPanel, UIView)
public:
    using UIView::UIView;
};
DEFINE_CLASS(DialogPanel)

TEST_F(ViewFinderTest, ANamedViewIsTappableOrRefusedWithTheReason) {
    button(window_.get(), makeRect(10, 10, 60, 30), "Buy");
    addView(window_.get(), makeRect(0, 0, 100, 50));  // lies over Buy and takes its touches
    button(window_.get(), makeRect(10, 100, 60, 30), "Hidden")->setHidden(true);
    button(window_.get(), makeRect(100, 100, 60, 30), "Ghost")->setAlpha(0);
    button(window_.get(), makeRect(200, 100, 60, 30), "Off")->setEnabled(false);
    button(window_.get(), makeRect(470, 100, 60, 30), "Far");
    Ref<UIView> locked = addView(window_.get(), makeRect(300, 100, 100, 100));
    locked->setUserInteractionEnabled(false);
    button(locked.get(), makeRect(0, 0, 60, 30), "Locked");
    Ref<UILabel> label = addView<UILabel>(window_.get(), makeRect(10, 200, 80, 20));
    label->setText("Score");
    Ref<UIView> icon = addView(window_.get(), makeRect(100, 200, 40, 40));
    icon->setAccessibilityLabel("Gem icon");
    Ref<UIView> coins = addView(window_.get(), makeRect(150, 200, 40, 40));
    setOutletName(*coins, "coinsButton");
    Ref<DialogPanel> panel = addView<DialogPanel>(window_.get(), makeRect(250, 230, 200, 80));
    button(window_.get(), makeRect(10, 260, 60, 30), "OK");
    button(panel.get(), makeRect(10, 10, 60, 30), "OK");

    const struct {
        ViewQuery query;
        const char* refusal;
        Point centre;
    } cases[] = {
        {{"Buy"}, "covered by UIView", {40, 25}},
        {{"Hidden"}, "hidden", {}},
        {{"Ghost"}, "fully transparent", {}},
        {{"Off"}, "disabled", {230, 115}},
        {{"Far"}, "outside the window", {500, 115}},
        {{"Locked"}, "disabled inside UIView", {330, 115}},
        {{"Nope"}, "no view named Nope", {}},
        {{"OK", 3}, "no view named OK#3 (2 visible)", {}},
        {{"Score"}, "", {50, 210}},
        {{"Gem icon"}, "", {120, 220}},
        {{"coinsButton"}, "", {170, 220}},
        {{"OK"}, "", {40, 275}},  // the front one: added after the panel, it lies over it
        {{"OK", 2}, "", {290, 255}},
        {{"OK", 1, "DialogPanel"}, "", {290, 255}},
        {{"Score", 1, "DialogPanel"}, "no view named Score in DialogPanel", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.query));
        const FoundView found = findTappableView(*window_, c.query);
        EXPECT_EQ(found.refusal, c.refusal);
        if (found.view && *c.refusal != 'h' && *c.refusal != 'f') EXPECT_EQ(found.centre, c.centre);
    }
}

}  // namespace

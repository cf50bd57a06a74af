// The stack menu: layout in four directions, toggling with slide, fade or none.

#include <gtest/gtest.h>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/UIToolkit/Q7StackMenu.h"

namespace {

class StackMenuTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        screen_ = view(makeRect(0, 0, 480, 320));
        button_ = make<UIButton>(makeRect(100, 200, 50, 50));
        screen_->addSubview(button_.get());
        for (int i = 0; i < 3; ++i) items_.push_back(make<UIView>(makeRect(0, 0, 40, 40)));
    }
    Ref<Q7StackMenu> menu(int direction, int animation, Point offset = {}, bool open = false) {
        Ref<Dictionary> params = Dictionary::mutableWith({{"menuPadding", 5}, {"menuDirection", direction}, {"menuAnimation", animation},
                                                          {"menuOpen", open}});
        if (offset.x != 0 || offset.y != 0) params->setObject(ValueConversion<Point>::to(offset), Value("menuOffset"));
        Ref<Q7StackMenu> made = Q7StackMenu::menu();
        made->setupMenu(button_.get(), items_, params.get());
        return made;
    }
    Ref<UIView> screen_;
    Ref<UIButton> button_;
    std::vector<Ref<UIView>> items_;
};

TEST_F(StackMenuTest, ARowToTheRightOpensBesideTheButtonAndSlidesBackBehindIt) {
    Ref<Q7StackMenu> m = menu(Q7StackMenu::Right, Q7StackMenu::Slide);
    EXPECT_EQ(items_[0]->frame(), makeRect(0, 5, 40, 40));
    EXPECT_EQ(items_[1]->frame().origin.x, 45);
    EXPECT_EQ(items_[2]->frame().origin.x, 90);
    EXPECT_EQ(m->openedMenuFrame(), makeRect(150, 200, 135, 45));
    EXPECT_EQ(m->closedMenuFrame(), makeRect(15, 200, 135, 45));
    EXPECT_EQ(m->menuContainer()->frame(), m->openedMenuFrame());
    EXPECT_EQ(m->menuContainer()->superview(), screen_.get());
    const auto& siblings = screen_->subviews();
    EXPECT_EQ(siblings[siblings.size() - 2].get(), m->menuContainer()) << "just below the button";
    EXPECT_EQ(m->itemsContainer()->transform().tx, -135);
    EXPECT_TRUE(m->menuContainer()->isHidden());

    button_->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(m->animating());
    EXPECT_FALSE(m->menuContainer()->isHidden());
    button_->sendActionsForControlEvents(UIControl::TouchUpInside);  // ignored while it runs
    at(0.5);
    EXPECT_FALSE(m->animating());
    EXPECT_TRUE(m->menuOpen());
    EXPECT_NEAR(shown(m->itemsContainer(), "transform.translation.x"), 0, 1e-9);
    at(0.6);
    EXPECT_TRUE(m->menuOpen()) << "the second press was ignored";
}

TEST_F(StackMenuTest, TheOtherDirectionsPlaceTheContainerByTheButton) {
    struct Case {
        int direction;
        Point offset;
        Rect open, closed;
    };
    for (const Case& c : {Case{Q7StackMenu::Left, {}, makeRect(-35, 200, 135, 45), makeRect(100, 200, 135, 45)},
                          Case{Q7StackMenu::Up, {0, 10}, makeRect(100, 75, 45, 135), makeRect(100, 200, 45, 135)},
                          Case{Q7StackMenu::Down, {}, makeRect(100, 250, 45, 135), makeRect(100, 115, 45, 135)}}) {
        Ref<Q7StackMenu> m = menu(c.direction, Q7StackMenu::Slide, c.offset);
        EXPECT_EQ(m->openedMenuFrame(), c.open) << c.direction;
        EXPECT_EQ(m->closedMenuFrame(), c.closed) << c.direction;
    }
}

TEST_F(StackMenuTest, WithoutAnAnimationTogglesCompleteAtOnceForGood) {
    Ref<Q7StackMenu> m = menu(Q7StackMenu::Right, 0);
    m->menuButtonPressed();
    EXPECT_EQ(m->animationDuration(), 0.0f);
    at(0);
    EXPECT_TRUE(m->menuOpen());
    m->menuButtonPressed();
    at(0);
    EXPECT_FALSE(m->menuOpen());
    EXPECT_TRUE(m->menuContainer()->isHidden());
    EXPECT_EQ(m->animationDuration(), 0.0f);
}

TEST_F(StackMenuTest, AFadingMenuStartsOpenWhenAskedAndFadesOut) {
    Ref<Q7StackMenu> m = menu(Q7StackMenu::Down, Q7StackMenu::Fade, {}, true);
    EXPECT_FALSE(m->menuContainer()->isHidden());
    EXPECT_EQ(m->menuContainer()->alpha(), 1);
    m->menuButtonPressed();
    at(0.25);
    EXPECT_NEAR(shown(m->menuContainer(), "opacity"), 0.5, 0.05);
    at(0.5);
    EXPECT_FALSE(m->menuOpen());
    EXPECT_TRUE(m->menuContainer()->isHidden());
}

TEST_F(StackMenuTest, AnUnknownDirectionLeavesItemsAloneAndTheMenuInert) {
    items_[1]->setFrame(makeRect(7, 8, 40, 40));
    Ref<Q7StackMenu> m = menu(9, Q7StackMenu::Slide);
    EXPECT_EQ(items_[1]->frame(), makeRect(7, 8, 40, 40));
    EXPECT_EQ(m->openedMenuFrame(), Rect{});
    EXPECT_EQ(m->closedMenuFrame(), Rect{});
    button_->sendActionsForControlEvents(UIControl::TouchUpInside);
    m->menuButtonPressed();
    at(1);
    EXPECT_FALSE(m->menuOpen());
    EXPECT_FALSE(m->animating());
}

}  // namespace

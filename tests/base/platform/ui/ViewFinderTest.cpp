// The view a scripted player names: found front to back by title, label, accessibility label
// or outlet, and refused, with the reason, where a finger could not tap it.

#include <gtest/gtest.h>

#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIViewController.h"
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

class ShopPage : public UIViewController {
    DECLARE_CLASS(ShopPage, UIViewController)
};
DEFINE_CLASS(ShopPage)

TEST_F(ViewFinderTest, ANamedViewIsTappableOrRefusedWithTheReason) {
    button(window_.get(), makeRect(10, 10, 60, 30), "Buy");
    addView(window_.get(), makeRect(0, 0, 100, 50));  // lies over Buy and takes its touches
    button(window_.get(), makeRect(10, 100, 60, 30), "Hidden")->setHidden(true);
    button(window_.get(), makeRect(100, 100, 60, 30), "Ghost")->setAlpha(0);
    button(window_.get(), makeRect(200, 100, 60, 30), "Off")->setEnabled(false);
    button(window_.get(), makeRect(470, 100, 60, 30), "Far");  // a sixth of it on the screen
    button(window_.get(), makeRect(490, 150, 60, 30), "Gone");
    // The lower strip of a button shows below a bar that covers its centre.
    button(window_.get(), makeRect(10, 150, 60, 40), "Strip");
    addView(window_.get(), makeRect(0, 140, 100, 40));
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
    // A row's name over the row's picture, which takes the touch; a label under a view.
    Ref<UIView> row = addView(window_.get(), makeRect(100, 280, 100, 30));
    addView(row.get(), makeRect(0, 0, 100, 30));
    addView<UILabel>(row.get(), makeRect(10, 5, 60, 20))->setText("Pip");
    addView<UILabel>(window_.get(), makeRect(300, 280, 60, 20))->setText("Under");
    addView(window_.get(), makeRect(290, 270, 100, 40));
    // A bar item's button and its caption below it, in front; a tile's name under the clear
    // button that takes the tile's taps.
    Ref<UIView> item = addView(window_.get(), makeRect(400, 10, 70, 60));
    button(item.get(), makeRect(0, 0, 70, 40), "Arena");
    addView<UILabel>(item.get(), makeRect(0, 40, 70, 20))->setText("Arena");
    // A card's price, in a holder that takes no touches, over the card's button.
    Ref<UIView> card = addView(window_.get(), makeRect(400, 200, 70, 60));
    button(card.get(), makeRect(0, 0, 70, 60), "");
    Ref<UIView> price = addView(card.get(), makeRect(0, 30, 70, 30));
    price->setUserInteractionEnabled(false);
    addView<UILabel>(price.get(), makeRect(0, 0, 70, 30))->setText("100");
    Ref<UIView> tile = addView(window_.get(), makeRect(400, 100, 70, 60));
    addView<UILabel>(tile.get(), makeRect(0, 0, 70, 20))->setText("Timber");
    addView<UIButton>(tile.get(), makeRect(0, 0, 70, 60));

    const struct {
        ViewQuery query;
        const char* refusal;
        Point centre;
    } cases[] = {
        {{"Buy"}, "covered by UIView", {40, 25}},
        {{"Hidden"}, "hidden", {}},
        {{"Ghost"}, "fully transparent", {}},
        {{"Off"}, "disabled", {230, 115}},
        // Where the centre cannot be tapped, the first point of an 8 x 8 grid over the view that can.
        {{"Far"}, "", {473.75, 101.875}},
        {{"Gone"}, "outside the window", {520, 165}},
        {{"Strip"}, "", {13.75, 182.5}},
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
        {{"Pip"}, "", {140, 295}},
        {{"Under"}, "covered by UIView", {330, 290}},
        {{"Arena"}, "", {435, 30}},
        {{"Arena", 2}, "", {435, 60}},
        {{"Timber"}, "", {435, 110}},
        {{"100"}, "", {435, 245}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.query));
        const FoundView found = findTappableView(*window_, c.query);
        EXPECT_EQ(found.refusal, c.refusal);
        if (found.view && *c.refusal != 'h' && *c.refusal != 'f') EXPECT_EQ(found.centre, c.centre);
    }
}

// Cards alike but for their titles: a card's button is found by the title it shows, whichever
// number it has among the cards' buttons; a title no card shows, or shows hidden, finds none,
// and a title two cards show leaves the number to choose between them.
TEST_F(ViewFinderTest, ACardsButtonIsFoundByTheTitleOfItsCard) {
    Ref<UIView> list = addView(window_.get(), makeRect(0, 0, 480, 300));
    const char* titles[] = {"Rope", "Star Shard", "Moon Scale", "Rope", "Secret"};
    for (int i = 0; i < 5; ++i) {
        Ref<UIView> card = addView(list.get(), makeRect(10 + 90 * i, 10, 80, 100));
        Ref<UILabel> title = addView<UILabel>(card.get(), makeRect(0, 0, 80, 20));
        title->setText(titles[i]);
        title->setHidden(i == 4);
        Ref<UIButton> info = button(card.get(), makeRect(50, 70, 30, 30), "i");
        setOutletName(*info, "infoButton");
    }
    // A title on the list itself holds every card: the nearest card wins all the same.
    addView<UILabel>(list.get(), makeRect(0, 200, 80, 20))->setText("Star Shard");

    const struct {
        ViewQuery query;
        const char* refusal;
        Point centre;
    } cases[] = {
        {{"infoButton", 1, {}, false, false, "Star Shard"}, "", {165, 95}},
        {{"i", 1, {}, false, false, "Moon Scale"}, "", {255, 95}},
        {{"infoButton", 1, {}, false, false, "Rope"}, "", {345, 95}},  // front to back: the later card first
        {{"infoButton", 2, {}, false, false, "Rope"}, "", {75, 95}},
        {{"infoButton", 1, {}, false, false, "Secret"}, "no view named infoButton in the view showing Secret", {}},
        {{"infoButton", 1, {}, false, false, "Frost"}, "no view named infoButton in the view showing Frost", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.query));
        const FoundView found = findTappableView(*window_, c.query);
        EXPECT_EQ(found.refusal, c.refusal);
        if (found.refusal.empty()) EXPECT_EQ(found.centre, c.centre);
    }
}

// A point's name is the one a script would tap it by, checked as a tap by name: a page's
// button by its controller's class, a clear button over a row's text by its outlet, a title
// that reads as a number in quotes; a clear button over nothing is refused; an alert draws
// its buttons itself and is found by their titles.
TEST_F(ViewFinderTest, APointIsNamedAsAScriptWouldTapItAndAnAlertsButtonsByTheirTitles) {
    Ref<ShopPage> page = make<ShopPage>();
    page->view()->setFrame(makeRect(100, 50, 300, 200));
    window_->addSubview(page->view());
    button(page->view(), makeRect(10, 10, 60, 30), "Close");
    Ref<UILabel> row = addView<UILabel>(page->view(), makeRect(10, 60, 200, 30));
    row->setText("Meadow seeds");
    Ref<UIButton> rowButton = addView<UIButton>(page->view(), makeRect(10, 60, 200, 30));
    setOutletName(*rowButton, "itemButton");
    Ref<UIButton> quest = addView<UIButton>(page->view(), makeRect(10, 120, 40, 40));
    setOutletName(*quest, "questButton");
    button(page->view(), makeRect(100, 120, 40, 40), "5");
    button(window_.get(), makeRect(10, 10, 60, 30), "Close");  // in front of the page's

    const struct {
        Point at;
        const char* name;
        const char* refusal;
    } points[] = {
        {{40, 25}, "Close", ""},
        {{140, 75}, "Close in ShopPage", ""},
        {{150, 125}, "itemButton", ""},
        {{130, 190}, "", "questButton: draws nothing"},
        {{220, 190}, "\"5\"", ""},
        {{450, 300}, "", ""},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.name);
        std::string refusal;
        EXPECT_EQ(tapNameAt(*window_, p.at, &refusal), p.name);
        EXPECT_EQ(refusal, p.refusal);
    }
    EXPECT_EQ(findTappableView(*window_, {"Close", 1, "ShopPage"}).centre, (Point{140, 75}));
    EXPECT_EQ(findTappableView(*window_, {"questButton"}).refusal, "draws nothing");

    Ref<UIAlertView> alert = make<UIAlertView>("Buy?", "For 5 gems", nullptr, "Nope", std::vector<String>{"Yep"});
    alert->show();
    window_->layoutIfNeeded();
    const FoundView yep = findTappableView(*window_, {"Yep"});
    EXPECT_EQ(yep.refusal, "");
    const Rect r = alert->buttonRect(1);
    EXPECT_EQ(yep.centre, alert->convertPointToView({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr));
    EXPECT_EQ(tapNameAt(*window_, yep.centre), "Yep");
    EXPECT_EQ(findTappableView(*window_, {"Close"}).refusal, "covered by UIView") << "the alert's backdrop takes every other touch";
}

}  // namespace

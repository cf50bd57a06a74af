// The screen check on small windows built for each kind of finding, each drawn over a
// board of one colour as the game view draws its frame: what it finds, and what it leaves.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UITextView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewFinder.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ScreenCheck.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// A page of the checked windows, so their views have an owner to be named by.
class CheckedPage : public UIViewController {
    DECLARE_CLASS(CheckedPage, UIViewController)
public:
    void loadView() override { setView(make<UIView>(makeRect(0, 0, 300, 160)).get()); }
    void closeTapped() {}
};
DEFINE_CLASS(CheckedPage)

// A guide over the page that hands every touch on to the page under it.
class PassingGuide : public XibDialogView {
    DECLARE_CLASS(PassingGuide, XibDialogView)
public:
    UIView* page = nullptr;
    UIView* hitTest(const Point& point, UIEvent* event) override {
        return page ? page->hitTest(convertPointToView(point, page), event) : nullptr;
    }
};
DEFINE_CLASS(PassingGuide)

// A switch that draws nothing, as the platform's once did.
class BlankSwitch : public UISwitch {
public:
    void drawRect(const Rect&) override {}
};

namespace {

const Ref<UIColor> kCream = UIColor::colorWithRed(0.96f, 0.9f, 0.75f, 1);
const Ref<UIColor> kWhite = UIColor::whiteColor(), kBlack = UIColor::blackColor();
const Ref<UIColor> kPurple = UIColor::colorWithRed(0.4f, 0.2f, 0.4f, 1), kNight = UIColor::colorWithRed(0.1f, 0.15f, 0.1f, 1);

// What each case builds: a window of 300 x 160 points holding the page, and the board's
// colour the frame shows under the views.
struct Built {
    Ref<UIWindow> window;
    Ref<CheckedPage> page;
    UIView& root() { return *page->view(); }
};

Built onPage() {
    Built b{make<UIWindow>(makeRect(0, 0, 300, 160)), make<CheckedPage>()};
    b.window->setHidden(false);
    b.page->view()->setBackgroundColor(nullptr);
    b.window->addSubview(b.page->view());
    return b;
}

template <class T>
Ref<T> added(UIView& into, const Rect& frame, const char* outlet) {
    Ref<T> view = make<T>();
    view->setFrame(frame);
    if (outlet) setOutletName(*view, outlet);
    into.addSubview(view.get());
    return view;
}

Ref<UILabel> label(UIView& into, const Rect& frame, const char* text, const Ref<UIColor>& ink, const char* outlet) {
    Ref<UILabel> l = added<UILabel>(into, frame, outlet);
    l->setText(text);
    l->setFont(UIFont::boldSystemFontOfSize(14));
    l->setTextColor(ink);
    l->setBackgroundColor(UIColor::clearColor());
    return l;
}

Ref<UIView> panel(UIView& into, const Rect& frame, const Ref<UIColor>& colour) {
    Ref<UIView> p = added<UIView>(into, frame, "panel");
    p->setBackgroundColor(colour);
    return p;
}

// A cream list that scrolls, clipping its rows, with a setting's caption in its first row.
Ref<UIScrollView> settingsList(UIView& into) {
    Ref<UIScrollView> list = added<UIScrollView>(into, makeRect(10, 40, 260, 60), "list");
    list->setBackgroundColor(kCream);
    list->setClipsToBounds(true);
    list->setContentSize({260, 200});
    label(*list, makeRect(10, 4, 150, 20), "Game music", kBlack, "musicCaption");
    return list;
}

// A picture of that many colours (one, or two halves) with pixels to judge, or one known
// by its name alone.
Ref<UIImage> picture(int width, int height, int colours) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool left = colours > 1 && x < width / 2;
            rgba.insert(rgba.end(), {uint8_t(left ? 200 : 40), uint8_t(left ? 60 : 90), uint8_t(left ? 30 : 160), 255});
        }
    return UIImage::imageWithRGBA(width, height, rgba.data());
}
Ref<UIImage> named(const char* name) { return make<UIImage>(String(name), Size{24, 24}); }

// A picture of a thing with pixels that hide what lies under it.
Ref<UIImageView> thing(UIView& into, const Rect& frame, const char* outlet) {
    Ref<UIImageView> view = added<UIImageView>(into, frame, outlet);
    view->setImage(picture(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height), 2));
    return view;
}

// A picture of a button's face: a body of one colour in a rim of another, `rim` pixels wide.
Ref<UIImage> rimmed(int width, int height, const Rgba8& body, const Rgba8& rim, int rimWidth) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x < rimWidth || y < rimWidth || x >= width - rimWidth || y >= height - rimWidth;
            const Rgba8& p = edge ? rim : body;
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    return UIImage::imageWithRGBA(width, height, rgba.data());
}
const Rgba8 kGreenBody{115, 191, 89, 255}, kGreenRim{51, 115, 38, 255}, kCreamBody{240, 226, 190, 255}, kPaleRim{225, 210, 170, 255};

// A titled button on the panel, and one on a face of its own: a blue fill with a white title.
Ref<UIButton> titled(UIView& into, const Rect& frame, const char* title, const char* outlet) {
    Ref<UIButton> button = added<UIButton>(into, frame, outlet);
    button->setTitle(title, UIControl::StateNormal);
    button->setTitleColor(kBlack, UIControl::StateNormal);
    return button;
}
Ref<UIButton> faced(UIView& into, const Rect& frame, const char* title, const char* outlet) {
    Ref<UIButton> button = titled(into, frame, title, outlet);
    button->setBackgroundColor(UIColor::colorWithRed(0.15f, 0.3f, 0.55f, 1));
    button->setTitleColor(kWhite, UIControl::StateNormal);
    return button;
}
// One on its face as wide as its title plus `spare` points (less, when negative).
Ref<UIButton> facedToItsText(UIView& into, double x, double y, double spare, const char* title, const char* outlet) {
    Ref<UIButton> button = faced(into, makeRect(x, y, 10, 40), title, outlet);
    button->setFrame(makeRect(x, y, textSize(title, button->titleLabel()->font().get()).width + spare, 40));
    return button;
}

// A close button on the page, as its interface file connects it.
Ref<UIButton> closeButton(Built& b, const Rect& frame) {
    Ref<UIButton> close = added<UIButton>(b.root(), frame, "closeButton");
    close->setTitle("X", UIControl::StateNormal);
    close->setTitleColor(kWhite, UIControl::StateNormal);
    close->setBackgroundColor(UIColor::colorWithRed(0.6f, 0.1f, 0.1f, 1));
    close->addTarget(b.page.get(), "closeTapped", UIControl::TouchUpInside);
    return close;
}

// An overlay over the whole window on a backdrop, a shade or clear, with a button that
// answers it.
void backdrop(Built& b, const Ref<UIColor>& fill) {
    Ref<UIView> shade = added<UIView>(b.root(), b.window->bounds(), "backdrop");
    shade->setBackgroundColor(fill);
    faced(*panel(*shade, makeRect(150, 40, 120, 80), kCream), makeRect(20, 40, 80, 30), "OK", "okButton");
}

// Its layer drawn a quarter larger while the test runs, as a pulse shows it at its height;
// its frame stays the resting one.
void pulsed(UIView& view) {
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath("transform.scale");
    a->setFromValue(Value(1.25));
    a->setToValue(Value(1.25));
    a->setDuration(1e6);
    view.layer()->addAnimation(a.get(), "pulse");
}

// The window drawn over the board as the frame is, at one pixel a point.
struct Drawn {
    std::vector<uint8_t> rgba;
    ScreenCheck::Frame frame;
};
Drawn drawOver(UIWindow& window, const Ref<UIColor>& board) {
    window.layoutIfNeeded();
    Ref<GraphicsContext> canvas = GraphicsContext::bitmap(window.bounds().size, 1, true);
    canvas->setFillColor(board.get());
    canvas->fillRect(window.bounds());
    window.layer()->renderInContext(*canvas);
    Drawn d;
    d.frame.width = canvas->pixelWidth();
    d.frame.height = canvas->pixelHeight();
    for (int y = 0; y < d.frame.height; ++y)
        for (int x = 0; x < d.frame.width; ++x) {
            const Rgba8 p = canvas->pixel(x, y);
            d.rgba.insert(d.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    d.frame.rgba = d.rgba.data();
    return d;
}

struct Case {
    const char* what;
    std::function<void(Built&)> build;
    std::set<std::string> found;  // "CLASS.outlet KIND"
    Ref<UIColor> board = UIColor::colorWithRed(0.2f, 0.45f, 0.2f, 1);
};

class ScreenCheckTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        registerClass<CheckedPage>();
        registerClass<PassingGuide>();
    }
};

std::set<std::string> findingsOf(const Case& c) {
    Built b = onPage();
    c.build(b);
    const Drawn d = drawOver(*b.window, c.board);
    std::set<std::string> found;
    for (const ScreenCheck::Finding& f : ScreenCheck::check(*b.window, d.frame)) found.insert(f.view + " " + f.kind);
    return found;
}

TEST_F(ScreenCheckTest, FindsEachKindOnlyWhereItIs) {
    const Rect close = makeRect(266, 4, 30, 30);
    // clang-format off
    const std::vector<Case> cases = {
        {"dark text on a cream panel", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 150, 20), "Meadow", kBlack, "nameLabel");
         }, {}},
        {"white text on a cream panel", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 150, 20), "Meadow", kWhite, "nameLabel");
         }, {"CheckedPage.nameLabel contrast"}},
        {"a text in its panel's own colour", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 150, 20), "Meadow", kCream, "nameLabel");
         }, {"CheckedPage.nameLabel contrast"}},
        {"white text on the pale board the frame shows under it", [&](Built& b) {
             closeButton(b, close);
             label(b.root(), makeRect(20, 50, 150, 20), "Meadow", kWhite, "plateLabel");
         }, {"CheckedPage.plateLabel contrast"}, UIColor::colorWithRed(0.9f, 0.9f, 0.85f, 1)},
        {"white text on the dark board", [&](Built& b) {
             closeButton(b, close);
             label(b.root(), makeRect(20, 50, 150, 20), "Meadow", kWhite, "plateLabel");
         }, {}, UIColor::colorWithRed(0.1f, 0.15f, 0.1f, 1)},
        {"a dialog's white title under a white button in front whose own title lies on it", [&](Built& b) {
             closeButton(b, close);
             Ref<XibDialogView> dialog = added<XibDialogView>(b.root(), makeRect(20, 40, 240, 110), "dialog");
             dialog->setBackgroundColor(kCream);
             Ref<UIButton> collect = added<UIButton>(*dialog, makeRect(60, 60, 120, 36), "collectButton");
             collect->setBackgroundColor(UIColor::colorWithRed(0.15f, 0.4f, 0.2f, 1));
             collect->setTitle("Collect", UIControl::StateNormal);
             collect->setTitleColor(kWhite, UIControl::StateNormal);
             Ref<UIButton> stop = added<UIButton>(b.root(), makeRect(116, 100, 100, 36), "stopButton");
             stop->setBackgroundColor(kWhite);
             stop->setTitle("Stop", UIControl::StateNormal);
             stop->setTitleColor(UIColor::colorWithRed(0.2f, 0.32f, 0.62f, 1), UIControl::StateNormal);
         }, {"XibDialogView.collectButton cut",  // legible where it shows, but partly under the button, its face apart where it shows
             "CheckedPage.stopButton faceless"}},  // white on the cream round it
        {"a button's white title on cream", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> send = added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 100, 30), "sendButton");
             send->setTitle("Send", UIControl::StateNormal);
             send->setTitleColor(kWhite, UIControl::StateNormal);
         }, {"CheckedPage.sendButton contrast", "CheckedPage.sendButton faceless"}},
        {"a name wider than its label", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 40, 20), "Grand Lumber Mill", kBlack, "nameLabel");
         }, {"CheckedPage.nameLabel cut"}},
        {"a name that shrinks to fit", [&](Built& b) {
             closeButton(b, close);
             Ref<UILabel> l = label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 100, 20), "Grand Lumber Mill", kBlack, "nameLabel");
             l->setAdjustsFontSizeToFitWidth(true);
             l->setMinimumScaleFactor(0.3);
         }, {}},
        {"a name that shrinks but not enough", [&](Built& b) {
             closeButton(b, close);
             Ref<UILabel> l = label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 40, 20), "Grand Lumber Mill", kBlack, "nameLabel");
             l->setAdjustsFontSizeToFitWidth(true);
             l->setMinimumScaleFactor(0.8);
         }, {"CheckedPage.nameLabel cut"}},
        {"a button's title a quarter point wider than the button, drawn with an ellipsis", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 40, 200, 56), kCream), 10, 8, -0.25, "Move", "moveButton");
         }, {"CheckedPage.moveButton cut"}},
        {"a button's title with a point to spare", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 40, 200, 56), kCream), 10, 8, 1, "Move", "moveButton");
         }, {}},
        {"a name a quarter point wider than its label, drawn with an ellipsis", [&](Built& b) {
             closeButton(b, close);
             Ref<UILabel> l = label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 100, 20), "Meadow", kBlack, "nameLabel");
             l->setFrame(makeRect(10, 10, textSize("Meadow", l->font().get()).width - 0.25, 20));
         }, {"CheckedPage.nameLabel cut"}},
        {"a name a quarter point wider than a label that clips, its glyphs whole", [&](Built& b) {
             closeButton(b, close);
             Ref<UILabel> l = label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 100, 20), "Meadow", kBlack, "nameLabel");
             l->setLineBreakMode(UILabel::LineBreakByClipping);
             l->setFrame(makeRect(10, 10, textSize("Meadow", l->font().get()).width - 0.25, 20));
         }, {}},
        {"a text view's story longer than it, scrolling to its end, and one that cannot scroll", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 100), kCream);
             const char* story = "The valley was quiet until the first egg hatched. Then came the lanterns, the mill and the market.";
             added<UITextView>(*p, makeRect(10, 10, 110, 60), "storyView")->setText(story);
             Ref<UITextView> stuck = added<UITextView>(*p, makeRect(130, 10, 110, 60), "hintView");
             stuck->setText(story);
             stuck->setScrollEnabled(false);
         }, {"CheckedPage.hintView cut"}},
        {"a name past the edge of a panel that clips", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 60, 40), kCream);
             p->setClipsToBounds(true);
             label(*p, makeRect(20, 10, 150, 20), "Meadow Habitat", kBlack, "nameLabel");
         }, {"CheckedPage.nameLabel cut"}},
        {"a button's title half under a bar drawn in front of it", [&](Built& b) {
             closeButton(b, close);
             faced(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 80, 30), "Menu", "menuButton");
             panel(b.root(), makeRect(0, 55, 60, 30), UIColor::colorWithRed(0.3f, 0.22f, 0.14f, 1));
         }, {"CheckedPage.menuButton cut"}},
        {"a title beside a bar drawn in front of it", [&](Built& b) {
             closeButton(b, close);
             faced(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(60, 10, 80, 30), "Menu", "menuButton");
             panel(b.root(), makeRect(0, 55, 60, 30), UIColor::colorWithRed(0.3f, 0.22f, 0.14f, 1));
         }, {}},
        {"a price struck through by a line in front of it", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             label(*p, makeRect(10, 10, 150, 30), "Meadow", kBlack, "nameLabel");
             panel(*p, makeRect(10, 24, 80, 3), kBlack);
         }, {}},
        {"a text under a faint veil in front of it", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 150, 20), "Meadow", kBlack, "nameLabel");
             panel(b.root(), makeRect(0, 55, 60, 30), UIColor::colorWithWhite(0, 0.3f));
         }, {}},
        {"a row half scrolled out of its list", [&](Built& b) {
             closeButton(b, close);
             Ref<UIScrollView> list = added<UIScrollView>(b.root(), makeRect(10, 40, 200, 40), "list");
             list->setBackgroundColor(kCream);
             list->setClipsToBounds(true);
             list->setContentSize({200, 200});
             list->setContentOffset({0, 20});
             label(*list, makeRect(10, 10, 150, 20), "Meadow", kBlack, "rowLabel");
         }, {}},
        {"two texts in one place", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             label(*p, makeRect(10, 10, 150, 20), "Population", kBlack, "populationLabel");
             label(*p, makeRect(14, 12, 150, 20), "Coins", kBlack, "coinsLabel");
         }, {"CheckedPage.coinsLabel overlap"}},
        {"a text drawn twice for its outline", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             label(*p, makeRect(11, 11, 150, 20), "Victory", UIColor::colorWithWhite(0.3f, 1), "shadeLabel");
             label(*p, makeRect(10, 10, 150, 20), "Victory", kBlack, "titleLabel");
         }, {}},
        {"texts side by side", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 100, 20), "Population", kBlack, "populationLabel");
             label(*p, makeRect(140, 10, 100, 20), "Coins", kBlack, "coinsLabel");
         }, {}},
        {"a text over a creature's picture", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             Ref<UIImageView> picture = added<UIImageView>(*p, makeRect(10, 10, 60, 60), "creatureView");
             picture->setImage(make<UIImage>(String("creature.png"), Size{60, 60}));
             label(*p, makeRect(10, 30, 150, 20), "0 coins/hour", kBlack, "rateLabel");
         }, {"CheckedPage.rateLabel overlap"}},
        {"a text over a picture of something else", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             Ref<UIImageView> picture = added<UIImageView>(*p, makeRect(10, 10, 60, 60), "frameView");
             picture->setImage(make<UIImage>(String("frame.png"), Size{60, 60}));
             label(*p, makeRect(10, 30, 150, 20), "0 coins/hour", kBlack, "rateLabel");
         }, {}},
        {"a name on the top band of a creature's panel", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             Ref<UIImageView> band = added<UIImageView>(*p, makeRect(0, 0, 200, 34), "dragonViewTopImageView");
             band->setImage(make<UIImage>(String("dialog_ind_dragon_view_top.png"), Size{200, 34}));
             label(*p, makeRect(10, 4, 150, 26), "Em", kBlack, "nameLabel");
         }, {}},
        {"a text beside a creature's picture", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 80), kCream);
             Ref<UIImageView> picture = added<UIImageView>(*p, makeRect(10, 10, 60, 60), "creatureView");
             picture->setImage(make<UIImage>(String("creature.png"), Size{60, 60}));
             label(*p, makeRect(80, 30, 150, 20), "0 coins/hour", kBlack, "rateLabel");
         }, {}},
        {"a coin's picture drawn over a count, hiding it", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             label(*p, makeRect(20, 30, 30, 20), "12", kBlack, "countLabel");
             thing(*p, makeRect(10, 20, 50, 40), "coinImageView");
         }, {"CheckedPage.countLabel overlap"}},
        {"an item's picture drawn over half a count", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             Ref<UILabel> count = label(*p, makeRect(20, 30, 100, 20), "x 1,240", kBlack, "countLabel");
             thing(*p, makeRect(20 + textSize(count->text(), count->font().get()).width / 2, 20, 40, 40), "itemImageView");
         }, {"CheckedPage.countLabel overlap"}},
        {"an item's picture on a card drawn over a text", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 80), kCream), makeRect(20, 30, 100, 20), "Meadow", kBlack, "nameLabel");
             thing(*panel(b.root(), makeRect(10, 40, 200, 80), kPurple), makeRect(10, 20, 60, 40), "itemImageView");
         }, {}},
        {"an item's picture beside a count", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             label(*p, makeRect(70, 30, 60, 20), "x 3", kBlack, "countLabel");
             thing(*p, makeRect(10, 20, 50, 40), "itemImageView");
         }, {}},
        {"a page moved half off the window, its close with it", [&](Built& b) {
             closeButton(b, close);
             b.root().setFrame(makeRect(150, 0, 300, 160));
         }, {"CheckedPage outside", "CheckedPage trapped"}},
        {"a control past the window's edge", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> more = added<UIButton>(b.root(), makeRect(270, 120, 60, 30), "moreButton");
             more->setBackgroundColor(kCream);
         }, {"CheckedPage.moreButton outside"}},
        {"a face pulsing a quarter larger, judged by the cream round where it is drawn", [&](Built& b) {
             closeButton(b, close);
             pulsed(*faced(*panel(b.root(), makeRect(10, 40, 200, 80), kCream), makeRect(60, 25, 80, 28), "Collect", "collectButton"));
         }, {}},
        {"a control whose pulse carries it past the window's edge", [&](Built& b) {
             closeButton(b, close);
             pulsed(*faced(*panel(b.root(), makeRect(150, 100, 150, 60), kCream), makeRect(90, 25, 56, 30), "Get", "moreButton"));
         }, {"CheckedPage.moreButton outside"}},
        {"a control past its list's edge, the list inside the window", [&](Built& b) {
             closeButton(b, close);
             Ref<UIScrollView> list = added<UIScrollView>(b.root(), makeRect(10, 40, 200, 60), "list");
             list->setClipsToBounds(true);
             list->setContentSize({600, 60});
             added<UIButton>(*list, makeRect(150, 10, 200, 40), "itemButton")->setBackgroundColor(kCream);
         }, {}},
        {"a page with no way out", [&](Built& b) {
             panel(b.root(), makeRect(10, 40, 200, 40), kCream);
         }, {"CheckedPage trapped"}},
        {"a page whose close lies under a panel", [&](Built& b) {
             closeButton(b, close);
             panel(b.root(), makeRect(250, 0, 50, 50), kCream);
         }, {"CheckedPage trapped"}},
        {"a page whose close is disabled", [&](Built& b) {
             closeButton(b, close)->setEnabled(false);
         }, {"CheckedPage trapped"}},
        {"a dialog over the page answered by its button", [&](Built& b) {
             Ref<XibDialogView> dialog = added<XibDialogView>(b.root(), makeRect(50, 20, 200, 120), nullptr);
             dialog->setBackgroundColor(kCream);
             faced(*dialog, makeRect(60, 80, 80, 30), "Sure", "yesButton");
         }, {}},
        {"a dialog with nothing to tap", [&](Built& b) {
             closeButton(b, close);
             added<XibDialogView>(*b.window, makeRect(50, 20, 200, 120), nullptr)->setBackgroundColor(kCream);
         }, {"XibDialogView trapped"}},
        {"a tab's panel inside a page left by the page's close", [&](Built& b) {
             closeButton(b, close);
             added<XibDialogView>(b.root(), makeRect(10, 40, 200, 110), nullptr)->setBackgroundColor(kCream);
         }, {}},
        {"a guide over the page that lets the page's close be tapped", [&](Built& b) {
             closeButton(b, close);
             added<PassingGuide>(*b.window, makeRect(0, 0, 300, 160), nullptr)->page = &b.root();
         }, {}},
        {"a dialog under a tool's panel whose stop ends the tool", [&](Built& b) {
             Ref<XibDialogView> dialog = added<XibDialogView>(*b.window, makeRect(50, 20, 200, 120), nullptr);
             dialog->setBackgroundColor(kCream);
             added<UIButton>(*dialog, makeRect(60, 80, 80, 30), "yesButton")->setBackgroundColor(kWhite);
             Ref<UIView> tool = added<UIView>(*b.window, makeRect(0, 0, 300, 160), nullptr);
             Ref<UIButton> stop = added<UIButton>(*tool, makeRect(10, 120, 60, 30), nullptr);
             stop->setTitle("Stop", UIControl::StateNormal);
             stop->setTitleColor(kBlack, UIControl::StateNormal);
             stop->setBackgroundColor(kWhite);
         }, {}},
        {"a page answered by trying again", [&](Built& b) {
             Ref<UIButton> retry = added<UIButton>(b.root(), makeRect(100, 110, 100, 30), nullptr);
             retry->setTitle("Try again", UIControl::StateNormal);
             retry->setTitleColor(kBlack, UIControl::StateNormal);
             retry->setBackgroundColor(kCream);
             retry->addTarget(b.page.get(), "tryAgain", UIControl::TouchUpInside);
         }, {}},
        {"a missing value", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 250, 40), kCream), makeRect(10, 10, 230, 20), "User ID: (null)", kBlack, "userIdLabel");
         }, {"CheckedPage.userIdLabel placeholder"}},
        {"a format left unfilled", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 250, 40), kCream), makeRect(10, 10, 230, 20), "%@ coins", kBlack, "costLabel");
         }, {"CheckedPage.costLabel placeholder"}},
        {"a string key", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 250, 40), kCream), makeRect(10, 10, 230, 20), "S_SEND_GIFT", kBlack, "titleLabel");
         }, {"CheckedPage.titleLabel placeholder"}},
        {"a name in brackets", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 250, 40), kCream), makeRect(10, 10, 230, 20), "Hello [name]", kBlack, "greetingLabel");
         }, {"CheckedPage.greetingLabel placeholder"}},
        {"a share and a level", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 250, 60), kCream);
             label(*p, makeRect(10, 5, 230, 20), "50% off, 2 days", kBlack, "saleLabel");
             label(*p, makeRect(10, 30, 230, 20), "Level 5 of 10", kBlack, "levelLabel");
         }, {}},
        {"a blank button in its panel's colour", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 80, 30), "startButton");
         }, {"CheckedPage.startButton faceless"}},
        {"a blank button whose fill stands out from its panel", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 80, 30), "startButton")
                 ->setBackgroundColor(UIColor::colorWithRed(0.1f, 0.3f, 0.6f, 1));
         }, {}},
        {"a blank button whose fill is as dark as the board round it", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(b.root(), makeRect(20, 50, 80, 30), "startButton")->setBackgroundColor(UIColor::colorWithRed(0.6f, 0.1f, 0.1f, 1));
         }, {"CheckedPage.startButton faceless"}},
        {"a clear button laid over its picture", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             added<UIImageView>(*p, makeRect(10, 10, 40, 40), "goalImageView")->setImage(picture(40, 40, 2));
             added<UIButton>(*p, makeRect(10, 10, 40, 40), "goalButton");
         }, {}},
        {"a button whose picture is its face", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 40, 40), "helpButton")
                 ->setImage(picture(40, 40, 2), UIControl::StateNormal);
         }, {}},
        {"a disabled blank button", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 80, 30), "startButton")->setEnabled(false);
         }, {}},
        {"a disabled button's white title on its cream fill", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> start = facedToItsText(*panel(b.root(), makeRect(10, 40, 200, 60), kNight), 10, 10, 20, "Start", "startButton");
             start->setBackgroundColor(kCream);
             start->setEnabled(false);
         }, {"CheckedPage.startButton contrast"}},
        {"a disabled button's fill in its panel's colour, untitled", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> start = added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 80, 30), "startButton");
             start->setBackgroundColor(kCream);
             start->setEnabled(false);
         }, {"CheckedPage.startButton faceless"}},
        {"a disabled button's dark fill on its cream panel, titled in white", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> start = facedToItsText(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), 10, 10, 20, "Start", "startButton");
             start->setBackgroundColor(kNight);
             start->setEnabled(false);
         }, {}},
        {"a button half under a clear menu that takes the touches there", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             added<UIView>(b.root(), makeRect(50, 90, 200, 70), "menuView");
         }, {"CheckedPage.homeButton overlap"}},
        {"a button beside a clear menu", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             added<UIView>(b.root(), makeRect(100, 90, 150, 70), "menuView");
         }, {}},
        {"a button under a clear menu that lets touches through", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             added<UIView>(b.root(), makeRect(0, 90, 250, 70), "menuView")->setUserInteractionEnabled(false);
         }, {}},
        {"a button under a menu's clear row, laid on a touch eater over the window", [&](Built& b) {
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             added<UIView>(b.root(), makeRect(0, 0, 300, 160), "touchEater");
             added<UIView>(b.root(), makeRect(50, 90, 200, 70), "menuView");
             closeButton(b, close);
         }, {}},
        {"a button on a touch eater, half under a clear menu", [&](Built& b) {
             added<UIView>(b.root(), makeRect(0, 0, 300, 160), "touchEater");
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             added<UIView>(b.root(), makeRect(50, 90, 200, 70), "menuView");
             closeButton(b, close);
         }, {"CheckedPage.homeButton overlap"}},
        {"a button whose top a rounded button's plate lies on", [&](Built& b) {
             closeButton(b, close);
             facedToItsText(*panel(b.root(), makeRect(10, 100, 200, 56), kCream), 10, 8, 10, "Home", "homeButton");
             Ref<UIButton> tool = UIButton::buttonWithType(UIButton::TypeRoundedRect);
             tool->setFrame(makeRect(0, 100, 120, 20));
             b.root().addSubview(tool.get());
         }, {}},
        {"a card's info button on its clear face", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 100), kCream);
             added<UIImageView>(*p, makeRect(20, 20, 60, 60), "itemImageView")->setImage(picture(60, 60, 2));
             added<UIButton>(*p, makeRect(0, 0, 100, 100), "itemButton");
             facedToItsText(*p, 84, 4, 4, "i", "infoButton")->setBackgroundColor(kNight);
         }, {}},
        {"a titled button in bare text faded to half, as one that cannot act now", [&](Built& b) {
             closeButton(b, close);
             titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Gift", "giftButton")->setAlpha(0.5);
         }, {}},
        {"a disabled titled button in bare text, as one that cannot act now", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> fight = titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Fight", "fightButton");
             fight->setBackgroundColor(UIColor::colorWithRed(0.9f, 0.84f, 0.7f, 1));
             fight->setEnabled(false);
         }, {}},
        {"a titled button in bare text faded a little", [&](Built& b) {
             closeButton(b, close);
             titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Gift", "giftButton")->setAlpha(0.8);
         }, {"CheckedPage.giftButton faceless"}},
        {"a blank button under a panel", [&](Built& b) {
             closeButton(b, close);
             added<UIButton>(b.root(), makeRect(20, 50, 80, 30), "startButton");
             panel(b.root(), makeRect(10, 40, 200, 60), kCream);
         }, {}},
        {"switches on and off on a cream panel, in a list", [&](Built& b) {
             closeButton(b, close);
             Ref<UIScrollView> list = settingsList(b.root());
             added<UISwitch>(*list, makeRect(170, 2, 80, 24), "musicSwitch")->setOn(true);
             added<UISwitch>(*list, makeRect(170, 30, 80, 24), "effectsSwitch");
         }, {}},
        {"a switch that draws nothing, in a list", [&](Built& b) {
             closeButton(b, close);
             Ref<UIScrollView> list = settingsList(b.root());
             added<BlankSwitch>(*list, makeRect(170, 2, 80, 24), "musicSwitch");
         }, {"CheckedPage.musicSwitch faceless"}},
        {"a slider's thin track and its thumb on a dark panel", [&](Built& b) {
             closeButton(b, close);
             added<UISlider>(*panel(b.root(), makeRect(10, 40, 260, 60), kNight), makeRect(10, 15, 182, 30), "zoomSlider")->setValue(0.5);
         }, {}},
        {"an empty field without a placeholder, and one with", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             added<UITextField>(*p, makeRect(10, 5, 200, 24), "nameField");
             added<UITextField>(*p, makeRect(10, 32, 200, 24), "inviteField")->setPlaceholder("Friend's name");
         }, {"CheckedPage.nameField faceless"}},
        {"a close of a red square without its cross", [&](Built& b) {
             closeButton(b, close)->setTitle("", UIControl::StateNormal);
         }, {"CheckedPage.closeButton faceless"}},
        {"a close whose picture is its cross", [&](Built& b) {
             Ref<UIButton> x = closeButton(b, close);
             x->setTitle("", UIControl::StateNormal);
             x->setBackgroundImage(named("close_button.png"), UIControl::StateNormal);
         }, {}},
        {"a close that says so on a face of its own", [&](Built& b) {
             Ref<UIButton> x = closeButton(b, makeRect(226, 4, 70, 30));
             x->setTitle("Close", UIControl::StateNormal);
             x->setBackgroundColor(kCream);
             x->setTitleColor(kBlack, UIControl::StateNormal);
         }, {}},
        {"a close that says so in bare text on its dialog", [&](Built& b) {
             Ref<XibDialogView> dialog = added<XibDialogView>(b.root(), makeRect(20, 20, 260, 130), "dialog");
             dialog->setBackgroundColor(kCream);
             titled(*dialog, makeRect(90, 90, 80, 30), "Close", "closeButton")->addTarget(b.page.get(), "closeTapped", UIControl::TouchUpInside);
         }, {"XibDialogView.closeButton faceless"}},
        {"a close in red on the board, as dark as the board round it", [&](Built& b) {
             closeButton(b, makeRect(226, 4, 70, 30))->setTitle("Close", UIControl::StateNormal);
         }, {"CheckedPage.closeButton faceless"}},
        {"a back with a picture of something else", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> back = added<UIButton>(b.root(), makeRect(4, 4, 30, 30), "backButton");
             back->setImage(named("gift_box.png"), UIControl::StateNormal);
         }, {"CheckedPage.backButton faceless"}},
        {"a back with its arrow", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> back = added<UIButton>(b.root(), makeRect(4, 4, 30, 30), "backButton");
             back->setImage(named("left_arrow.png"), UIControl::StateNormal);
         }, {}},
        {"a titled button in bare text on its panel", [&](Built& b) {
             closeButton(b, close);
             titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Finish now", "buyWithGemsButton");
         }, {"CheckedPage.buyWithGemsButton faceless"}},
        {"a titled button on a fill apart from its panel", [&](Built& b) {
             closeButton(b, close);
             faced(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Finish now", "buyWithGemsButton");
         }, {}},
        {"a titled button on a face whose rim stands apart from its panel, its body not", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> yes = titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Yes", "yesButton");
             yes->setBackgroundImage(rimmed(90, 30, kGreenBody, kGreenRim, 3), UIControl::StateNormal);
         }, {}},
        {"a titled button on a face as pale as its panel", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> yes = titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(100, 10, 90, 30), "Yes", "yesButton");
             yes->setBackgroundImage(rimmed(90, 30, kCreamBody, kPaleRim, 3), UIControl::StateNormal);
         }, {"CheckedPage.yesButton faceless"}},
        {"titled buttons laid over a picture that is not their face", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             added<UIImageView>(*p, makeRect(10, 10, 60, 40), "itemImageView")->setImage(picture(60, 40, 2));
             titled(*p, makeRect(100, 10, 90, 30), "Craft", "craftButton");
         }, {"CheckedPage.craftButton faceless"}},
        {"tabs in bare text that show the chosen one by its title's colour", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             for (const auto& [x, name] : {std::pair{10.0, "habitatsTab"}, std::pair{110.0, "farmsTab"}}) {
                 Ref<UIButton> tab = titled(*p, makeRect(x, 10, 90, 30), "Habitats", name);
                 tab->setTitleColor(UIColor::colorWithRed(0.1f, 0.4f, 0.1f, 1), UIControl::StateSelected);
             }
         }, {}},
        {"tabs on pale pictures that show the chosen one by a picture of its own, both unnamed as served pictures are", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             for (const auto& [x, name] : {std::pair{10.0, "habitatsTab"}, std::pair{110.0, "farmsTab"}}) {
                 Ref<UIButton> tab = titled(*p, makeRect(x, 10, 90, 30), "Habitats", name);
                 tab->setBackgroundImage(rimmed(90, 30, kCreamBody, kPaleRim, 3), UIControl::StateNormal);
                 tab->setBackgroundImage(rimmed(90, 30, kGreenBody, kGreenRim, 3), UIControl::StateSelected);
             }
         }, {}},
        {"a player's name as a link, its arrow just after it", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             titled(*p, makeRect(10, 10, 60, 20), "Bram", "nameButton");
             Ref<UIView> box = added<UIView>(*p, makeRect(74, 12, 16, 16), "arrowImageContainer");
             added<UIImageView>(*box, makeRect(0, 0, 16, 16), "arrowImage")->setImage(picture(16, 16, 2));
         }, {}},
        {"a player's name as a link whose arrow is left empty", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             titled(*p, makeRect(10, 10, 60, 20), "Bram", "nameButton");
             added<UIImageView>(*p, makeRect(74, 12, 16, 16), "arrowImage");
         }, {"CheckedPage.nameButton faceless"}},
        {"a button whose title is a forward arrow", [&](Built& b) {
             closeButton(b, close);
             titled(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(160, 10, 20, 40), ">", "rightScrollArrow");
         }, {}},
        {"a picture of one colour", [&](Built& b) {
             closeButton(b, close);
             added<UIImageView>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 40, 40), "avatarImageView")
                 ->setImage(picture(40, 40, 1));
         }, {"CheckedPage.avatarImageView flat"}},
        {"a button's picture of one colour", [&](Built& b) {
             closeButton(b, close);
             Ref<UIButton> help = added<UIButton>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 40, 40), "helpButton");
             help->setBackgroundImage(picture(40, 40, 1), UIControl::StateNormal);
         }, {"CheckedPage.helpButton flat"}},
        {"a picture its owner fills that got none", [&](Built& b) {
             closeButton(b, close);
             added<Q7ImageView>(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 40, 40), "rewardImageView");
         }, {"CheckedPage.rewardImageView flat"}},
        {"a content picture still loading, content backdrops and a plain picture view left empty", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             added<Q7ImageView>(*p, makeRect(0, 0, 200, 60), "backgroundImageView");
             added<Q7ImageView>(*p, makeRect(0, 0, 200, 60), "chainedNormalBG");
             added<UIImageView>(*p, makeRect(10, 10, 40, 40), "rewardImageView");
             Ref<Q7ImageView> loading = added<Q7ImageView>(*p, makeRect(60, 10, 40, 40), "itemImageView");
             added<UIView>(*loading, makeRect(10, 10, 20, 20), "spinner")->setBackgroundColor(kBlack);
         }, {}},
        {"a new item's tag and a lock left bare boxes of their colour", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
             added<UIView>(*p, makeRect(150, 10, 40, 20), "newTagView")->setBackgroundColor(UIColor::colorWithRed(0.2f, 0.6f, 0.9f, 1));
             added<UIView>(*p, makeRect(60, 20, 30, 30), "lockedLock")->setBackgroundColor(UIColor::colorWithRed(0.75f, 0.65f, 0.3f, 1));
         }, {"CheckedPage.newTagView flat", "CheckedPage.lockedLock flat"}},
        {"a badge holding an empty text", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> badge = added<UIView>(*panel(b.root(), makeRect(10, 40, 200, 80), kCream), makeRect(10, 10, 60, 16), "limitedTimeView");
             badge->setBackgroundColor(UIColor::colorWithRed(0.9f, 0.6f, 0.1f, 1));
             label(*badge, makeRect(0, 0, 60, 16), "", kBlack, "limitedLabel");
         }, {"CheckedPage.limitedTimeView flat"}},
        {"tags with their picture and text, a lock hidden, a bar's fill, a shade and an unnamed filled box", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 110), kCream);
             Ref<UIView> tag = added<UIView>(*p, makeRect(150, 10, 40, 20), "saleTagView");
             tag->setBackgroundColor(UIColor::colorWithRed(0.8f, 0.2f, 0.2f, 1));
             added<UIImageView>(*tag, makeRect(0, 0, 40, 20), "saleTagImage")->setImage(picture(40, 20, 2));
             Ref<UIView> badge = added<UIView>(*p, makeRect(200, 10, 50, 20), "newView");
             badge->setBackgroundColor(UIColor::colorWithRed(0.2f, 0.6f, 0.9f, 1));
             label(*badge, makeRect(0, 0, 50, 20), "New", kBlack, "newLabel");
             Ref<UIView> lock = added<UIView>(*p, makeRect(10, 40, 30, 30), "lockedLock");
             lock->setBackgroundColor(kBlack);
             lock->setHidden(true);
             added<UIView>(*p, makeRect(10, 80, 120, 6), "questProgressBar")->setBackgroundColor(UIColor::colorWithRed(0.3f, 0.7f, 0.3f, 1));
             added<UIView>(*p, makeRect(50, 40, 60, 30), "lockedOverlay")->setBackgroundColor(UIColor::colorWithWhite(0.15f, 0.8f));
             added<UIView>(*p, makeRect(140, 40, 60, 30), nullptr)->setBackgroundColor(kPurple);
         }, {}},
        {"a backdrop that closes on a tap anywhere", [&](Built& b) {
             added<UIButton>(b.root(), makeRect(0, 0, 300, 160), "overlayButton");
             closeButton(b, close);
         }, {}},
        {"a clear button over a row of texts and pictures", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 120, 20), "Coin pouch", kBlack, "nameLabel");
             added<UIImageView>(*p, makeRect(140, 10, 24, 24), "itemImageView")->setImage(picture(24, 24, 2));
             added<UIButton>(*p, makeRect(0, 0, 260, 60), "itemButton");
         }, {}},
        {"a clear button under its card's picture", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 100), kCream);
             added<UIButton>(*p, makeRect(0, 0, 100, 100), "itemButton");
             added<UIImageView>(*p, makeRect(20, 20, 60, 60), "itemImageView")->setImage(picture(60, 60, 2));
         }, {}},
        {"a bare price", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 60, 20), "250", kBlack, "priceLabel");
         }, {"CheckedPage.priceLabel flat"}},
        {"a price beside its coin", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             label(*p, makeRect(10, 10, 60, 20), "250", kBlack, "priceLabel");
             added<UIImageView>(*p, makeRect(50, 8, 24, 24), "iconView")->setImage(named("coin_icon.png"));
         }, {}},
        {"a price beside the gem its buy button shows", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
             label(*p, makeRect(10, 10, 30, 20), "6", kBlack, "costLabel");
             added<UIButton>(*p, makeRect(42, 10, 20, 20), "buyButton")->setBackgroundImage(named("gem_xsmall.png"), UIControl::StateNormal);
         }, {}},
        {"a price beside a picture of something else, and a count", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 60, 20), "250", kBlack, "costLabel");
             added<UIImageView>(*p, makeRect(50, 8, 24, 24), "iconView")->setImage(named("sunberry.png"));
             label(*p, makeRect(140, 10, 60, 20), "12", kBlack, "countLabel");
         }, {"CheckedPage.costLabel flat"}},
        {"the gems a finishing costs, bare, and the coins of a buy button's title", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 40, 20), "5", kBlack, "gemsLabel");
             faced(*p, makeRect(60, 10, 60, 30), "3", "buyOneButton");
             faced(*p, makeRect(140, 10, 60, 30), "12", nullptr)->addTarget(b.page.get(), "buyParts:", UIControl::TouchUpInside);
         }, {"CheckedPage.gemsLabel flat", "CheckedPage.buyOneButton flat", "CheckedPage.UIButton-3 flat"}},
        {"the gems a finishing costs beside a gem, and a buy button showing its coin", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 40, 20), "5", kBlack, "gemsLabel");
             added<UIImageView>(*p, makeRect(36, 8, 24, 24), "iconView")->setImage(named("gem_small.png"));
             faced(*p, makeRect(140, 10, 60, 30), "3", "buyOneButton")->setImage(named("coins_small.png"), UIControl::StateNormal);
         }, {}},
        {"counts of coins and gems the player has, and a buy button's own count", [&](Built& b) {
             closeButton(b, close);
             Ref<UIView> p = panel(b.root(), makeRect(10, 40, 260, 60), kCream);
             label(*p, makeRect(10, 10, 40, 20), "1240", kBlack, "gemsCountLabel");
             label(*p, makeRect(60, 10, 40, 20), "30", kBlack, "coinsIncreaseLabel");
             faced(*p, makeRect(140, 10, 100, 30), "Buy 3", "buyOneButton");
         }, {}},
        {"a price of real money", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 60), kCream), makeRect(10, 10, 60, 20), "$0.99", kBlack, "priceLabel");
         }, {}},
        {"a text under a panel drawn over it, where the panel's own text shows", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 260, 60), kCream), makeRect(10, 10, 240, 20), "Pick an element", kBlack, "tipLabel");
             label(*panel(b.root(), makeRect(10, 40, 260, 60), kPurple), makeRect(10, 10, 200, 20), "Old Root stands!", kWhite, "headerLabel");
         }, {}},
        {"a text under the shade of an overlay over the window", [&](Built& b) {
             closeButton(b, close);
             label(b.root(), makeRect(20, 50, 150, 20), "Welcome", kBlack, "greetingLabel");
             backdrop(b, UIColor::colorWithWhite(0, 0.5f));
         }, {}, kNight},
        {"a text under a clear view over the window", [&](Built& b) {
             closeButton(b, close);
             label(b.root(), makeRect(20, 50, 150, 20), "Welcome", kBlack, "greetingLabel");
             backdrop(b, UIColor::clearColor());
         }, {"CheckedPage.greetingLabel contrast"}, kNight},
        {"a hidden text is no finding", [&](Built& b) {
             closeButton(b, close);
             label(*panel(b.root(), makeRect(10, 40, 200, 40), kCream), makeRect(10, 10, 40, 20), "User ID: (null)", kWhite, "userIdLabel")->setHidden(true);
         }, {}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(findingsOf(c), c.found) << c.what;
}

// A tablet shows the phone's files scaled up by its factor, so two texts there may share
// what they may share on the phone times the factor: a point on the phone, 1.8 on a tablet.
TEST_F(ScreenCheckTest, OnATabletTwoTextsMayShareThePhonesAllowanceTimesTheFactor) {
    const Rect close = makeRect(266, 4, 30, 30);
    // A hint and the step under it, each as tall as its text, sharing that many points.
    const auto stacked = [close](double shared) {
        return Case{"stacked texts", [close, shared](Built& b) {
                        closeButton(b, close);
                        Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 80), kCream);
                        Ref<UILabel> hint = label(*p, makeRect(10, 10, 150, 20), "Tap a ripe plot", kBlack, "hintLabel");
                        const double tall = textSize(hint->text(), hint->font().get()).height;
                        hint->setFrame(makeRect(10, 10, 150, tall));
                        label(*p, makeRect(10, 10 + tall - shared, 150, tall), "0 / 1", kBlack, "stepLabel");
                    },
                    {}};
    };
    const std::set<std::string> overlap{"CheckedPage.stepLabel overlap"};
    const struct {
        float factor;
        double shared;
        std::set<std::string> found;
    } cases[] = {{1, 0.8, {}}, {1, 1.5, overlap}, {1.8f, 1.5, {}}, {1.8f, 2.5, overlap}};
    for (const auto& c : cases) {
        ConfigManager::instance().setC_SCALING_FACTOR(c.factor);
        EXPECT_EQ(findingsOf(stacked(c.shared)), c.found) << "factor " << c.factor << ", sharing " << c.shared << " points";
    }
}

// Views without outlets are named by their class and place among the owner's views of it.
TEST_F(ScreenCheckTest, NamesAViewByItsOwnerAndOutletOrPlace) {
    Built b = onPage();
    closeButton(b, makeRect(266, 4, 30, 30));
    Ref<UIView> p = panel(b.root(), makeRect(10, 40, 200, 60), kCream);
    label(*p, makeRect(10, 5, 150, 20), "Fine", kBlack, nullptr);
    label(*p, makeRect(10, 30, 150, 20), "Faint", kCream, nullptr);
    const Drawn d = drawOver(*b.window, kCream);
    const std::vector<ScreenCheck::Finding> found = ScreenCheck::check(*b.window, d.frame);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line().substr(0, 47), "screen: CheckedPage.UILabel-2 contrast: \"Faint\"");
}

// The ratios against values worked out by hand from WCAG's formula.
TEST_F(ScreenCheckTest, MeasuresContrastAsWcagDoes) {
    EXPECT_NEAR(ScreenCheck::contrastRatio(ScreenCheck::luminance(1, 1, 1), ScreenCheck::luminance(0, 0, 0)), 21, 1e-9);
    // #777777: luminance 0.18447, against white (1.05 / 0.23447).
    EXPECT_NEAR(ScreenCheck::contrastRatio(ScreenCheck::luminance(0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0), 1), 4.478, 1e-3);
}

}  // namespace

// The census of interface files on the screen: each file of the client's bundle loaded with
// a new instance of its owner's class, as the client loads it, its top-level views laid out
// in a window of the first screen below that loads it (a page's view fills it; any other
// keeps its own frame).
// - Every enabled, visible control is reached by the window's hit test at its centre, the
//   lists that hold it scrolled to show it.
// - Every picture the file names is in the bundle, or served by the sample world.
// - Every shown label's text (a button's title too) fits its frame at its font, measured as
//   the label draws it (shrunk as far as it may when it shrinks to fit), unless
//   kTruncatedByDesign lists it with why.
// - Every shown text contrasts with what is drawn under it by at least 3:1 (the WCAG ratio
//   of relative luminances), on the window as the client draws it: the text's colour
//   against the pixels its glyphs cover, drawn again without them. A disabled control draws
//   otherwise than it does enabled.
// The texts, glyphs and frames are measured as the screen check measures them on the
// client's frames (vannic/framework/UIToolkit/ScreenCheck.h).
// - Every full-screen page (a file whose owner is a page of the root controller) covers
//   the whole screen once the root controller has sized it, its own background at the four
//   corners; every other page lies whole inside it, in its middle, and every dialog (a file
//   whose owner is a dialog) whole inside it once sized and placed as the client shows it;
//   on each of the screen the client starts on and a tablet that loads the file.
// A finding fails the test unless tests/census/awaited-screens.txt lists it with a tag (the
// list's "screen: ..." lines are the journeys' screen checks'):
// [fit] a page that does not fill the window, [art] a picture not yet served, [census] a
// fault still to mend; a line there that finds nothing any more fails as well.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewFinder.h"
#include "tests/census/AwaitedList.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ScreenCheck.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

// Named apart from the interface-file census, which may share a unity batch with this file.
namespace screen_census {
namespace {

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(LUMORA_BINARY_DIR) / "apps/client/resources";
const fs::path kAwaited = fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited-screens.txt";
const fs::path kServed = fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content";
constexpr double kInvisible = 0.01;  // the hit test's own bound

// A label whose text is cut short on purpose, and why.
struct TruncatedLabel {
    const char* view;  // as the findings name it, FILE#VIEW
    const char* why;
};

// clang-format off
const std::vector<TruncatedLabel> kTruncatedByDesign = {
};
// clang-format on

// A full-screen page that leaves the screen clear on purpose, and why.
struct ClearPage {
    const char* page;  // its class
    const char* why;
};

// clang-format off
const std::vector<ClearPage> kClearByDesign = {
    {"GameViewController", "the game's own page: its bars and buttons over the board"},
    {"ScreenShotViewController", "the camera page: its buttons over the board it photographs"},
    {"CameraDebugViewController", "a debug panel over the game whose camera it moves"},
    {"DialogDebugViewController", "a debug panel over the game that shows the dialogs it opens"},
    {"CitizenDetailsViewController", "its creature stands in the scene drawn under the page"},
    {"CombatViewController", "the fight is drawn in the scene under the page"},
    {"RegionMapViewController", "the map is drawn in the scene under the page"},
    {"ConnectionErrorViewController", "a panel in the middle of the screen, over the title picture or the game"},
};
// clang-format on

// The 3:2 phone and the tablet the pages and dialogs are also put on, and the scaling of phone
// layouts as the app's configuration sets it for each idiom (ConfigManager::setUpDefaultConfig,
// setUpAppConfig).
constexpr const char* kShortPhone = "480x320@2";
constexpr const char* kTablet = "1024x768@2:tablet";
constexpr float kPhoneScaling = 1.0f, kTabletScaling = 1.8f;

// The current screen, in landscape as the client lays it out.
Rect screenRect() {
    const Size portrait = ScreenProfile::current().portraitSize;
    return {{0, 0}, {portrait.height, portrait.width}};
}

// A profile as ScreenProfile::parse reads it: "<long>x<short>[@<scale>][:tablet]".
std::string profileName(const ScreenProfile& p) {
    std::ostringstream out;
    out << p.portraitSize.height << 'x' << p.portraitSize.width;
    if (p.scale != 1) out << '@' << p.scale;
    if (p.idiom == UserInterfaceIdiom::Pad) out << ":tablet";
    return out.str();
}

std::string rectText(const Rect& r) {
    std::ostringstream out;
    out << r.size.width << 'x' << r.size.height << " at " << r.origin.x << ',' << r.origin.y;
    return out.str();
}

// The client on a screen for as long as it lives: the profile, what was read from it, the
// idiom's scaling, and a landscape orientation as the client turns to.
class OnScreen {
public:
    explicit OnScreen(const ScreenProfile& profile)
        : scaling_(ConfigManager::instance().C_SCALING_FACTOR()), orientation_(RawInputHandler::instance().orientation()) {
        ScreenProfile::setCurrent(profile);
        forgetScreen();
        ConfigManager::instance().setC_SCALING_FACTOR(ViewUtil::isTablet() ? kTabletScaling : kPhoneScaling);
        RawInputHandler::instance().setOrientation(ScreenMetrics::kOrientationLandscapeRight);
    }
    ~OnScreen() {
        RawInputHandler::instance().setOrientation(orientation_);
        ConfigManager::instance().setC_SCALING_FACTOR(scaling_);
        ScreenProfile::resetCurrent();
        forgetScreen();
    }
    OnScreen(const OnScreen&) = delete;
    OnScreen& operator=(const OnScreen&) = delete;

private:
    static void forgetScreen() {
        ScreenMetrics::resetCachedValues();
        XibView::resetNibNameCaches();
    }
    float scaling_;
    int64_t orientation_;
};

// The name a file is asked for by, without the screens' suffixes: "ShopViewController" for
// "ShopViewController-568h".
std::string askedName(std::string stem) {
    for (const char* suffix : {"-568h", "~ipad", "~iphone", "-Landscape", "-Portrait"})
        if (stem.size() > std::strlen(suffix) && stem.compare(stem.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
            stem.resize(stem.size() - std::strlen(suffix));
    return stem;
}

// Whether the client, on the current screen in landscape, loads this file for its name.
bool loadedHere(const std::string& stem) {
    return ViewUtil::nibNameForClassName(String(askedName(stem)), ScreenMetrics::kOrientationLandscapeRight).view() == stem;
}

// One file loaded and laid out: each top-level view in a window of its own, on the first
// screen that loads it.
struct Screen {
    std::string name;
    std::set<std::string> shownOn;  // the screens (profile names) that load the file
    std::string failure;  // why the file could not be put on the screen
    Ref<Object> owner;
    std::vector<Ref<UIWindow>> windows;
    std::set<std::string> pictures;  // the names of its <image> values
    Ref<UIView> first;               // the first top-level view, which a view loading the file takes
};

// The owner's class as written, and the pictures the file names.
std::string readFile(const fs::path& path, std::set<std::string>& pictures) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return {};
    const auto walk = [&](auto&& self, const tinyxml2::XMLElement* e) -> void {
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (std::string_view(c->Name()) == "image" && c->Attribute("name")) pictures.insert(c->Attribute("name"));
            self(self, c);
        }
    };
    walk(walk, doc.RootElement());
    const tinyxml2::XMLElement* objects = doc.RootElement()->FirstChildElement("objects");
    const tinyxml2::XMLElement* owner = objects ? objects->FirstChildElement("owner") : nullptr;
    return owner && owner->Attribute("class") ? owner->Attribute("class") : "";
}

Screen putOnScreen(const fs::path& path) {
    Screen s;
    s.name = path.filename().string();
    const std::string ownerClass = readFile(path, s.pictures);
    const ClassInfo* cls = ClassRegistry::hasClassNamed(ownerClass.c_str()) ? ClassRegistry::classNamed(ownerClass.c_str()) : nullptr;
    s.owner = cls ? cls->createInstance() : nullptr;
    Ref<UINib> nib = UINib::nibWithNibName(String(path.stem().string()), nullptr);
    Ref<Array> objects = s.owner && nib ? nib->instantiateWithOwner(s.owner.get(), nullptr) : nullptr;
    if (!objects) {
        s.failure = "does not load with a new " + (ownerClass.empty() ? std::string("owner") : ownerClass);
        return s;
    }
    auto* page = dynamic_cast<UIViewController*>(s.owner.get());
    if (objects->count() > 0) s.first = objects->objectAtIndex(0).as<UIView>();
    for (size_t i = 0; i < objects->count(); ++i) {
        auto* view = objects->objectAtIndex(i).ptr<UIView>();
        if (!view) continue;
        Ref<UIWindow> window = make<UIWindow>(screenRect());
        window->setHidden(false);  // shown, as the client shows its window, without taking the key window
        if (page && page->isViewLoaded() && page->view() == view) view->setFrame(window->bounds());
        window->addSubview(view);
        window->layoutIfNeeded();
        s.windows.push_back(window);
    }
    return s;
}

// Views of the window in file order, leaving out what a view loads from a file of its own
// (that file has its own census).
void collect(UIView& view, std::vector<UIView*>& out) {
    out.push_back(&view);
    const auto* xib = dynamic_cast<XibView*>(&view);
    for (const Ref<UIView>& sub : view.subviews())
        if (!xib || sub.get() != xib->loadedView()) collect(*sub, out);
}

// How the awaited list names a view of a file: by its outlet, else by its class and place
// among the file's views of that class (a button's own title and picture are not the file's).
std::string nameIn(const Screen& s, const UIView& view, const std::vector<UIView*>& views) {
    const std::string outlet = outletName(view);
    if (!outlet.empty()) return s.name + "#" + outlet;
    size_t nth = 0;
    for (const UIView* v : views) {
        if (&v->classInfo() == &view.classInfo() && !dynamic_cast<const UIButton*>(v->superview())) ++nth;
        if (v == &view) break;
    }
    return s.name + "#" + view.className() + "-" + std::to_string(nth);
}

// Whether a player could see it: nothing on the way up hidden or faded out.
bool shown(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview())
        if (v->isHidden() || v->alpha() < kInvisible) return false;
    return true;
}

// A label by name, a button's title label by its button's.
std::string textName(const Screen& s, const UILabel& label, const std::vector<UIView*>& views) {
    const auto* button = dynamic_cast<const UIButton*>(label.superview());
    return button ? nameIn(s, *button, views) + ".title" : nameIn(s, label, views);
}

// Whether a player could see and touch it: nothing on the way up hidden, faded out,
// ignoring touches or disabled.
bool live(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        const auto* c = dynamic_cast<const UIControl*>(v);
        if (v->isHidden() || v->alpha() < kInvisible || !v->isUserInteractionEnabled() || (c && !c->isEnabled())) return false;
    }
    return true;
}

// Scrolls the lists that hold the view so that it shows, as a player scrolls to it; as far
// as each list's content goes.
void scrollToShow(UIView& view) {
    for (UIView* v = view.superview(); v; v = v->superview()) {
        auto* list = dynamic_cast<UIScrollView*>(v);
        if (!list) continue;
        const Rect frame = view.convertRectToView(view.bounds(), list);
        const Rect shown = list->bounds();
        Point offset = shown.origin;
        const auto into = [](double at, double size, double from, double length, double content) {
            if (at >= from && at + size <= from + length) return from;
            return std::clamp(at + size / 2 - length / 2, 0.0, std::max(0.0, content - length));
        };
        offset.x = into(frame.origin.x, frame.size.width, shown.origin.x, shown.size.width, list->contentSize().width);
        offset.y = into(frame.origin.y, frame.size.height, shown.origin.y, shown.size.height, list->contentSize().height);
        list->setContentOffset(offset);
    }
}

class ScreenCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        screens_ = new std::vector<Screen>;
        findings_ = new Findings;
        truncated_ = new std::set<std::string>;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(kBundle))
            if (entry.path().extension() == ".nib") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        Bundle::setMainBundlePath(kBundle.string());
        ScreenProfile shortPhone, tablet;
        ScreenProfile::parse(kShortPhone, shortPhone);
        ScreenProfile::parse(kTablet, tablet);
        const std::vector<ScreenProfile> profiles = {ScreenProfile::current(), shortPhone, tablet};
        for (const fs::path& path : paths) {
            std::set<std::string> shownOn;
            const ScreenProfile* first = nullptr;
            for (const ScreenProfile& profile : profiles) {
                const OnScreen on(profile);
                if (!loadedHere(path.stem().string())) continue;
                shownOn.insert(profileName(profile));
                if (!first) first = &profile;
            }
            const OnScreen on(first ? *first : profiles.front());
            screens_->push_back(putOnScreen(path));
            screens_->back().shownOn = std::move(shownOn);
        }
        for (const Screen& s : *screens_) {
            reachable(s);
            pictured(s);
            fitted(s);
            legible(s);
        }
        for (const ScreenProfile& profile : profiles) {
            const OnScreen on(profile);
            for (const Screen& s : *screens_) {
                if (!s.shownOn.count(profileName(profile))) continue;
                covering(s, profileName(profile));
                inside(s, profileName(profile));
            }
        }
    }
    static void TearDownTestSuite() {
        delete screens_;
        delete findings_;
        delete truncated_;
        Bundle::setMainBundlePath("");
    }

    // Every control a player could see and touch is what a tap at its centre reaches.
    static void reachable(const Screen& s) {
        for (const Ref<UIWindow>& window : s.windows) {
            std::vector<UIView*> views;
            for (const Ref<UIView>& root : window->subviews()) collect(*root, views);
            for (UIView* view : views) {
                if (!dynamic_cast<UIControl*>(view) || !live(*view)) continue;
                scrollToShow(*view);
                const Rect b = view->bounds();
                const Point centre = view->convertPointToView({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
                std::string what;
                if (b.size.width <= 0 || b.size.height <= 0) what = "has no size";
                else if (!rectContainsPoint(window->bounds(), centre)) what = "lies outside the window";
                else if (UIView* hit = window->hitTest(centre, nullptr); !hit) what = "is not reached by a tap";
                else if (!hit->isDescendantOfView(view)) what = "is covered by " + viewNameOf(*hit);
                if (!what.empty()) findings_->add("reach", nameIn(s, *view, views), what);
            }
        }
    }

    // Every picture the file names is one the client finds in its bundle, as the loader
    // looks it up, or one the sample world serves.
    static void pictured(const Screen& s) {
        for (const std::string& name : s.pictures) {
            if (UIImage::imageNamed(String(name)) || fs::exists(kServed / name) ||
                (fs::path(name).extension().empty() && fs::exists(kServed / (name + ".png"))))
                continue;
            findings_->add("art", s.name + "@" + name, "names a picture neither the bundle holds nor the sample world serves");
        }
    }

    // Every shown label's text fits its frame; a button's title is its title label's.
    static void fitted(const Screen& s) {
        for (const Ref<UIWindow>& window : s.windows) {
            std::vector<UIView*> views;
            for (const Ref<UIView>& root : window->subviews()) collect(*root, views);
            for (UIView* view : views) {
                const auto* label = dynamic_cast<const UILabel*>(view);
                if (!label || label->text().isEmpty() || !shown(*label)) continue;
                const std::string name = textName(s, *label, views);
                const std::string what = ScreenCheck::textOverflow(*label);
                if (what.empty()) continue;
                const bool byDesign = std::any_of(kTruncatedByDesign.begin(), kTruncatedByDesign.end(),
                                                  [&](const TruncatedLabel& t) { return name == t.view; });
                if (byDesign) truncated_->insert(name);
                else findings_->add("fit", name, "\"" + std::string(label->text().view()) + "\" " + what);
            }
        }
    }

    // Every shown text against the pixels under its glyphs: the window drawn with every text
    // in the marking ink, then in clear ink, tells the glyphs (the pixels that changed) and
    // what lies under them.
    static void legible(const Screen& s) {
        for (const Ref<UIWindow>& window : s.windows) {
            std::vector<UIView*> views;
            for (const Ref<UIView>& root : window->subviews()) collect(*root, views);
            std::vector<UILabel*> texts;
            for (UIView* view : views)
                if (auto* label = dynamic_cast<UILabel*>(view); label && !label->text().isEmpty() && shown(*label)) texts.push_back(label);
            if (!texts.empty()) {
                Ref<UIImage> glyphs, under;
                {
                    ScreenCheck::Inks inks(texts);
                    const Rgba8 mark = ScreenCheck::markingInk();
                    inks.paint(UIColor::colorWithRed(mark.r / 255.0f, mark.g / 255.0f, mark.b / 255.0f, 1).get());
                    glyphs = snapshotView(window.get(), 1);
                    inks.paint(UIColor::clearColor().get());
                    under = snapshotView(window.get(), 1);
                }
                for (UILabel* label : texts) measureContrast(s, views, *label, *glyphs, *under);
            }
            for (UIView* view : views) {
                auto* control = dynamic_cast<UIControl*>(view);
                if (!control || control->isEnabled() || !shown(*control)) continue;
                const Ref<UIImage> disabled = snapshotView(control, 1);
                control->setEnabled(true);
                const Ref<UIImage> enabled = snapshotView(control, 1);
                control->setEnabled(false);
                if (disabled && enabled && compareImages(disabled.get(), enabled.get(), 0).matches())
                    findings_->add("disabled", nameIn(s, *control, views), "draws the same disabled as enabled");
            }
        }
    }

    static void measureContrast(const Screen& s, const std::vector<UIView*>& views, const UILabel& label, const UIImage& glyphs,
                                const UIImage& under) {
        const Rect frame = label.convertRectToView(label.bounds(), nullptr);
        const int x0 = std::max(0, static_cast<int>(std::floor(frame.origin.x))), y0 = std::max(0, static_cast<int>(std::floor(frame.origin.y)));
        const int x1 = std::min(glyphs.pixelWidth(), static_cast<int>(std::ceil(frame.origin.x + frame.size.width)));
        const int y1 = std::min(glyphs.pixelHeight(), static_cast<int>(std::ceil(frame.origin.y + frame.size.height)));
        const UIColor& ink = ScreenCheck::inkOf(label);
        // Under a clear pixel lies what the client shows behind the file: not known here.
        const std::optional<ScreenCheck::TextContrast> c = ScreenCheck::glyphContrast(
            ink, ScreenCheck::shownAlpha(label), x0, y0, x1, y1, [&](int x, int y) { return glyphs.pixel(x, y); },
            [&](int x, int y) { return under.pixel(x, y); });
        if (!c || c->ratio >= ScreenCheck::kLeastContrast) return;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2f:1", c->ratio);
        findings_->add("contrast", textName(s, label, views), "\"" + std::string(label.text().view()) + "\" in " +
                                         ScreenCheck::colourName(ink.red(), ink.green(), ink.blue()) + " on " +
                                         ScreenCheck::colourName(c->r, c->g, c->b) + ": " + ratio);
    }

    // A page as the root controller places it when it switches to it in landscape, over the
    // full-screen game page: a full-screen page covers the screen, its own background at the
    // screen's four corners (a point in) unless kClearByDesign says why not; any other page,
    // a panel over the dimmed game, lies whole inside the screen, in its middle.
    static void covering(const Screen& s, const std::string& screen) {
        auto* page = dynamic_cast<ViewControllerBase*>(s.owner.get());
        if (!page || !page->isViewLoaded()) return;
        const Rect bounds = ScreenMetrics::rect();
        MasterViewController::placePage(*page, bounds);
        const Rect frame = page->view()->frame();
        const std::string name = s.name + "[" + screen + "]", shown = "is shown " + rectText(frame) + " on a screen of " + rectText(bounds);
        if (!page->isFullScreen()) {
            const double across = frame.origin.x + frame.size.width / 2 - (bounds.origin.x + bounds.size.width / 2);
            const double down = frame.origin.y + frame.size.height / 2 - (bounds.origin.y + bounds.size.height / 2);
            if (!ScreenCheck::pastBounds(frame, bounds).empty() || std::abs(across) > 1 || std::abs(down) > 1) findings_->add("inside", name, shown);
            return;
        }
        if (!rectContainsRect(frame, bounds)) {
            findings_->add("cover", name, shown);
            return;
        }
        const bool clearByDesign = std::any_of(kClearByDesign.begin(), kClearByDesign.end(),
                                               [&](const ClearPage& c) { return std::string_view(page->className()) == c.page; });
        if (clearByDesign) return;
        page->view()->layoutIfNeeded();
        const Ref<UIImage> drawn = snapshotView(page->view(), 1);
        if (!drawn) return;
        std::string clear;
        for (const Point corner : {Point{1, 1}, Point{bounds.size.width - 2, 1}, Point{1, bounds.size.height - 2},
                                   Point{bounds.size.width - 2, bounds.size.height - 2}}) {
            const Point at = page->view()->convertPointFromView(corner, nullptr);
            if (drawn->pixel(static_cast<int>(at.x), static_cast<int>(at.y)).a < 255)
                clear += (clear.empty() ? "" : ", ") + std::to_string(static_cast<int>(corner.x)) + "," + std::to_string(static_cast<int>(corner.y));
        }
        if (!clear.empty()) findings_->add("cover", name, "leaves the screen's corners clear at " + clear);
    }

    // A dialog takes its file's view's size, scaled where the view allows it (XibView::init),
    // and goes on screen through the overlays as it shows itself (XibDialogView): sized and
    // centred there; a slider floats at the screen's foot, centred across, at its own size
    // (XibSliderDialogView::display).
    static void inside(const Screen& s, const std::string& screen) {
        auto* dialog = dynamic_cast<XibDialogView*>(s.owner.get());
        if (!dialog || !s.first) return;
        const Ref<UIView> content = make<UIView>(s.first->frame());
        if (dialog->allowIPadScaling()) ViewArrangement::setScaledSize(*content, content->frame().size);
        dialog->setFrame(content->frame());
        const Rect bounds = ScreenMetrics::orientedRect();
        Rect frame = dialog->frame();
        if (dynamic_cast<XibSliderDialogView*>(dialog)) {
            frame.size = {std::trunc(frame.size.width), std::trunc(frame.size.height)};
            frame.origin = {std::trunc(bounds.size.width / 2) - frame.size.width / 2, bounds.size.height - frame.size.height};
        } else {
            const Ref<UIWindow> window = make<UIWindow>(bounds);
            ViewUtilOverlays::showOverlayFull(dialog, false, nullptr, window.get(), dialog->isFullScreen() && ViewUtil::isTablet());
            frame = dialog->convertRectToView(dialog->bounds(), window.get());
            ViewUtilOverlays::removeOverlay(dialog);
        }
        if (const std::string past = ScreenCheck::pastBounds(frame, bounds); !past.empty())
            findings_->add("inside", s.name + "[" + screen + "]", "is shown " + rectText(frame) + " on a screen of " + rectText(bounds) + ", " + past);
    }

    static std::vector<Screen>* screens_;
    static Findings* findings_;
    static std::set<std::string>* truncated_;  // the labels of kTruncatedByDesign found cut
};
std::vector<Screen>* ScreenCensusTest::screens_ = nullptr;
Findings* ScreenCensusTest::findings_ = nullptr;
std::set<std::string>* ScreenCensusTest::truncated_ = nullptr;

TEST_F(ScreenCensusTest, EveryFileIsPutOnTheScreen) {
    EXPECT_GT(screens_->size(), 200u) << kBundle;
    for (const Screen& s : *screens_) EXPECT_TRUE(s.failure.empty()) << s.name << ": " << s.failure;
}

TEST_F(ScreenCensusTest, EveryFindingIsMendedOrAwaited) {
    static const std::map<std::string, std::string> kinds = {
        {"reach", "enabled, visible controls a tap at their centre does not reach (FILE#VIEW)"},
        {"art", "pictures that are nowhere (FILE@PICTURE)"},
        {"fit", "texts that do not fit their label (FILE#VIEW, FILE#BUTTON.title)"},
        {"contrast", "texts that contrast with what lies under them by less than 3:1 (FILE#VIEW, FILE#BUTTON.title)"},
        {"disabled", "disabled controls that draw as they do enabled (FILE#VIEW)"},
        {"cover", "full-screen pages that do not cover the screen with their own background (FILE[SCREEN])"},
        {"inside", "dialogs and other pages that do not lie whole inside the screen, pages in its middle (FILE[SCREEN])"},
    };
    std::ostringstream report;
    std::vector<Awaited> awaited = readAwaited(kAwaited);
    std::erase_if(awaited, [](const Awaited& a) { return a.name == kScreenCheckLine; });
    const size_t count = findings_->unawaited(awaited, kinds, report);
    EXPECT_EQ(count, 0u) << "mend these, or add them to " << kAwaited.filename().string() << " tagged [fit], [art] or [census], with why:\n"
                         << report.str();
}

TEST_F(ScreenCensusTest, TheAwaitedListHoldsOnlyFindingsStillThere) {
    static const std::set<std::string> tags = {"[fit]", "[art]", "[census]"};
    std::set<std::string> seen;
    for (const Awaited& a : readAwaited(kAwaited)) {
        if (a.name == kScreenCheckLine) continue;
        const std::string where = kAwaited.filename().string() + ":" + std::to_string(a.line);
        EXPECT_TRUE(tags.count(a.tag)) << where << ": " << a.name << " has no tag of " << "[fit], [art] or [census]";
        EXPECT_TRUE(seen.insert(a.name).second) << where << ": " << a.name << " is listed twice";
        EXPECT_TRUE(findings_->has(a.name)) << where << ": " << a.name << " is found no more; remove its line";
    }
}

TEST_F(ScreenCensusTest, TheLabelsTruncatedByDesignAreStillCut) {
    for (const TruncatedLabel& t : kTruncatedByDesign) EXPECT_TRUE(truncated_->count(t.view)) << t.view << " fits its frame now; remove its line";
}

}  // namespace
}  // namespace screen_census

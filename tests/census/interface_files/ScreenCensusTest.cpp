// The census of interface files on the screen: each file of the client's bundle loaded with
// a new instance of its owner's class, as the client loads it, its top-level views laid out
// in a window of the default screen (a page's view fills it; any other keeps its own frame).
// - Every enabled, visible control is reached by the window's hit test at its centre, the
//   lists that hold it scrolled to show it.
// - Every picture the file names is in the bundle, or served by the sample world.
// - Every shown label's text (a button's title too) fits its frame at its font, measured as
//   the label draws it, unless the label shrinks its font to fit or kTruncatedByDesign
//   lists it with why.
// A finding fails the test unless tests/census/awaited-screens.txt lists it with a tag:
// [fit] a page that does not fill the window, [art] a picture not yet served, [census] a
// fault still to mend; a line there that finds nothing any more fails as well.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/device/RectOperations.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewFinder.h"
#include "vannic/framework/UIToolkit/XibView.h"

// Named apart from the interface-file census, which may share a unity batch with this file.
namespace screen_census {
namespace {

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(LUMORA_BINARY_DIR) / "apps/client/resources";
const fs::path kAwaited = fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited-screens.txt";
const fs::path kServed = fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/content";
constexpr double kInvisible = 0.01;  // the hit test's own bound
constexpr double kSlack = 0.5;       // half a point: text that ends within it is not cut

// A label whose text is cut short on purpose, and why.
struct TruncatedLabel {
    const char* view;  // as the findings name it, FILE#VIEW
    const char* why;
};

// clang-format off
const std::vector<TruncatedLabel> kTruncatedByDesign = {
};
// clang-format on

// The screen the client starts on, in landscape as the client lays it out.
Rect screenRect() {
    const Size portrait = ScreenProfile::current().portraitSize;
    return {{0, 0}, {portrait.height, portrait.width}};
}

// One file loaded and laid out: each top-level view in a window of its own.
struct Screen {
    std::string name;
    std::string failure;  // why the file could not be put on the screen
    Ref<Object> owner;
    std::vector<Ref<UIWindow>> windows;
    std::set<std::string> pictures;  // the names of its <image> values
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
// among the views of that class.
std::string nameIn(const Screen& s, const UIView& view, const std::vector<UIView*>& views) {
    const std::string outlet = outletName(view);
    if (!outlet.empty()) return s.name + "#" + outlet;
    size_t nth = 0;
    for (const UIView* v : views) {
        if (&v->classInfo() == &view.classInfo()) ++nth;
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

// How much room the label's text needs beyond its frame, as the label lays it out when it
// draws (ControlDrawing.cpp): one line at its font, or wrapped within its width over as many
// lines as it allows; empty when it fits.
std::string overflow(const UILabel& label) {
    const Ref<UIFont> font = label.font() ? label.font() : UIFont::systemFontOfSize(17);
    const Size frame = label.bounds().size;
    std::ostringstream out;
    if (label.numberOfLines() == 1) {
        const double width = textSize(label.text(), font.get()).width;
        if (width > frame.width + kSlack) out << "needs " << std::ceil(width) << " points of width, its frame has " << frame.width;
        return out.str();
    }
    const double line = textSize("X", font.get()).height;
    const double room = label.numberOfLines() > 0 ? std::min(frame.height, label.numberOfLines() * line) : frame.height;
    const double height = textSize(label.text(), font.get(), {frame.width, std::numeric_limits<double>::infinity()},
                                   UILabel::LineBreakByWordWrapping).height;
    if (height > std::max(room, line) + kSlack)
        out << "needs " << std::ceil(height) << " points of height in " << frame.width << " of width, it has " << std::max(room, line);
    return out.str();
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

struct Awaited {
    std::string name, tag;
    size_t line;
};

std::vector<Awaited> readAwaited() {
    std::vector<Awaited> out;
    std::ifstream in(kAwaited);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        Awaited a{{}, {}, number};
        if (!(words >> a.name) || a.name[0] == '#') continue;
        words >> a.tag;
        out.push_back(a);
    }
    return out;
}

// Findings by kind, each named as the awaited list names it, with what was found.
using Findings = std::map<std::string, std::map<std::string, std::string>>;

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
        for (const fs::path& path : paths) screens_->push_back(putOnScreen(path));
        for (const Screen& s : *screens_) {
            reachable(s);
            pictured(s);
            fitted(s);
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
                if (!what.empty()) (*findings_)["reach"][nameIn(s, *view, views)] = what;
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
            (*findings_)["art"][s.name + "@" + name] = "names a picture neither the bundle holds nor the sample world serves";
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
                if (label->adjustsFontSizeToFitWidth() && label->numberOfLines() == 1) continue;
                const std::string name = textName(s, *label, views);
                const std::string what = overflow(*label);
                if (what.empty()) continue;
                const bool byDesign = std::any_of(kTruncatedByDesign.begin(), kTruncatedByDesign.end(),
                                                  [&](const TruncatedLabel& t) { return name == t.view; });
                if (byDesign) truncated_->insert(name);
                else (*findings_)["fit"][name] = "\"" + std::string(label->text().view()) + "\" " + what;
            }
        }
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
    std::set<std::string> awaited;
    for (const Awaited& a : readAwaited()) awaited.insert(a.name);
    static const std::map<std::string, std::string> kinds = {
        {"reach", "enabled, visible controls a tap at their centre does not reach (FILE#VIEW)"},
        {"art", "pictures that are nowhere (FILE@PICTURE)"},
        {"fit", "texts that do not fit their label (FILE#VIEW, FILE#BUTTON.title)"},
    };
    std::ostringstream report;
    size_t count = 0;
    for (const auto& [kind, found] : *findings_) {
        std::ostringstream lines;
        size_t here = 0;
        for (const auto& [name, what] : found)
            if (!awaited.count(name)) {
                lines << "  " << name << ": " << what << '\n';
                ++here;
            }
        if (here) report << here << ' ' << kinds.at(kind) << ":\n" << lines.str();
        count += here;
    }
    EXPECT_EQ(count, 0u) << "mend these, or add them to " << kAwaited.filename().string() << " tagged [fit], [art] or [census], with why:\n"
                         << report.str();
}

TEST_F(ScreenCensusTest, TheAwaitedListHoldsOnlyFindingsStillThere) {
    static const std::set<std::string> tags = {"[fit]", "[art]", "[census]"};
    std::set<std::string> seen;
    for (const Awaited& a : readAwaited()) {
        const std::string where = kAwaited.filename().string() + ":" + std::to_string(a.line);
        EXPECT_TRUE(tags.count(a.tag)) << where << ": " << a.name << " has no tag of " << "[fit], [art] or [census]";
        EXPECT_TRUE(seen.insert(a.name).second) << where << ": " << a.name << " is listed twice";
        const bool found = std::any_of(findings_->begin(), findings_->end(), [&](const auto& kind) { return kind.second.count(a.name) > 0; });
        EXPECT_TRUE(found) << where << ": " << a.name << " is found no more; remove its line";
    }
}

TEST_F(ScreenCensusTest, TheLabelsTruncatedByDesignAreStillCut) {
    for (const TruncatedLabel& t : kTruncatedByDesign) EXPECT_TRUE(truncated_->count(t.view)) << t.view << " fits its frame now; remove its line";
}

}  // namespace
}  // namespace screen_census

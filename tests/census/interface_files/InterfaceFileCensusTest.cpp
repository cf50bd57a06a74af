// The census of interface files: every file the client ships names its owner's class and is
// held to that class. Each file of the client's bundle is read as XML and loaded as the
// client loads it, with a new instance of its owner's class, the client's classes registered
// as its start-up registers them.
// - Every outlet a file connects is a key its owner's class (or the connecting object's
//   class) declares: a field, or a "set<Key>:" operation, of it or a class it builds on.
// - Every view outlet a class of an owner's chain declares, that the sources read and give no
//   view of their own, is connected by some file the class loads (a file whose owner is that
//   class, one built on it or one it builds on), unless kOptionalOutlets lists it with why.
// - Every action is an operation that the class of its target (the owner, or the object it
//   names) answers, taking as many arguments as the selector has colons.
// - Every control has an action in its file or a target once the file is loaded, unless
//   kDecorativeControls lists it with why; a text field answers its delegate instead.
// A finding fails the test unless tests/census/awaited-interface-files.txt pairs it with the
// tag of the issue that mends it; a line there that finds nothing any more fails as well.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UIView.h"
#include "tests/census/AwaitedList.h"
#include "tests/test_support/SourceText.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace {

namespace fs = std::filesystem;
using tinyxml2::XMLElement;

// clang-format off
// A view outlet a class declares that some of its files may leave out, and why.
struct OptionalOutlet {
    const char* cls;
    const char* outlet;
    const char* why;
};

const std::vector<OptionalOutlet> kOptionalOutlets = {
    {"QuestMenuRowView", "unstartedProgressStampImageView", "the stamp's container, which the row's file has, stands in for it"},
    {"QuestMenuRowView", "chainedProgressStampImageView", "the stamp's container, which the row's file has, stands in for it"},
    {"QuestMenuRowView", "timedProgressStampImageView", "the stamp's container, which the row's file has, stands in for it"},
    {"QuestMenuRowView", "timedQuestThirdImageView", "a row fills its third reward only when its file has one; the experience slot already shows a reward item"},
    {"QuestMenuRowView", "timedQuestThirdLabel", "a row fills its third reward only when its file has one; the experience slot already shows a reward item"},
    {"XibDialogView", "q7DialogBgView", "the toolkit's styled background, which no dialog of the game sets a style for; each dialog draws its own"},
    {"ChangeAvatarDialogView", "avatarMarketTabView", "the market tab of avatar items, a view the game does not define; the dialog only asks it to refresh"},
    {"NeighborVisitBonusView", "avatarDisplayView", "the neighbour's picture, which the file has, is used in its place"},
    {"MarketViewControllerBase", "categoryFlexibleTabView", "the scrolling bar is the other layout of the subcategory buttons: its presence takes the fixed buttons off the page, and the market's file keeps the fixed bar"},
    {"MarketViewControllerBase", "cashLabel", "the game's market shows the player's coins once, on its coins button, and the crafting, production and adventure pages show only the gems"},
};

// A control its file gives no action, and why: it only shows something, or the code gives it
// one later.
struct DecorativeControl {
    const char* file;
    const char* id;
    const char* why;
};

const std::vector<DecorativeControl> kDecorativeControls = {
    {"BottomContextMenuItemView.nib", "notifierButton", "the badge of a count over the item's button"},
    {"BottomUpContextMenuItemView.nib", "notifierButton", "the badge of a count over the item's button"},
    {"SproutingContextMenuItemView.nib", "notifierButton", "the badge of a count over the item's button"},
    {"PromotionButtonView.nib", "bubble", "the badge of a count over the promotion's button"},
    {"PromotionNewsIconView.nib", "bubble", "the badge of a count over the news button"},
    {"PromotionMenuItemView.nib", "bubble", "the badge of a count over the row"},
    {"PromotionMenuItemView.nib", "row", "the row's background: the code gives it the row's action when the ad's background is tappable"},
    {"CatalogueViewController.nib", "disabled", "the greyed Collect shown until the collection is complete; the live Collect in its place collects"},
    {"CatalogueViewController-568h.nib", "disabled", "the greyed Collect, as in the plain file"},
    {"CatalogueViewController~iphone.nib", "disabled", "the greyed Collect, as in the plain file"},
    {"CreatureCitizenAlbumItemView.nib", "button", "the card only shows the kind; the dialog's own buttons buy it"},
    {"MasterySetItemView.nib", "button", "the task's frame: a set's tasks are only shown"},
    {"LeaderRowViewBase.nib", "highlight", "the row's background behind its texts: a ranked player is only shown"},
    {"ExpressAppleStoreItemView.nib", "buy", "hidden and never shown: the price button buys"},
    {"ExpressAppleStoreItemViewTall.nib", "buy", "hidden and never shown: the price button buys"},
    {"GameViewController.nib", "levelButton", "shows the level in the experience ring; the experience bar's button answers"},
    {"GameViewController.nib", "populationButton", "shows the population; the happiness face beside it opens the profile"},
    {"GameViewController.nib", "visitorPopulationButton", "shows the visited player's population"},
    {"GameViewController.nib", "tutorialPopulationOverlayButton", "the tutorial's copy of the population over its dimmed screen"},
    {"MainMenuController.nib", "comingSoon", "stands in for the album's door while the album is hidden"},
    {"RegionMapViewController.nib", "currentNode", "the marker of the current level, which the map animates; the level pictures answer"},
    {"RegionMapViewController-568h.nib", "currentNode", "the marker of the current level, as in the plain file"},
    {"RegionMapViewController~iphone.nib", "currentNode", "the marker of the current level, as in the plain file"},
    {"StageEventProgressDialogView.nib", "info", "under the prize's invisible tap area, which answers for it and lights it"},
    {"StageEventStartDialogView.nib", "info", "under the prize's invisible tap area, which answers for it and lights it"},
    {"CategoryViewController.nib", "sample", "the pattern of the category buttons the code makes, each given its action"},
    {"ShopViewController.nib", "sampleCategory", "the pattern of the category tabs the code makes, each given its action"},
    {"ShopViewController.nib", "sampleSubcategory", "the pattern of the subcategory tabs the code makes, each given its action"},
    {"ShopViewController-568h.nib", "sampleCategory", "the pattern of the category tabs, as in the plain file"},
    {"ShopViewController-568h.nib", "sampleSubcategory", "the pattern of the subcategory tabs, as in the plain file"},
    {"ShopViewController~iphone.nib", "sampleCategory", "the pattern of the category tabs, as in the plain file"},
    {"ShopViewController~iphone.nib", "sampleSubcategory", "the pattern of the subcategory tabs, as in the plain file"},
    {"StashViewController.nib", "sampleTab", "the pattern of the category tabs the code makes, each given its action"},
};
// clang-format on

const fs::path kRoot = LUMORA_SOURCE_DIR;
const fs::path kBundle = fs::path(LUMORA_BINARY_DIR) / "apps/client/resources";
const fs::path kAwaited = kRoot / "tests/census/awaited-interface-files.txt";

std::string setterOf(const std::string& key) {
    std::string setter = "set" + key + ":";
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    return setter;
}

const ClassInfo* registered(const char* name) {
    return name && ClassRegistry::hasClassNamed(name) ? ClassRegistry::classNamed(name) : nullptr;
}

bool settable(const ClassInfo& cls, const std::string& key) {
    return cls.fieldNamed(key) || cls.methodForSelector(setterOf(key));
}

bool isKind(const ClassInfo* cls, const ClassInfo& of) { return cls && (cls == &of || cls->isSubclassOf(of)); }

std::string attribute(const XMLElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";
}

// One interface file as written.
struct InterfaceFile {
    struct Outlet {
        std::string source;  // the id of the connecting object, or "" for the owner
        const ClassInfo* cls;
        std::string property;
    };
    struct Action {
        std::string control, selector;
        const ClassInfo* target;
    };
    struct Control {
        std::string id;
        const ClassInfo* cls;
        bool hasAction;
    };

    std::string name;
    std::string ownerClass;  // as written; empty when the file names none
    const ClassInfo* owner = nullptr;
    std::vector<Outlet> outlets;
    std::vector<Action> actions;
    std::vector<Control> controls;  // in document order
    std::string error;

    static InterfaceFile read(const fs::path& path) {
        InterfaceFile f;
        f.name = path.filename().string();
        tinyxml2::XMLDocument doc;
        const XMLElement* objects = doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS && doc.RootElement()
                                        ? doc.RootElement()->FirstChildElement("objects")
                                        : nullptr;
        if (!objects) {
            f.error = "cannot be read";
            return f;
        }
        std::map<std::string, const ClassInfo*> classOf;
        std::string ownerId;
        if (const XMLElement* owner = objects->FirstChildElement("owner")) {
            ownerId = attribute(owner, "id");
            f.ownerClass = attribute(owner, "class");
            f.owner = registered(f.ownerClass.c_str());
            classOf[ownerId] = f.owner;
        }
        const auto each = [&](auto&& self, const XMLElement* e, auto&& visit) -> void {
            for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                if (std::string_view(c->Name()) == "object") visit(c);
                if (std::string_view(c->Name()) == "object" || std::string_view(c->Name()) == "subviews") self(self, c, visit);
            }
        };
        each(each, objects, [&](const XMLElement* o) { classOf[attribute(o, "id")] = registered(o->Attribute("class")); });
        const auto links = [&](const XMLElement* e, const std::string& source) {
            bool hasAction = false;
            for (const XMLElement* connections = e->FirstChildElement("connections"); connections;
                 connections = connections->NextSiblingElement("connections"))
                for (const XMLElement* c = connections->FirstChildElement(); c; c = c->NextSiblingElement()) {
                    const std::string kind = c->Name();
                    if (kind == "outlet" || kind == "outletCollection")
                        f.outlets.push_back({source, classOf[source.empty() ? ownerId : source], attribute(c, "property")});
                    if (kind != "action") continue;
                    hasAction = true;
                    f.actions.push_back({source, attribute(c, "selector"), classOf[attribute(c, "destination")]});
                }
            return hasAction;
        };
        if (const XMLElement* owner = objects->FirstChildElement("owner")) links(owner, "");
        each(each, objects, [&](const XMLElement* o) {
            const std::string id = attribute(o, "id");
            const bool hasAction = links(o, id);
            if (isKind(classOf[id], UIControl::staticClassInfo())) f.controls.push_back({id, classOf[id], hasAction});
        });
        return f;
    }
};

// The controls of a loaded view tree in document order; a view loaded from a file of its own
// keeps that file's controls to that file's census.
void collectControls(UIView* view, std::vector<UIControl*>& out) {
    if (auto* control = dynamic_cast<UIControl*>(view)) out.push_back(control);
    const auto* xib = dynamic_cast<XibView*>(view);
    for (const Ref<UIView>& sub : view->subviews())
        if (!xib || sub.get() != xib->loadedView()) collectControls(sub.get(), out);
}

// How the sources use the fields of interest: read (NAME_ outside an assignment, or NAME()),
// or given a view (NAME_ = X, or setNAME(X), X not nil). A use of the member counts for a
// class in the code of that class or of one built on it (its header, or a file defining its
// operations); a use of the getter or the setter, in the sources that see the class's
// declaration (its header, and the files that include it, directly or through others).
class FieldUses {
public:
    FieldUses(const fs::path& root, const std::set<std::string>& names) : root_(root) {
        std::map<std::string, std::string> setters;
        for (const std::string& n : names) setters[setterOf(n).substr(0, n.size() + 3)] = n;
        static const std::regex include(R"re(#include\s+"([^"]+)")re");
        static const std::regex declaration(R"re(DECLARE_(?:CLASS|MODEL)\(\s*(\w+)\s*,)re");
        for (const char* top : {"base", "vannic", "apps"})
            for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
                const std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
                const std::string path = fs::relative(entry.path(), root).generic_string();
                const std::string text = withoutComments(readText(entry.path()));
                for (std::sregex_iterator m(text.begin(), text.end(), include), end; m != end; ++m) includes_[path].push_back((*m)[1]);
                if (ext == ".h")
                    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) headers_[(*m)[1]] = path;
                scan(path, text, names, setters);
            }
    }
    bool read(const ClassInfo& cls, const std::string& name) { return ofClass(cls, memberRead_[name]) || seen(cls, read_[name]); }
    bool given(const ClassInfo& cls, const std::string& name) { return ofClass(cls, memberGiven_[name]) || seen(cls, given_[name]); }

private:
    // Whether one of the files is code of the class or of one built on it.
    bool ofClass(const ClassInfo& cls, const std::set<std::string>& files) {
        std::set<std::string> family;
        for (const ClassInfo* c : ClassRegistry::allClasses())
            if (isKind(c, cls)) family.insert(c->name());
        family.insert(cls.name());
        return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            return std::any_of(family.begin(), family.end(), [&](const std::string& c) {
                const auto header = headers_.find(c);
                return (header != headers_.end() && header->second == f) || qualifiers_[f].count(c);
            });
        });
    }
    // Whether one of the files sees the class's declaration.
    bool seen(const ClassInfo& cls, const std::set<std::string>& files) {
        const auto header = headers_.find(cls.name());
        return header != headers_.end() &&
               std::any_of(files.begin(), files.end(), [&](const std::string& f) { return reaches(f).count(header->second) > 0; });
    }
    const std::set<std::string>& reaches(const std::string& file) {
        if (const auto known = reached_.find(file); known != reached_.end()) return known->second;
        std::set<std::string>& out = reached_[file];
        out.insert(file);
        for (const std::string& included : includes_[file])
            if (!out.count(included)) {
                const std::set<std::string> further = reaches(included);
                out.insert(further.begin(), further.end());
            }
        return out;
    }
    static bool nil(std::string value) {
        value.erase(std::remove_if(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c); }), value.end());
        return value == "nullptr" || value == "{}" || (value.starts_with("Ref<") && (value.ends_with(">()") || value.ends_with(">{}")));
    }
    void scan(const std::string& path, const std::string& text, const std::set<std::string>& names,
              const std::map<std::string, std::string>& setters) {
        const auto next = [&](size_t i) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            return i;
        };
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = text[i];
            if (!std::isalpha(c) && c != '_') {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            const std::string word = text.substr(start, i - start);
            const size_t after = next(i);
            const char following = after < text.size() ? text[after] : '\0';
            if (following == ':' && after + 1 < text.size() && text[after + 1] == ':') qualifiers_[path].insert(word);
            if (word.size() > 1 && word.back() == '_' && names.count(word.substr(0, word.size() - 1))) {
                const std::string name = word.substr(0, word.size() - 1);
                if (following == '=' && after + 1 < text.size() && text[after + 1] != '=') {
                    if (!nil(text.substr(after + 1, text.find(';', after) - after - 1))) memberGiven_[name].insert(path);
                } else {
                    memberRead_[name].insert(path);
                }
            } else if (following == '(' && names.count(word)) {
                if (text[next(after + 1)] == ')') read_[word].insert(path);
            } else if (following == '(') {
                const auto setter = setters.find(word);
                if (setter == setters.end()) continue;
                int depth = 0;
                size_t end = after;
                for (; end < text.size(); ++end) {
                    if (text[end] == '(') ++depth;
                    if (text[end] == ')' && --depth == 0) break;
                }
                if (!nil(text.substr(after + 1, end - after - 1))) given_[setter->second].insert(path);
            }
        }
    }

    fs::path root_;
    std::map<std::string, std::vector<std::string>> includes_;  // by file, as written: paths from the root
    std::map<std::string, std::string> headers_;                // class -> the header declaring it
    std::map<std::string, std::set<std::string>> reached_;
    std::map<std::string, std::set<std::string>> qualifiers_;  // by file: the names it writes before "::"
    // Field name -> the files using it.
    std::map<std::string, std::set<std::string>> memberRead_, memberGiven_, read_, given_;
};

class InterfaceFileCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = new std::vector<InterfaceFile>;
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(kBundle))
            if (entry.path().extension() == ".nib") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths) files_->push_back(InterfaceFile::read(path));
        findings_ = new Findings;
        Bundle::setMainBundlePath(kBundle.string());
        for (const InterfaceFile& f : *files_) census(f);
        censusOutlets();
        Bundle::setMainBundlePath("");
    }
    static void TearDownTestSuite() {
        delete files_;
        delete findings_;
    }

    static void census(const InterfaceFile& f) {
        if (!f.owner) {
            findings_->add("owner", f.name, f.ownerClass.empty() ? "names no owner class" : "names the owner class " + f.ownerClass + ", which the client does not register");
            return;
        }
        for (const InterfaceFile::Outlet& o : f.outlets)
            if (o.cls && !settable(*o.cls, o.property))
                findings_->add("outlet", f.name + (o.source.empty() ? "" : "#" + o.source) + "@" + o.property,
                               std::string("connects ") + o.property + ", which " + o.cls->name() + " does not declare");
        for (const InterfaceFile::Action& a : f.actions) {
            const MethodInfo* m = a.target ? a.target->methodForSelector(a.selector) : nullptr;
            const size_t colons = static_cast<size_t>(std::count(a.selector.begin(), a.selector.end(), ':'));
            if (a.target && (!m || m->argumentCount() != colons))
                findings_->add("action", f.name + "#" + a.control + ">" + a.selector,
                               std::string("sends ") + a.selector + ", which " + a.target->name() + " does not answer");
        }

        // Loaded as the client loads it, with an instance of its owner's class.
        Ref<Object> owner = f.owner->createInstance();
        Ref<UINib> nib = UINib::nibWithNibName(String(fs::path(f.name).stem().string()), nullptr);
        Ref<Array> objects = owner && nib ? nib->instantiateWithOwner(owner.get(), nullptr) : nullptr;
        if (!objects) {
            findings_->add("owner", f.name, std::string("does not load with a new ") + f.owner->name());
            return;
        }
        std::vector<UIControl*> loaded;
        for (size_t i = 0; i < objects->count(); ++i)
            if (auto* view = objects->objectAtIndex(i).ptr<UIView>()) collectControls(view, loaded);
        const bool followed = loaded.size() == f.controls.size() &&
                              std::equal(loaded.begin(), loaded.end(), f.controls.begin(),
                                         [](UIControl* c, const InterfaceFile::Control& e) { return &c->classInfo() == e.cls; });
        if (!followed) {
            ADD_FAILURE() << f.name << ": its " << f.controls.size() << " controls are not the " << loaded.size()
                          << " the loaded views hold, in the same order: the census cannot tell which is which";
            return;
        }
        for (size_t i = 0; i < loaded.size(); ++i) {
            const InterfaceFile::Control& c = f.controls[i];
            if (c.hasAction || loaded[i]->allControlEvents() != 0 || isKind(c.cls, UITextField::staticClassInfo())) continue;
            const bool decorative = std::any_of(kDecorativeControls.begin(), kDecorativeControls.end(),
                                                [&](const DecorativeControl& d) { return f.name == d.file && c.id == d.id; });
            if (!decorative) findings_->add("control", f.name + "#" + c.id, std::string("a ") + c.cls->name() + " that sends nothing");
        }
    }

    // The view outlets of the owners' classes against the files each class loads.
    static void censusOutlets() {
        std::set<const ClassInfo*> classes;
        for (const InterfaceFile& f : *files_)
            for (const ClassInfo* c = f.owner; c; c = c->superclass()) classes.insert(c);
        std::vector<std::pair<const ClassInfo*, const FieldInfo*>> outlets;
        std::set<std::string> names;
        for (const ClassInfo* c : classes)
            for (const FieldInfo& field : c->ownFields())
                if (isKind(registered(field.declaredType().c_str()), UIView::staticClassInfo())) {
                    outlets.push_back({c, &field});
                    names.insert(field.name);
                }
        FieldUses uses(kRoot, names);
        for (const auto& outlet : outlets) {
            const ClassInfo* cls = outlet.first;  // clang 14 cannot capture a structured binding
            const FieldInfo* field = outlet.second;
            if (!uses.read(*cls, field->name) || uses.given(*cls, field->name)) continue;
            const bool connected = std::any_of(files_->begin(), files_->end(), [&](const InterfaceFile& f) {
                return std::any_of(f.outlets.begin(), f.outlets.end(), [&](const InterfaceFile::Outlet& o) {
                    return o.property == field->name && o.cls && (isKind(o.cls, *cls) || isKind(cls, *o.cls));
                });
            });
            const bool optional = std::any_of(kOptionalOutlets.begin(), kOptionalOutlets.end(), [&](const OptionalOutlet& o) {
                return cls->name() == std::string_view(o.cls) && field->name == o.outlet;
            });
            if (!connected && !optional)
                findings_->add("unconnected", std::string(cls->name()) + "." + field->name,
                               "read by the sources, given no view by them, and connected by no file " + std::string(cls->name()) + " loads");
        }
    }

    static std::vector<InterfaceFile>* files_;
    static Findings* findings_;
};
std::vector<InterfaceFile>* InterfaceFileCensusTest::files_ = nullptr;
Findings* InterfaceFileCensusTest::findings_ = nullptr;

TEST_F(InterfaceFileCensusTest, TheClientShipsItsInterfaceFiles) {
    // Without the bundle every file would pass unseen.
    EXPECT_GT(files_->size(), 200u) << kBundle;
    for (const InterfaceFile& f : *files_) EXPECT_TRUE(f.error.empty()) << f.name << ": " << f.error;
}

TEST_F(InterfaceFileCensusTest, EveryFindingIsMendedOrAwaited) {
    static const std::map<std::string, std::string> kinds = {
        {"owner", "files that name no owner class the client registers, or do not load with one"},
        {"outlet", "outlets a file connects that the class does not declare (FILE@OUTLET, FILE#ID@OUTLET)"},
        {"unconnected", "outlets a class reads that no file it loads connects (CLASS.OUTLET)"},
        {"action", "actions their target's class does not answer (FILE#ID>SELECTOR)"},
        {"control", "controls that send nothing (FILE#ID)"},
    };
    std::ostringstream report;
    const size_t count = findings_->unawaited(readAwaited(kAwaited), kinds, report);
    EXPECT_EQ(count, 0u) << "mend these, or add them to " << kAwaited.filename().string()
                         << " with the tag of the issue that mends them:\n"
                         << report.str();
}

TEST_F(InterfaceFileCensusTest, TheAwaitedListHoldsOnlyFindingsStillThere) {
    static const std::regex tag(R"([a-z]+(-[a-z0-9]+)*)");
    std::set<std::string> seen;
    for (const Awaited& a : readAwaited(kAwaited)) {
        const std::string where = kAwaited.filename().string() + ":" + std::to_string(a.line);
        EXPECT_TRUE(std::regex_match(a.tag, tag)) << where << ": " << a.name << " has no issue tag";
        EXPECT_TRUE(seen.insert(a.name).second) << where << ": " << a.name << " is listed twice";
        EXPECT_TRUE(findings_->has(a.name)) << where << ": " << a.name << " is found no more; remove its line";
    }
}

TEST_F(InterfaceFileCensusTest, TheOptionalOutletsAndDecorativeControlsAreStillThere) {
    for (const OptionalOutlet& o : kOptionalOutlets) {
        const ClassInfo* cls = registered(o.cls);
        ASSERT_TRUE(cls) << o.cls;
        const FieldInfo* field = cls->fieldNamed(o.outlet);
        EXPECT_TRUE(field && field->owner == cls) << o.cls << " declares no outlet " << o.outlet << "; remove its line";
    }
    for (const DecorativeControl& d : kDecorativeControls) {
        const auto file = std::find_if(files_->begin(), files_->end(), [&](const InterfaceFile& f) { return f.name == d.file; });
        ASSERT_NE(file, files_->end()) << d.file;
        const auto control = std::find_if(file->controls.begin(), file->controls.end(), [&](const InterfaceFile::Control& c) { return c.id == d.id; });
        EXPECT_TRUE(control != file->controls.end() && !control->hasAction) << d.file << "#" << d.id << " is no control without an action; remove its line";
    }
}

}  // namespace

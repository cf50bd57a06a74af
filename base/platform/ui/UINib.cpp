#include "base/platform/ui/UINib.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"
#include "base/platform/ui/ViewFinder.h"

DEFINE_CLASS(UINib)

Ref<UINib> UINib::nibWithNibName(const String& name, const Ref<Bundle>& bundle) {
    Ref<Bundle> b = bundle ? bundle : Bundle::mainBundle();
    const String path = b ? b->pathForResource(name.view(), "nib") : String();
    if (path.isNil()) {
        LOG_DIAG("UINib: no interface file \"%@\"", name);
        return nullptr;
    }
    Ref<Data> data = Files::readFile(path.view());
    Ref<UINib> nib = data ? nibWithData(data.get()) : nullptr;
    if (!nib) {
        LOG_DIAG("UINib: cannot read the interface file \"%@\"", name);
        return nullptr;
    }
    nib->name_ = name;
    return nib;
}

Ref<UINib> UINib::nibWithData(const Data* data) {
    if (!data || data->length() == 0 || data->length() > kMaxFileBytes) return nullptr;
    auto nib = make<UINib>();
    nib->text_ = std::string(data->view());
    return nib;
}

namespace {
using tinyxml2::XMLElement;

// One instantiation: the objects made so far, by id, and what is left to connect.
class NibLoader {
public:
    NibLoader(Object* owner) : owner_(owner) {}

    Ref<Array> load(const std::string& text) {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return fail(std::string("not well-formed XML: ") + doc.ErrorName());
        const XMLElement* root = doc.RootElement();
        if (!root || std::string_view(root->Name()) != "nib") return fail("the root element is not <nib>");
        const XMLElement* objects = nullptr;
        for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (std::string_view(e->Name()) != "objects" || objects) return fail("<nib> holds one <objects> and nothing else");
            objects = e;
        }
        if (!objects) return fail("no <objects>");
        // Before anything is made, so a refused file leaves no views behind.
        if (!ownerFits(objects)) return nullptr;

        auto topLevel = Array::mutableArray();
        bool ownerSeen = false;
        for (const XMLElement* e = objects->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string_view name = e->Name();
            if (name == "owner") {
                if (ownerSeen) return fail("more than one <owner>");
                ownerSeen = true;
                if (!registerId(e, Ref<Object>(owner_))) return nullptr;
                if (!noteLinks(e, owner_)) return nullptr;
                continue;
            }
            if (name != "object") return fail("unexpected <" + std::string(name) + "> in <objects>");
            Ref<Object> object = decode(e, 0, false);
            if (!object) return nullptr;
            topLevel->addObject(Value(object));
        }
        if (!connect()) return nullptr;
        for (const Ref<Object>& object : made_)
            if (auto* coding = dynamic_cast<NibCoding*>(object.get())) coding->awakeFromNib();
        return topLevel->copy();
    }

    const std::string& error() const { return error_; }

private:
    struct Links {
        Ref<Object> source;  // nil for a missing owner: its links are skipped
        const XMLElement* connections;
        const XMLElement* attributes;
    };

    std::nullptr_t fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return nullptr;
    }
    bool bad(std::string message) {
        fail(std::move(message));
        return false;
    }

    // The class an <owner> names must be registered, and the owner given (if any) of that
    // class; an owner that names no class takes any object.
    bool ownerFits(const XMLElement* objects) {
        for (const XMLElement* e = objects->FirstChildElement("owner"); e; e = e->NextSiblingElement("owner")) {
            const char* name = e->Attribute("class");
            if (!name) continue;
            if (!*name || !ClassRegistry::hasClassNamed(name)) return bad(std::string("the owner's class \"") + name + "\" is not registered");
            const ClassInfo* cls = ClassRegistry::classNamed(name);
            if (owner_ && !owner_->isKindOfClass(*cls))
                return bad(std::string("the owner is a ") + owner_->className() + ", not a " + name);
        }
        return true;
    }

    bool registerId(const XMLElement* e, const Ref<Object>& object) {
        const char* id = e->Attribute("id");
        if (!id || !*id) return bad(std::string("an <") + e->Name() + "> without an id");
        if (!ids_.emplace(id, object).second) return bad(std::string("the id \"") + id + "\" is used twice");
        return true;
    }

    bool noteLinks(const XMLElement* e, Object* source) {
        const XMLElement* connections = nullptr;
        const XMLElement* attributes = nullptr;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const std::string_view name = c->Name();
            if (name == "connections") connections = c;
            else if (name == "runtimeAttributes") attributes = c;
            else if (std::string_view(e->Name()) == "owner") return bad("<owner> holds only <connections> and <runtimeAttributes>");
        }
        if (connections || attributes) links_.push_back({Ref<Object>(source), connections, attributes});
        return true;
    }

    // Makes the object of an <object> element, its subviews first.
    Ref<Object> decode(const XMLElement* e, int depth, bool asSubview) {
        if (depth > UINib::kMaxNesting) return fail("subviews nest too deeply");
        if (made_.size() >= UINib::kMaxObjects) return fail("too many objects");
        auto properties = Dictionary::mutableDictionary();
        std::vector<Ref<Object>> children;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const std::string_view name = c->Name();
            if (name == "connections" || name == "runtimeAttributes") continue;
            if (name == "subviews") {
                for (const XMLElement* s = c->FirstChildElement(); s; s = s->NextSiblingElement()) {
                    if (std::string_view(s->Name()) != "object") return fail("only <object> goes into <subviews>");
                    Ref<Object> child = decode(s, depth + 1, true);
                    if (!child) return nullptr;
                    children.push_back(child);
                }
                continue;
            }
            const char* key = c->Attribute("key");
            if (!key || !*key) return fail("a <" + std::string(name) + "> property without a key");
            Value value;
            if (!typedValue(c, name, value, depth)) return nullptr;
            if (!value.isNil()) properties->setObject(value, Value(key));
        }
        Ref<Object> object = create(e->Attribute("class"), asSubview);
        if (!registerId(e, object)) return nullptr;
        made_.push_back(object);
        NibDecoder coder(properties.get(), std::move(children));
        if (auto* coding = dynamic_cast<NibCoding*>(object.get())) {
            if (!coding->initWithCoder(coder)) return fail(std::string("a ") + object->className() + " refused its properties");
        } else {
            for (const auto& entry : *properties) setValueForKeyOrUndefined(*object, entry.value, entry.key.string().view());
        }
        if (!noteLinks(e, object.get())) return nullptr;
        return object;
    }

    static Ref<Object> create(const char* className, bool asView) {
        const ClassInfo* info = className ? ClassRegistry::classNamed(className) : nullptr;
        Ref<Object> object = info ? info->createInstance() : nullptr;
        if (object && asView && !object->isKindOfClass(UIView::staticClassInfo())) object = nullptr;
        if (!object) {
            LOG_DIAG("UINib: unknown class \"%s\"; a plain UIView stands in", className ? className : "");
            object = make<UIView>();
        }
        return object;
    }

    // ---- typed values ----

    bool number(const XMLElement* e, const char* attribute, double& out) {
        const char* text = e->Attribute(attribute);
        if (!text) return bad(std::string("<") + e->Name() + "> needs " + attribute);
        char* end = nullptr;
        errno = 0;
        out = std::strtod(text, &end);
        if (end == text || *end || errno == ERANGE || !std::isfinite(out))
            return bad(std::string("\"") + text + "\" is not a number");
        return true;
    }

    bool numbers(const XMLElement* e, std::initializer_list<std::pair<const char*, double*>> fields) {
        for (const auto& [name, out] : fields)
            if (!number(e, name, *out)) return false;
        return true;
    }

    bool colour(const XMLElement* e, Value& out) {
        double r = 0, g = 0, b = 0, a = 1;
        if (e->Attribute("alpha") && !number(e, "alpha", a)) return false;
        if (e->Attribute("white")) {
            if (!number(e, "white", r)) return false;
            g = b = r;
        } else if (!numbers(e, {{"red", &r}, {"green", &g}, {"blue", &b}})) {
            return false;
        }
        auto unit = [](double v) { return static_cast<float>(std::fmin(1.0, std::fmax(0.0, v))); };
        out = Value(UIColor::colorWithRed(unit(r), unit(g), unit(b), unit(a)));
        return true;
    }

    bool typedValue(const XMLElement* e, std::string_view type, Value& out, int depth) {
        if (type == "string") {
            const char* text = e->Attribute("value");
            if (!text) text = e->GetText();
            out = Value(String(text ? text : ""));
            return true;
        }
        if (type == "bool") {
            const char* text = e->Attribute("value");
            const std::string_view v = text ? text : "";
            if (v != "YES" && v != "NO" && v != "true" && v != "false") return bad("a <bool> is YES or NO");
            out = Value(v == "YES" || v == "true");
            return true;
        }
        if (type == "integer" || type == "number") {
            double d = 0;
            if (!number(e, "value", d)) return false;
            const bool whole = d == std::trunc(d) && std::fabs(d) < 9.0e15;
            if (type == "integer" && !whole) return bad("an <integer> is a whole number");
            out = whole ? Value(static_cast<long long>(d)) : Value(d);
            return true;
        }
        if (type == "real") {
            double d = 0;
            if (!number(e, "value", d)) return false;
            out = Value(d);
            return true;
        }
        if (type == "point") {
            Point p;
            if (!numbers(e, {{"x", &p.x}, {"y", &p.y}})) return false;
            out = Value(make<GeometryValue>(p));
            return true;
        }
        if (type == "size") {
            Size s;
            if (!numbers(e, {{"width", &s.width}, {"height", &s.height}})) return false;
            out = Value(make<GeometryValue>(s));
            return true;
        }
        if (type == "rect") {
            Rect r;
            if (!numbers(e, {{"x", &r.origin.x}, {"y", &r.origin.y}, {"width", &r.size.width}, {"height", &r.size.height}}))
                return false;
            out = Value(make<GeometryValue>(r));
            return true;
        }
        if (type == "insets") {
            EdgeInsets i;
            if (!numbers(e, {{"top", &i.top}, {"left", &i.left}, {"bottom", &i.bottom}, {"right", &i.right}})) return false;
            out = Value(make<GeometryValue>(i));
            return true;
        }
        if (type == "color") return colour(e, out);
        if (type == "font") {
            double size = 0;
            const char* name = e->Attribute("name");
            if (!number(e, "size", size)) return false;
            Ref<UIFont> font = UIFont::fontWithName(name ? name : "", size);
            if (!font) return bad("a <font> needs a name and a positive size");
            out = Value(font);
            return true;
        }
        if (type == "image") {
            const char* name = e->Attribute("name");
            if (!name || !*name) return bad("an <image> needs a name");
            Ref<UIImage> image = UIImage::imageNamed(name);  // a missing one is reported there
            out = image ? Value(image) : Value();
            return true;
        }
        if (type == "array" || type == "dictionary") {
            if (depth > UINib::kMaxNesting) return bad("values nest too deeply");
            const bool isArray = type == "array";
            auto array = Array::mutableArray();
            auto dictionary = Dictionary::mutableDictionary();
            for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                Value item;
                if (!typedValue(c, c->Name(), item, depth + 1)) return false;
                if (item.isNil()) continue;
                if (isArray) {
                    array->addObject(item);
                    continue;
                }
                const char* key = c->Attribute("key");
                if (!key || !*key) return bad("an entry of a <dictionary> needs a key");
                dictionary->setObject(item, Value(key));
            }
            out = isArray ? Value(array->copy()) : Value(dictionary->copy());
            return true;
        }
        return bad("unknown property type <" + std::string(type) + ">");
    }

    // ---- connections ----

    bool destination(const XMLElement* e, Ref<Object>& out, bool& skip) {
        const char* id = e->Attribute("destination");
        auto it = id ? ids_.find(id) : ids_.end();
        if (it == ids_.end()) return bad(std::string("no object \"") + (id ? id : "") + "\" to connect to");
        out = it->second;
        skip = !out;  // the owner placeholder without an owner
        return true;
    }

    bool connect() {
        // Outlets first, then collections, then actions, then runtime attributes.
        std::vector<std::pair<Ref<Object>, std::pair<std::string, Ref<Array>>>> collections;
        std::vector<std::pair<Ref<UIControl>, std::pair<Ref<Object>, std::pair<std::string, unsigned>>>> actions;
        for (const Links& links : links_) {
            for (const XMLElement* c = links.connections ? links.connections->FirstChildElement() : nullptr; c;
                 c = c->NextSiblingElement()) {
                const std::string_view kind = c->Name();
                Ref<Object> target;
                bool skip = false;
                if (!destination(c, target, skip)) return false;
                if (kind == "outlet" || kind == "outletCollection") {
                    const char* property = c->Attribute("property");
                    if (!property || !*property) return bad("an outlet needs a property");
                    if (skip || !links.source) continue;
                    if (kind == "outlet") {
                        setValueForKeyOrUndefined(*links.source, Value(target), property);
                        // A scripted player may name the view as its owner does.
                        if (auto* view = dynamic_cast<UIView*>(target.get())) setOutletName(*view, property);
                        continue;
                    }
                    auto it = std::find_if(collections.begin(), collections.end(), [&](const auto& entry) {
                        return entry.first == links.source && entry.second.first == property;
                    });
                    if (it == collections.end()) {
                        collections.push_back({links.source, {property, Array::mutableArray()}});
                        it = collections.end() - 1;
                    }
                    it->second.second->addObject(Value(target));
                } else if (kind == "action") {
                    const char* selector = c->Attribute("selector");
                    const char* eventName = c->Attribute("event");
                    const unsigned event = UIControl::controlEventNamed(eventName ? eventName : "touchUpInside");
                    if (!selector || !*selector || event == 0) return bad("an action needs a selector and a known event");
                    if (skip || !links.source) continue;
                    Ref<UIControl> control = cast<UIControl>(links.source);
                    if (!control) {
                        LOG_DIAG("UINib: a %s sends no actions", links.source->className());
                        continue;
                    }
                    actions.push_back({control, {target, {selector, event}}});
                } else {
                    return bad("unknown connection <" + std::string(kind) + ">");
                }
            }
        }
        for (const auto& [source, entry] : collections) setValueForKeyOrUndefined(*source, Value(entry.second->copy()), entry.first);
        for (const auto& [control, entry] : actions) control->addTarget(entry.first.get(), String(entry.second.first), entry.second.second);
        for (const Links& links : links_) {
            for (const XMLElement* a = links.attributes ? links.attributes->FirstChildElement() : nullptr; a;
                 a = a->NextSiblingElement()) {
                const char* keyPath = a->Attribute("keyPath");
                const char* type = a->Attribute("type");
                if (std::string_view(a->Name()) != "attribute" || !keyPath || !*keyPath || !type)
                    return bad("a runtime <attribute> needs a keyPath and a type");
                const std::string_view t = type;
                if (t != "string" && t != "number" && t != "bool" && t != "point" && t != "size" && t != "rect" && t != "color")
                    return bad("unknown runtime attribute type \"" + std::string(t) + "\"");
                Value value;
                if (!typedValue(a, t, value, 0)) return false;
                if (links.source) setValueForKeyOrUndefined(*links.source, value, keyPath);
            }
        }
        return true;
    }

    Object* owner_;
    std::unordered_map<std::string, Ref<Object>> ids_;
    std::vector<Ref<Object>> made_;  // in file order
    std::vector<Links> links_;
    std::string error_;
};
}  // namespace

Ref<Array> UINib::instantiateWithOwner(Object* owner, const Dictionary* options) const {
    Ref<Object> keepOwner(owner);
    NibLoader loader(owner);
    Ref<Array> objects = loader.load(text_);
    if (!objects) LOG_DIAG("UINib: \"%@\" is malformed: %s", name_.isNil() ? String("(data)") : name_, loader.error());
    return objects;
}

#pragma once
// The registry of screens by class name: screen classes register themselves at start-up,
// and a screen object is made the first time somebody asks for it and kept for the
// process, so a screen keeps its state between visits. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class CallCenter : public Object {
    DECLARE_CLASS(CallCenter, Object)
    DECLARE_SINGLETON(CallCenter)
public:
    CallCenter();

    // Replaces an earlier class of the same name.
    static void registerViewControllerClass(const ClassInfo& cls);
    // Kept under the name of its class, replacing an earlier object of that name.
    static void registerViewController(const Ref<Object>& controller);
    // Kept under the page name given, which need not be its class's.
    static void registerViewController(const Ref<Object>& controller, const String& name);
    // "GameController" answers the game controller's own shared instance (its class
    // operation "instance") without touching the registry. Otherwise the object kept under
    // the name, or a new one of the registered class, kept from then on; nil for a name
    // no class registered.
    static Ref<Object> getInstanceOfViewController(const String& name);
    // The object kept under the name; never makes one.
    static Ref<Object> currentInstanceOfViewController(const String& name);

    // Found by the name's text, so that a look-up makes no copy of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using ClassesByName = std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>>;

    const Ref<Dictionary>& viewControllers() const { return viewControllers_; }
    const ClassesByName& viewControllerClasses() const { return viewControllerClasses_; }

private:
    Ref<Dictionary> viewControllers_;
    ClassesByName viewControllerClasses_;
    // The last name looked up and what the registry kept under it, as of the registry's
    // count of changes: the game screen is asked for on every tap. The registry holds it.
    struct LastLookUp {
        String name;
        uint32_t mutations = 0;
        Object* controller = nullptr;
    };
    LastLookUp last_;
};

// The shared instance of the class of that name, by its class operation "instance"; nil
// when no such class is registered or it has no shared instance.
Ref<Object> sharedInstanceOfClassNamed(std::string_view className);

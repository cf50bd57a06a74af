#pragma once
// An entity: a named node of a tree carrying an ordered list of components. It owns its
// components and children; it finds components by the hash of their names, delivers
// messages to its active components and then to its children, depth first, and passes
// activation down its subtree. Scene files set "name", "enabled", "components" and
// "children".

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/EntityComponent/ESComponent.h"
#include "vannic/framework/EntityComponent/ESSharedList.h"

#define ES_ENTITY_FIELDS(F)                         \
    F(bool, enabled, setEnabled, custom)            \
    F(bool, registered, setRegistered, custom)      \
    F(String, name, setName)                        \
    F(Ref<Array>, components, setComponents, custom) \
    F(Ref<Array>, children, setChildren, custom)

class ESEntity : public ModelObject {
    DECLARE_MODEL(ESEntity, ModelObject, ES_ENTITY_FIELDS)
public:
    // Deliveries nested deeper than this (machines answering each other) are dropped.
    static constexpr int kMaxMessageDepth = 64;

    ESEntity();
    ~ESEntity() override;

    bool active() const { return active_; }
    void setActive(bool active);
    // The systems' per-component test, without a virtual call.
    bool isRegistered() const { return registered_; }
    bool isRoot() const { return !parent_.lock(); }
    Ref<ESEntity> parent() const { return parent_.lock(); }
    // The current parent first removes this entity.
    void setParent(ESEntity* parent);

    void addComponent(const Ref<ESComponent>& component);
    void removeComponent(ESComponent* component);
    // A new component of the class, added; nil for a class that is no component.
    Ref<ESComponent> addComponentWithType(const ClassInfo& cls);
    // The prefab's components move here; its children are not taken.
    void addComponentsFromPrefab(const String& prefabName);
    // Refused for this entity itself and for its ancestors.
    bool addChild(const Ref<ESEntity>& child);
    void removeChild(ESEntity* child);

    const std::vector<Ref<ESComponent>>& componentList() const { return componentList_.items(); }
    const std::vector<Ref<ESEntity>>& childList() const { return childList_.items(); }
    ESComponent* componentWithName(const String& name) const;
    // Exactly that class; subclasses do not match.
    std::vector<Ref<ESComponent>> componentsWithType(const ClassInfo& cls) const;
    Ref<ESComponent> firstComponentWithType(const ClassInfo& cls) const;
    Ref<ESEntity> firstChildWithName(const String& name) const;
    std::vector<Ref<ESEntity>> childrenWithName(const String& name) const;
    static Ref<Array> keysToObserve();

    void sendMessage(ESMessage& message);
    void destroy();
    Ref<ESEntity> instantiatePrefabWithName(const String& prefabName);

    // Touch routing: the subtree's responses (children first), and the touch to the
    // subtree's components.
    std::vector<Ref<ESTouchResponse>> touchResponses(const ESTouch& touch);
    void handleTouch(const ESTouch& touch);

    // A component of this entity changed its name.
    void componentRenamed(ESComponent& component, const String& oldName);

private:
    void deliver(ESMessage& message);
    void collectTouchResponses(const ESTouch& touch, std::vector<Ref<ESTouchResponse>>& into);
    bool isSelfOrAncestor(const ESEntity* entity) const;

    std::unordered_map<uint64_t, ESComponent*> lookup_;
    WeakRef<ESEntity> parent_;
    ESSharedList<ESComponent> componentList_;
    ESSharedList<ESEntity> childList_;
    bool active_ = false;
    ESObjectCount counted_;
};

#include "vannic/framework/EntityComponent/ESEntity.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/EntityComponent/ESEngine.h"

DEFINE_CLASS(ESEntity)

namespace {
// Nesting of deliveries on this thread, and whether one went past the limit: the rest of
// that outermost delivery is dropped, so a cycle costs one pass, not one per branch.
thread_local int messageDepth = 0;
thread_local bool messageOverflow = false;

}  // namespace

ESEntity::ESEntity() { enabled_ = true; }

ESEntity::~ESEntity() {
    for (const Ref<ESComponent>& component : componentList_.snapshot()) component->onDestroy();
    // Children and components deactivate (registered or not, the entity is leaving).
    if (active_) {
        active_ = false;
        for (const Ref<ESEntity>& child : childList_.snapshot()) child->setActive(false);
        for (const Ref<ESComponent>& component : componentList_.snapshot()) component->setActive(false);
    }
    for (const Ref<ESComponent>& component : componentList_.items()) {
        component->owner_ = nullptr;
        component->parent_ = WeakRef<ESEntity>();
        component->listenedMessages_.clear();
    }
}

bool ESEntity::enabled() const { return enabled_; }

void ESEntity::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setActive(enabled);
}

bool ESEntity::registered() const { return registered_; }

void ESEntity::setRegistered(bool registered) {
    if (registered == registered_) return;
    registered_ = registered;
    for (const Ref<ESEntity>& child : childList_.snapshot()) child->setRegistered(registered);
}

void ESEntity::setActive(bool active) {
    if (active && !registered_) return;
    if (active == active_) return;
    if (active && !enabled_) return;
    active_ = active;
    const auto components = componentList_.snapshot();
    const auto children = childList_.snapshot();
    for (const Ref<ESEntity>& child : children) child->setActive(active);
    for (const Ref<ESComponent>& component : components) component->setActive(active);
    if (active_)
        for (const Ref<ESComponent>& component : components) component->runStart();
}

void ESEntity::setParent(ESEntity* parent) {
    Ref<ESEntity> current = parent_.lock();
    if (current.get() == parent) return;
    if (current) current->removeChild(this);
    parent_ = WeakRef<ESEntity>(parent);
}

Ref<Array> ESEntity::components() const {
    Ref<Array> list = Array::mutableArray(componentList_.items().size());
    for (const Ref<ESComponent>& component : componentList_.items()) list->addObject(Value(component));
    return list;
}

Ref<Array> ESEntity::children() const {
    Ref<Array> list = Array::mutableArray(childList_.items().size());
    for (const Ref<ESEntity>& child : childList_.items()) list->addObject(Value(child));
    return list;
}

// Elements of another kind (an unregistered "type" left as a dictionary) are skipped.
void ESEntity::setComponents(const Ref<Array>& components) {
    if (!components) return;
    for (const Value& element : *components) {
        Ref<ESComponent> component = element.as<ESComponent>();
        if (!component) {
            LOG_DIAG("ESEntity %@: a \"components\" element that is no component is skipped", name_);
            continue;
        }
        if (component->owner_ != this) addComponent(component);
    }
}

void ESEntity::setChildren(const Ref<Array>& children) {
    if (!children) return;
    for (const Value& element : *children) {
        Ref<ESEntity> child = element.as<ESEntity>();
        if (!child) {
            LOG_DIAG("ESEntity %@: a \"children\" element that is no entity is skipped", name_);
            continue;
        }
        if (child->parent_.lock().get() != this) addChild(child);
    }
}

void ESEntity::addComponent(const Ref<ESComponent>& component) {
    if (!component || component->owner_ == this) return;
    componentList_.add(component);
    component->setParent(this);
    component->owner_ = this;
    if (!component->name_.isNil()) lookup_[esTextHash(component->name_)] = component.get();
    component->setActive(active_);
}

void ESEntity::removeComponent(ESComponent* component) {
    if (!component || component->owner_ != this) return;
    const Ref<ESComponent> held(component);
    lookup_.erase(esTextHash(component->name_));
    component->setActive(false);
    component->owner_ = nullptr;
    componentList_.removeFirst(component);
}

Ref<ESComponent> ESEntity::addComponentWithType(const ClassInfo& cls) {
    Ref<ESComponent> component = cast<ESComponent>(cls.createInstance());
    if (component) addComponent(component);
    return component;
}

void ESEntity::addComponentsFromPrefab(const String& prefabName) {
    Ref<ESEntity> prefab = ESEngine::instance().constructFromPrefabWithName(prefabName);
    if (!prefab) return;
    for (const Ref<ESComponent>& component : prefab->componentList_.snapshot()) addComponent(component);
}

bool ESEntity::isSelfOrAncestor(const ESEntity* entity) const {
    for (Ref<ESEntity> e(const_cast<ESEntity*>(this)); e; e = e->parent_.lock())
        if (e.get() == entity) return true;
    return false;
}

bool ESEntity::addChild(const Ref<ESEntity>& child) {
    if (!child) return false;
    if (isSelfOrAncestor(child.get())) {
        LOG_DIAG("ESEntity %@: refused %@ as a child: it is the entity or one of its ancestors", name_, child->name_);
        return false;
    }
    if (child->parent_.lock().get() == this) return true;
    child->setParent(this);
    child->setRegistered(registered_);
    childList_.add(child);
    child->setActive(active_);
    return true;
}

void ESEntity::removeChild(ESEntity* child) {
    if (!child) return;
    childList_.removeFirst(child);
}

ESComponent* ESEntity::componentWithName(const String& name) const {
    if (name.isNil()) return nullptr;
    auto it = lookup_.find(esTextHash(name));
    return it == lookup_.end() ? nullptr : it->second;
}

std::vector<Ref<ESComponent>> ESEntity::componentsWithType(const ClassInfo& cls) const {
    std::vector<Ref<ESComponent>> found;
    for (const Ref<ESComponent>& component : componentList_.items())
        if (&component->classInfo() == &cls) found.push_back(component);
    return found;
}

Ref<ESComponent> ESEntity::firstComponentWithType(const ClassInfo& cls) const {
    for (const Ref<ESComponent>& component : componentList_.items())
        if (&component->classInfo() == &cls) return component;
    return {};
}

Ref<ESEntity> ESEntity::firstChildWithName(const String& name) const {
    for (const Ref<ESEntity>& child : childList_.items())
        if (!name.isNil() && child->name_ == name) return child;
    return {};
}

std::vector<Ref<ESEntity>> ESEntity::childrenWithName(const String& name) const {
    std::vector<Ref<ESEntity>> found;
    for (const Ref<ESEntity>& child : childList_.items())
        if (!name.isNil() && child->name_ == name) found.push_back(child);
    return found;
}

Ref<Array> ESEntity::keysToObserve() { return Array::with({Value(String("name"))}); }

void ESEntity::componentRenamed(ESComponent& component, const String& oldName) {
    if (component.name_ == oldName && component.name_.isNil() == oldName.isNil()) return;
    if (!oldName.isNil()) lookup_.erase(esTextHash(oldName));
    if (!component.name_.isNil()) lookup_[esTextHash(component.name_)] = &component;
}

void ESEntity::sendMessage(ESMessage& message) {
    if (message.msgString().isNil()) return;
    if (messageOverflow || messageDepth >= kMaxMessageDepth) {
        if (!messageOverflow)
            LOG_DIAG("ESEntity %@: message \"%@\" dropped: deliveries nested past %d levels", name_, message.msgString(), kMaxMessageDepth);
        messageOverflow = true;
        return;
    }
    const Ref<ESEntity> self(this);
    const Ref<ESMessage> held(&message);
    ++messageDepth;
    deliver(message);
    if (--messageDepth == 0) messageOverflow = false;
}

// Walks the lists as they were when it began (snapshots, which also keep their entities
// alive): handlers may add or remove components and children.
void ESEntity::deliver(ESMessage& message) {
    const auto components = componentList_.snapshot();
    const auto children = childList_.snapshot();
    for (const Ref<ESComponent>& component : components)
        if (component->active()) component->onMessage(message);
    for (const Ref<ESEntity>& child : children) child->deliver(message);
}

void ESEntity::destroy() { ESEngine::instance().destroyEntity(this); }

Ref<ESEntity> ESEntity::instantiatePrefabWithName(const String& prefabName) {
    return ESEngine::instance().instantiatePrefabWithName(prefabName, this);
}

std::vector<Ref<ESTouchResponse>> ESEntity::touchResponses(const ESTouch& touch) {
    std::vector<Ref<ESTouchResponse>> responses;
    collectTouchResponses(touch, responses);
    return responses;
}

void ESEntity::collectTouchResponses(const ESTouch& touch, std::vector<Ref<ESTouchResponse>>& into) {
    const Ref<ESEntity> self(this);
    const auto components = componentList_.snapshot();
    for (const Ref<ESEntity>& child : childList_.snapshot()) child->collectTouchResponses(touch, into);
    for (const Ref<ESComponent>& component : components) {
        if (!component->tappable() || !component->active()) continue;
        Ref<ESTouchResponse> response = component->touchResponse(touch);
        if (!response || !response->touched()) continue;
        response->setObject(component);
        into.push_back(response);
    }
}

void ESEntity::handleTouch(const ESTouch& touch) {
    const Ref<ESEntity> self(this);
    const auto components = componentList_.snapshot();
    for (const Ref<ESEntity>& child : childList_.snapshot()) child->handleTouch(touch);
    for (const Ref<ESComponent>& component : components) component->handleTouch(touch);
}

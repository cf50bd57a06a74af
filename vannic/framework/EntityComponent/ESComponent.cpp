#include "vannic/framework/EntityComponent/ESComponent.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/EntityComponent/ESSystem.h"

DEFINE_CLASS(ESComponent)

namespace {
// Configurations nest a few levels; a deeper walk is a cycle or a hostile file.
constexpr int kMaxWalkDepth = 32;
}  // namespace

ESComponent::ESComponent() { enabled_ = true; }

ESComponent::~ESComponent() {
    // An active component is still in its system's list (the derived class's system, which
    // a base destructor cannot ask for): blank its slot.
    if (active_ && registeredWith_) registeredWith_->unregisterComponent(this);
}

ESSystem& ESComponent::system() const { return ESSystem::instance(); }

bool ESComponent::enabled() const { return enabled_; }

void ESComponent::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) setActive(false);
    else if (owner_ && owner_->active()) setActive(true);
}

String ESComponent::name() const { return name_; }

void ESComponent::setName(const String& name) {
    if (name == name_ && name.isNil() == name_.isNil()) return;
    const String old = name_;
    name_ = name;
    if (owner_) owner_->componentRenamed(*this, old);
}

void ESComponent::setActive(bool active) {
    if (active == active_) return;
    if (active && !enabled_) return;
    if (!owner_) return;
    if (active && !owner_->active()) return;
    active_ = active;
    if (active) {
        registeredWith_ = &system();
        registeredWith_->registerComponent(this);
        onActivate();
    } else {
        if (registeredWith_) registeredWith_->unregisterComponent(this);
        registeredWith_ = nullptr;
        onDeactivate();
    }
}

Ref<ESEntity> ESComponent::parent() const { return parent_.lock(); }

void ESComponent::setParent(ESEntity* parent) {
    Ref<ESEntity> current = parent_.lock();
    if (current.get() == parent) return;
    if (current) current->removeComponent(this);
    parent_ = WeakRef<ESEntity>(parent);
}

void ESComponent::runStart() {
    if (hasStarted_) return;
    hasStarted_ = true;
    recursivelyProcessMessagesInNode(Value(this));
    start();
}

void ESComponent::recursivelyProcessMessagesInNode(const Value& node) { walk(node, 0); }

void ESComponent::walk(const Value& node, int depth) {
    if (depth > kMaxWalkDepth) return;
    Object* object = node.object();
    if (!object) return;
    if (auto* in = dynamic_cast<ESInMsgDef*>(object)) {
        listenForMessage(*in);
    } else if (auto* out = dynamic_cast<ESOutMsgDef*>(object)) {
        out->setSender(this);
    } else if (auto* dictionary = dynamic_cast<Dictionary*>(object)) {
        const Ref<Dictionary> held(dictionary);
        for (const auto& entry : *dictionary) walk(entry.value, depth + 1);
    } else if (auto* array = dynamic_cast<Array*>(object)) {
        const Ref<Array> held(array);
        for (const Value& element : *array) walk(element, depth + 1);
    } else if (dynamic_cast<ModelObject*>(object)) {
        const Ref<Object> held(object);
        const Ref<Array> names = ModelObject::propertyNames(object->classInfo());
        for (const Value& name : *names) walk(valueForKey(*object, name.string().view()), depth + 1);
    }
}

void ESComponent::listenForMessage(ESMessage& message) { listenedMessages_.push_back(message.hashValue()); }

void ESComponent::handleTouch(const ESTouch& touch) {
    switch (touch.phase()) {
        case ESTouch::Began:
            onTouchDown(touch.x(), touch.y());
            acceptsDragEvent_ = true;
            break;
        case ESTouch::Moved:
            if (acceptsDragEvent_) onTouchDragged(touch.x(), touch.y());
            break;
        case ESTouch::Ended:
            onTouchUp(touch.x(), touch.y());
            acceptsDragEvent_ = false;
            break;
        case ESTouch::Cancelled:
            onTouchCancelled(touch.x(), touch.y());
            acceptsDragEvent_ = false;
            break;
        default: break;
    }
}

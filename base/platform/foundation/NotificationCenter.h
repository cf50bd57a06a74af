#pragma once
// Synchronous notifications by name. Delivery happens on the posting thread, in
// registration order, with no lock held, so callbacks may post, add and remove freely.
// An observer removed while a post is being delivered (by any callback, or by dying) is
// not called afterwards; one added meanwhile waits for the next post. Removal on another
// thread does not wait for a call already running on the posting thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "base/platform/foundation/Value.h"

class Dictionary;  // userInfo; include Dictionary.h to build or read one
class NotificationCenter;

class Notification {
public:
    Notification(String name, Value object, Ref<Dictionary> userInfo);
    Notification(const Notification& other);
    Notification& operator=(const Notification& other);
    ~Notification();

    const String& name() const { return name_; }
    const Value& object() const { return object_; }  // the sender
    const Ref<Dictionary>& userInfo() const { return userInfo_; }

private:
    String name_;
    Value object_;
    Ref<Dictionary> userInfo_;
};

// Owns one registration made with observe(): destroying or resetting it removes it.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ~ObserverToken() { reset(); }
    void reset();
    explicit operator bool() const { return id_ != 0; }

private:
    friend class NotificationCenter;
    struct Registry;
    ObserverToken(std::weak_ptr<Registry> registry, uint64_t id) : registry_(std::move(registry)), id_(id) {}
    std::weak_ptr<Registry> registry_;  // the centre may go first
    uint64_t id_ = 0;
};

class NotificationCenter : public Object {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    // The shared centre, a singleton: SingletonSlot<NotificationCenter>::reset() replaces it.
    static NotificationCenter& defaultCenter();

    // A nil or empty name observes every name; a null sender observes every sender.
    [[nodiscard]] ObserverToken observe(const String& name, const Object* sender, Callback callback);
    // The observer is held weakly: its registrations go when it dies, and the callback is
    // only called while it lives (kept alive for the call), so the callback may reach it
    // through a plain pointer.
    void addObserver(Object* observer, Callback callback, const String& name, const Object* sender = nullptr);
    // A nil name or null sender does not narrow the removal; a given one removes only the
    // registrations made with that very name or sender.
    void removeObserver(const Object* observer, const String& name = String(), const Object* sender = nullptr);

    void post(const Notification& notification);
    void post(const String& name, const Value& sender = Value());
    void post(const String& name, const Value& sender, const Ref<Dictionary>& userInfo);

private:
    std::shared_ptr<ObserverToken::Registry> registry_;
};

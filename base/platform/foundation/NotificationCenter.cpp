#include "base/platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Singleton.h"

Notification::Notification(String name, Value object, Ref<Dictionary> userInfo)
    : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo)) {}
Notification::Notification(const Notification& other) = default;
Notification& Notification::operator=(const Notification& other) = default;
Notification::~Notification() = default;

// The registrations of one centre. Entries are shared with posts in progress, which keep
// the callbacks alive while they run; `removed` tells those posts to skip them.
struct ObserverToken::Registry {
    struct Entry {
        uint64_t id = 0;
        String name;  // nil: every name
        WeakRef<const Object> sender;
        bool anySender = true;
        WeakRef<Object> observer;
        bool hasObserver = false;
        NotificationCenter::Callback callback;
        std::atomic<bool> removed{false};
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;  // ascending id = registration order

    std::mutex mutex;
    std::unordered_map<String, EntryList> byName;
    EntryList anyName;
    uint64_t nextId = 1;
    size_t count = 0;
    size_t sweepAt = 64;  // a sweep for dead observers runs when this many are registered

    uint64_t add(Object* observer, NotificationCenter::Callback callback, const String& name, const Object* sender);
    void remove(uint64_t id);
    void remove(const std::shared_ptr<Entry>& entry);
    // Removes the entries `pick` selects; they are destroyed by the caller, after the lock.
    template <class Pick>
    void removeWhere(Pick pick, EntryList& removed);
    void removeOne(const std::shared_ptr<Entry>& entry, EntryList& removed);
    EntryList& listFor(const String& name) { return name.isEmpty() ? anyName : byName[name]; }
};

uint64_t ObserverToken::Registry::add(Object* observer, NotificationCenter::Callback callback, const String& name,
                                      const Object* sender) {
    auto entry = std::make_shared<Entry>();
    entry->name = name.isEmpty() ? String() : name;
    entry->sender = WeakRef<const Object>(sender);
    entry->anySender = sender == nullptr;
    entry->observer = WeakRef<Object>(observer);
    entry->hasObserver = observer != nullptr;
    entry->callback = std::move(callback);

    EntryList dead;
    std::lock_guard<std::mutex> lock(mutex);
    entry->id = nextId++;
    listFor(entry->name).push_back(entry);
    if (++count >= sweepAt) {
        // Observers that died without posts to notice them would otherwise pile up.
        removeWhere([&](const Entry& e) { return e.hasObserver && e.observer.expired(); }, dead);
        sweepAt = std::max<size_t>(64, count * 2);
    }
    return entry->id;
}

void ObserverToken::Registry::removeOne(const std::shared_ptr<Entry>& entry, EntryList& removed) {
    if (entry->removed.load(std::memory_order_relaxed)) return;  // a post noticed its death too
    EntryList& list = listFor(entry->name);
    auto it = std::lower_bound(list.begin(), list.end(), entry->id,
                               [](const std::shared_ptr<Entry>& e, uint64_t id) { return e->id < id; });
    if (it == list.end() || *it != entry) return;
    entry->removed.store(true, std::memory_order_release);
    removed.push_back(std::move(*it));
    list.erase(it);
    if (list.empty() && !entry->name.isEmpty()) byName.erase(entry->name);
    --count;
}

template <class Pick>
void ObserverToken::Registry::removeWhere(Pick pick, EntryList& removed) {
    EntryList picked;
    auto collect = [&](const EntryList& list) {
        for (const auto& e : list)
            if (pick(*e)) picked.push_back(e);
    };
    collect(anyName);
    for (const auto& [name, list] : byName) collect(list);
    for (const auto& e : picked) removeOne(e, removed);
}

void ObserverToken::Registry::remove(uint64_t id) {
    EntryList removed;
    std::lock_guard<std::mutex> lock(mutex);
    removeWhere([id](const Entry& e) { return e.id == id; }, removed);
}

void ObserverToken::Registry::remove(const std::shared_ptr<Entry>& entry) {
    EntryList removed;
    std::lock_guard<std::mutex> lock(mutex);
    removeOne(entry, removed);
}

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ObserverToken::reset() {
    if (id_ == 0) return;
    if (auto registry = registry_.lock()) registry->remove(id_);
    registry_.reset();
    id_ = 0;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<ObserverToken::Registry>()) {}

NotificationCenter& NotificationCenter::defaultCenter() { return SingletonSlot<NotificationCenter>::instance(); }

ObserverToken NotificationCenter::observe(const String& name, const Object* sender, Callback callback) {
    if (!callback) {
        LOG_DIAG("NotificationCenter: observe(%@) without a callback; ignored", name);
        return {};
    }
    return ObserverToken(registry_, registry_->add(nullptr, std::move(callback), name, sender));
}

void NotificationCenter::addObserver(Object* observer, Callback callback, const String& name, const Object* sender) {
    if (!observer || !callback) {
        LOG_DIAG("NotificationCenter: addObserver for %@ without an observer or a callback; ignored", name);
        return;
    }
    registry_->add(observer, std::move(callback), name, sender);
}

void NotificationCenter::removeObserver(const Object* observer, const String& name, const Object* sender) {
    if (!observer) return;
    ObserverToken::Registry::EntryList removed;
    std::lock_guard<std::mutex> lock(registry_->mutex);
    registry_->removeWhere(
        [&](const ObserverToken::Registry::Entry& e) {
            return e.observer.refersTo(observer) && (name.isEmpty() || e.name == name) &&
                   (sender == nullptr || e.sender.refersTo(sender));
        },
        removed);
}

void NotificationCenter::post(const String& name, const Value& sender) { post(Notification(name, sender, nullptr)); }

void NotificationCenter::post(const String& name, const Value& sender, const Ref<Dictionary>& userInfo) {
    post(Notification(name, sender, userInfo));
}

void NotificationCenter::post(const Notification& notification) {
    using Registry = ObserverToken::Registry;
    if (notification.name().isEmpty()) {
        LOG_DIAG("NotificationCenter: post without a name from %@; dropped", notification.object());
        return;
    }
    const Object* sender = notification.object().object();
    auto matches = [sender](const std::shared_ptr<Registry::Entry>& e) { return e->anySender || e->sender.refersTo(sender); };

    Registry::EntryList targets;
    {
        std::lock_guard<std::mutex> lock(registry_->mutex);
        auto found = registry_->byName.find(notification.name());
        const Registry::EntryList* named = found != registry_->byName.end() ? &found->second : nullptr;
        const Registry::EntryList& any = registry_->anyName;
        targets.reserve((named ? named->size() : 0) + any.size());
        // Both lists ascend by id: merging them keeps registration order.
        auto a = any.begin();
        auto n = named ? named->begin() : any.end();
        auto nEnd = named ? named->end() : any.end();
        while (a != any.end() || n != nEnd) {
            bool takeNamed = a == any.end() || (n != nEnd && (*n)->id < (*a)->id);
            const auto& e = takeNamed ? *n++ : *a++;
            if (matches(e)) targets.push_back(e);
        }
    }

    for (const auto& e : targets) {
        if (e->removed.load(std::memory_order_acquire)) continue;
        Ref<Object> observer;
        if (e->hasObserver) {
            observer = e->observer.lock();
            if (!observer) {
                registry_->remove(e);
                continue;
            }
        }
        e->callback(notification);
    }
}

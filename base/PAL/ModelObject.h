#pragma once
// Every record the game server sends is a ModelObject: a class that declares its fields
// once (DECLARE_MODEL) and gets its JSON mapping, archive coding, copying, description
// and field list from that declaration.
//
//   #define ITEM_FIELDS(F) F(int32_t, id, setId) F(String, name, setName)
//   class Item : public ModelObject { DECLARE_MODEL(Item, ModelObject, ITEM_FIELDS) };
//   DEFINE_CLASS(Item)                                          // in the .cpp
//   ModelObjectManager::instance().registerClass<Item>();     // in the library's registration

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class Dictionary;

class ModelObject : public Object, public Coding {
    DECLARE_CLASS(ModelObject, Object)
public:
    // The class whose declarations describe the object.
    virtual const ClassInfo& propertyClass() const { return classInfo(); }
    // The key under which the secure local cache archives the object: its class name.
    String cacheKey() const { return String(className()); }
    String description() const override;

    // Fields declared as mutable dictionaries (name -> YES), the class's own and its
    // bases' below ModelObject; derived once per class. ModelObject itself has none.
    static Ref<Dictionary> mutableDictionaryTypes(const ClassInfo& cls);
    // The field set: writable fields not starting with "_", the class's own first, then
    // its bases' down to ModelObject. Derived once per class.
    static Ref<Array> propertyNames(const ClassInfo& cls);
    Ref<Array> getAllPropertyNames() const;
    // Each field of the field set with its value (scalars as numbers); nil values are
    // left out. The class argument is not used.
    Ref<Dictionary> getAllPropertiesForClass(const ClassInfo& cls) const;
    // "type" with the class name, then getAllPropertiesForClass.
    Ref<Dictionary> getAllProperties() const;
    // What the general JSON writer writes for the object.
    virtual Value proxyForJson() const;
    String JSONRepresentation() const;

    // Archived as the JSON text under "json", or field by field when C_PLIST_CACHE is on.
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(KeyedUnarchiver& coder) override;
    // Told by the secure local cache after archiving and unarchiving.
    virtual void finishedArchiving() {}
    virtual void finishedUnarchiving(const Value& result) {}

    // A new object of the same class; each field deep-copied, else copied; fields whose
    // value answers neither stay at their initial value.
    Ref<Object> copyWithZone() const override;

    // The observer is called for the named notification when this object sends it.
    void addObserver(Object* observer, NotificationCenter::Callback callback, const String& notificationName);
    void postNotificationName(const String& name, const Ref<Dictionary>& userInfo);
    // The notification's user information with the given entries added (they win).
    void postNotificationName(const String& name, const Notification& notification, const Ref<Dictionary>& userInfo);
};

// Converts a parsed JSON tree: arrays element by element, dictionaries whose "type"
// names a registered class into an instance of it (members set by key, nulls skipped),
// other dictionaries into mutable dictionaries; anything else is returned as it is.
Value parseTree(const Value& tree);

// The classes JSON text may name.
class ModelObjectManager : public Object {
    DECLARE_CLASS(ModelObjectManager, Object)
    DECLARE_SINGLETON(ModelObjectManager)
public:
    ModelObjectManager();

    // Stored under its name; a later class of the same name replaces the earlier one.
    // The class also becomes known to the class registry.
    void registerClass(const ClassInfo& cls);
    template <class C>
    void registerClass() { registerClass(C::staticClassInfo()); }
    const ClassInfo* classForKey(std::string_view name) const;
    // In registration order.
    std::vector<const ClassInfo*> registeredClasses() const;

    // Grows with every registration in any instance; lookups by name cache against it.
    static uint64_t registrationCount() { return registrations_.load(std::memory_order_acquire); }

private:
    mutable std::mutex mutex_;
    std::vector<const ClassInfo*> classes_;
    std::unordered_map<std::string, size_t> byName_;  // index into classes_
    static std::atomic<uint64_t> registrations_;
};

#pragma once
// Keyed archiving of object graphs. nil, the null marker, numbers (with their type code),
// strings, Array, Dictionary, Set, Data and Date (with their mutability) archive as they
// are; any other object must implement Coding. An object reached twice is stored once
// and decodes as one instance, so shared identity and cycles survive a round trip.
//
//   class Pen : public Object, public Coding {
//       DECLARE_CLASS(Pen, Object)
//       void encodeWithCoder(KeyedArchiver& c) const override { c.encodeInt(level_, "level"); }
//       bool initWithCoder(KeyedUnarchiver& c) override { level_ = c.decodeInt("level"); return true; }
//   };
//   Ref<Data> bytes = KeyedArchiver::archivedDataWithRootObject(pens);
//   Value again = KeyedUnarchiver::unarchiveObjectWithData(bytes.get(), {"Pen"});

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Value.h"

class Data;
class KeyedArchiver;
class KeyedUnarchiver;

// Mix-in, inherited next to the Object base. To be decoded the class must be registered
// (ClassRegistry) and default-constructible; initWithCoder answers false to refuse the
// archived state, which fails the whole decode.
class Coding {
public:
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    virtual bool initWithCoder(KeyedUnarchiver& coder) = 0;

protected:
    ~Coding() = default;
};

class KeyedArchiver {
public:
    // nil (and one log line) when the graph holds an object that cannot be archived or
    // nests deeper than the archive allows.
    static Ref<Data> archivedDataWithRootObject(const Value& root);
    // Written atomically: the old file stays in place when anything fails.
    static bool archiveRootObjectToFile(const Value& root, std::string_view path);

    // For Coding objects inside encodeWithCoder. A key encoded twice keeps the later value.
    void encodeObject(const Value& value, std::string_view key);
    void encodeInt(int32_t value, std::string_view key) { encodeObject(Value(value), key); }
    void encodeInt64(int64_t value, std::string_view key) { encodeObject(Value(static_cast<long long>(value)), key); }
    void encodeBool(bool value, std::string_view key) { encodeObject(Value(value), key); }
    void encodeFloat(float value, std::string_view key) { encodeObject(Value(value), key); }
    void encodeDouble(double value, std::string_view key) { encodeObject(Value(value), key); }
    void encodeString(const String& value, std::string_view key) { encodeObject(Value(value), key); }

private:
    class Encoder;
    explicit KeyedArchiver(Encoder& encoder) : encoder_(encoder) {}
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;
    Encoder& encoder_;
};

class KeyedUnarchiver {
public:
    // The root, or nil with exactly one log line when the data is not a valid archive,
    // names a class that is unknown, not in allowedClasses or not Coding, or an object
    // refuses its state. Built-in types need no entry in allowedClasses.
    static Value unarchiveObjectWithData(const Data* data, const std::vector<std::string>& allowedClasses = {});
    // nil without a log line when the file does not exist; nil with one when it is longer
    // than maxLength bytes (nothing of it is read then).
    static Value unarchiveObjectWithFile(std::string_view path, const std::vector<std::string>& allowedClasses = {},
                                         size_t maxLength = SIZE_MAX);
    // Empties every mutable collection reachable from the value through collections, for
    // a caller that kept only copies of a decoded graph: the graph is then freed even where
    // it holds cycles. Coding objects and what they hold are left alone.
    static void discardGraph(const Value& root);

    // For Coding objects inside initWithCoder. A missing key reads nil / 0 / NO; numbers
    // convert between types; objects of a cycle may not have their own state yet.
    bool containsValueForKey(std::string_view key) const;
    Value decodeObject(std::string_view key) const;
    int32_t decodeInt(std::string_view key) const { return fieldValue(key).intValue(); }
    int64_t decodeInt64(std::string_view key) const { return fieldValue(key).longLongValue(); }
    bool decodeBool(std::string_view key) const { return fieldValue(key).boolValue(); }
    float decodeFloat(std::string_view key) const { return fieldValue(key).floatValue(); }
    double decodeDouble(std::string_view key) const { return fieldValue(key).doubleValue(); }
    String decodeString(std::string_view key) const { return fieldValue(key).string(); }

private:
    class Decoder;
    KeyedUnarchiver(const Decoder& decoder, uint32_t object) : decoder_(decoder), object_(object) {}
    // The field without handing its object over: a number or text read from it keeps nothing.
    Value fieldValue(std::string_view key) const;
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;
    const Decoder& decoder_;
    uint32_t object_;
};

// Arbitrary bytes through the keyed archive reader, with one Coding class allowed. What
// decodes is compared, hashed, described and deep-copied, and must archive again into
// bytes that decode again. Every graph is discarded afterwards, so a cycle the reader
// leaves unbroken shows up as a leak.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/DeepCopy.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Log.h"

namespace {

// The reader keeps whatever a Coding object was handed, as the object may keep it. Records
// hold their friend only weakly, so that they cannot close cycles of their own; the run
// keeps what they were handed instead and discards it with the graphs.
std::vector<Value> handed;

class FuzzRecord : public Object, public Coding {
    DECLARE_CLASS(FuzzRecord, Object)
public:
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt(level_, "level");
        c.encodeString(name_, "name");
        if (Ref<Object> o = friend_.lock()) c.encodeObject(Value(o), "friend");
    }
    bool initWithCoder(KeyedUnarchiver& c) override {
        level_ = c.decodeInt("level");
        name_ = c.decodeString("name");
        c.decodeDouble("level");
        Value decoded = c.decodeObject("friend");
        if (decoded.object()) handed.push_back(decoded);
        friend_ = WeakRef<Object>(decoded.object());
        return level_ >= 0;  // a negative level refuses the state
    }

private:
    int32_t level_ = 0;
    String name_;
    WeakRef<Object> friend_;
};
DEFINE_CLASS(FuzzRecord)

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void discardHanded() {
    for (const Value& v : handed) KeyedUnarchiver::discardGraph(v);
    handed.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const std::vector<std::string> allowed = [] {
        registerFoundationClasses();
        registerClass<FuzzRecord>();
        Log::setSink([](std::string_view) {});
        return std::vector<std::string>{"FuzzRecord"};
    }();
    Ref<Data> data = Data::withBytes(bytes, size);
    Value root = KeyedUnarchiver::unarchiveObjectWithData(data.get(), allowed);
    if (!root) {
        discardHanded();
        return 0;
    }

    // Not asserted: a stored NaN equals nothing, itself included.
    (void)root.isEqual(root);
    (void)root.hash();
    (void)root.description();
    Value copy = deepCopyValue(root);
    (void)copy.isEqual(root);

    Ref<Data> again = KeyedArchiver::archivedDataWithRootObject(root);
    check(again != nullptr);
    Value reread = KeyedUnarchiver::unarchiveObjectWithData(again.get(), allowed);
    check(!reread.isNil());
    (void)reread.isEqual(root);

    KeyedUnarchiver::discardGraph(reread);
    KeyedUnarchiver::discardGraph(copy);
    KeyedUnarchiver::discardGraph(root);
    discardHanded();
    return 0;
}

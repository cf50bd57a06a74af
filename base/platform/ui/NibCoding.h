#pragma once
// How objects decode from interface files (UINib.h): each object is made by its
// registered class, then reads its typed properties in initWithCoder, and hears
// awakeFromNib once every object of the file exists and is connected.

#include <string>
#include <string_view>
#include <vector>

#include "base/platform/ui/UIGeometry.h"

class Dictionary;

// The typed properties of one object of an interface file, and the objects nested in it.
class NibDecoder {
public:
    NibDecoder(const Dictionary* properties, std::vector<Ref<Object>> children);
    ~NibDecoder();

    // A missing key reads nil / NO / 0 / the zero geometry; numbers also read from text.
    bool containsValueForKey(std::string_view key) const;
    Value decodeObject(std::string_view key) const;
    bool decodeBool(std::string_view key) const { return decodeObject(key).boolValue(); }
    long long decodeInteger(std::string_view key) const { return decodeObject(key).longLongValue(); }
    double decodeDouble(std::string_view key) const { return decodeObject(key).doubleValue(); }
    String decodeString(std::string_view key) const { return decodeObject(key).string(); }
    Point decodePoint(std::string_view key) const { return pointFromValue(decodeObject(key)); }
    Size decodeSize(std::string_view key) const { return sizeFromValue(decodeObject(key)); }
    Rect decodeRect(std::string_view key) const { return rectFromValue(decodeObject(key)); }
    EdgeInsets decodeInsets(std::string_view key) const { return insetsFromValue(decodeObject(key)); }
    template <class T>
    Ref<T> decodeObjectOfClass(std::string_view key) const { return decodeObject(key).as<T>(); }

    // The objects nested in this one (a view's subviews), in file order.
    const std::vector<Ref<Object>>& children() const { return children_; }

private:
    Ref<Dictionary> properties_;
    std::vector<Ref<Object>> children_;
};

// Mix-in, inherited next to the Object base (UIResponder carries it for every view and
// view controller).
class NibCoding {
public:
    // False refuses the decoded state, which fails the whole file.
    virtual bool initWithCoder(NibDecoder& coder) = 0;
    virtual void awakeFromNib() = 0;
    // A key-value setting for a key the object has neither as a field nor as a setter.
    virtual void setValueForUndefinedKey(const Value& value, std::string_view key) = 0;

protected:
    ~NibCoding() = default;
};

// Key-value setting as interface files do it: a declared field of that name, else the
// object's "set<Key>:" operation, else its setValueForUndefinedKey (one log line for an
// object that does not decode from interface files).
void setValueForKeyOrUndefined(Object& target, const Value& value, std::string_view key);

#pragma once
// Interface files: "<name>.nib" in a bundle, the project's own XML (docs/interface-files.md).
// Instantiating one makes each object by its registered class, lets it decode its typed
// properties (initWithCoder), connects outlets, outlet collections and actions, sets
// runtime attributes by key, and last sends awakeFromNib to every object made. A file
// that cannot be read gives nil and one log line; nesting and object counts are bounded.

#include <string_view>

#include "base/platform/foundation/ClassInfo.h"

class Array;
class Bundle;
class Data;
class Dictionary;

class UINib : public Object {
    DECLARE_CLASS(UINib, Object)
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxNesting = 32;      // subviews within subviews
    static constexpr size_t kMaxObjects = 10000;

    UINib() = default;
    // "<name>.nib" from the bundle (nil: the main bundle); nil (with a log line) when
    // there is no such file or it cannot be read.
    static Ref<UINib> nibWithNibName(const String& name, const Ref<Bundle>& bundle);
    // The file's bytes; nil when there are none or too many.
    static Ref<UINib> nibWithData(const Data* data);

    // The top-level objects in file order, or nil (with one log line) when the file is
    // malformed. The owner stands for the file's owner placeholder; options are unused.
    // A file whose owner names its class (<owner class="...">) refuses an owner not of that
    // class, and a class nothing registers, before it makes anything; a nil owner is taken,
    // the links from and to the placeholder then left out.
    Ref<Array> instantiateWithOwner(Object* owner, const Dictionary* options) const;

private:
    std::string text_;
    String name_;
};

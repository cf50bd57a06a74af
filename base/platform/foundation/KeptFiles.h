#pragma once
// Files the disk refused (full, read-only), held in memory for the rest of the run, so that
// what was downloaded still serves: Files::readFile, fileExists and fileSize answer them
// and Files::removeItem drops them. Bounded as a whole; any thread.

#include <cstddef>
#include <string_view>

#include "base/platform/foundation/Object.h"

class Data;

namespace KeptFiles {

// The most all kept files may hold together.
inline constexpr size_t kMaxBytes = size_t{128} << 20;

// Keeps the contents (a copy of mutable ones) under the path, replacing what was kept there;
// false, keeping nothing, when it would pass the bound.
bool keep(std::string_view path, const Data* data);
// The contents kept under the path; nil when none.
Ref<Data> find(std::string_view path);
// Drops what is kept under the path; false when nothing was.
bool drop(std::string_view path);

}  // namespace KeptFiles

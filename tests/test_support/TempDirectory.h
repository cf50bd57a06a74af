#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away.

#include <cstdlib>
#include <string>

#include "base/platform/foundation/Files.h"

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = Files::join(Files::temporaryDirectory(), "lumora-test-XXXXXX").str();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDirectory() {
        if (!path_.empty()) Files::removeItem(path_);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return Files::join(path_, name).str(); }

private:
    std::string path_;
};

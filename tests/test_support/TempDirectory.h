#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away (kept, and named on standard error, when LUMORA_KEEP_TEST_FILES
// is set: a failed journey's frames and log to look at).

#include <cstdio>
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
        if (path_.empty()) return;
        if (std::getenv("LUMORA_KEEP_TEST_FILES")) std::fprintf(stderr, "kept %s\n", path_.c_str());
        else Files::removeItem(path_);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return Files::join(path_, name).str(); }

private:
    std::string path_;
};

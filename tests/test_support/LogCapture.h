#pragma once
// Collects the diagnostic log lines written while it lives.

#include <string>
#include <vector>

#include "base/platform/foundation/Log.h"

class LogCapture {
public:
    LogCapture() {
        previous_ = Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { Log::setSink(std::move(previous_)); }
    const std::vector<std::string>& lines() const { return lines_; }
    size_t count() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

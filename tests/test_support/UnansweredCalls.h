#pragma once
// Calls by name that nothing answers, in the test programs. The test main makes each one a
// failure of the running test, unless tests/census/awaited.txt names it, alone or as
// "CLASS.NAME" (an issue still to come answers it). A test whose point is a missing answer
// holds an ExpectUnansweredCalls while it makes the call, and may check what was reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

namespace UnansweredCalls {

// The first word of each line of the awaited list; "#" starts a comment line.
inline const std::set<std::string, std::less<>>& awaitedNames() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> out;
        std::ifstream in(LUMORA_SOURCE_DIR "/tests/census/awaited.txt");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string name;
            if (words >> name && name[0] != '#') out.insert(name);
        }
        return out;
    }();
    return names;
}

// The test main's listener: an unanswered name fails the running test.
inline void failRunningTests() {
    (void)awaitedNames();  // read once, before any test runs threads
    Unanswered::setListener([](const Unanswered::Call& call) {
        if (awaitedNames().count(call.name) || awaitedNames().count(std::string(call.className) + "." + std::string(call.name)))
            return;
        ADD_FAILURE() << Unanswered::describe(call)
                      << ": a call by name that nothing answers (a fixture standing in for a class must answer what "
                         "the real one does; a test about a missing answer holds an ExpectUnansweredCalls)";
    });
}

}  // namespace UnansweredCalls

// While it lives, calls that nothing answers are recorded here instead of failing the test.
class ExpectUnansweredCalls {
public:
    struct Reported {
        Unanswered::Kind kind;
        std::string className;
        std::string name;
    };

    ExpectUnansweredCalls() {
        previous_ = Unanswered::setListener([this](const Unanswered::Call& call) {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back({call.kind, std::string(call.className), std::string(call.name)});
        });
    }
    ~ExpectUnansweredCalls() { Unanswered::setListener(std::move(previous_)); }
    ExpectUnansweredCalls(const ExpectUnansweredCalls&) = delete;
    ExpectUnansweredCalls& operator=(const ExpectUnansweredCalls&) = delete;

    std::vector<Reported> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // The names reported, in order, once each.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Reported& r : calls())
            if (std::find(out.begin(), out.end(), r.name) == out.end()) out.push_back(r.name);
        return out;
    }
    bool reported(std::string_view name) const {
        for (const Reported& r : calls())
            if (r.name == name) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Reported> calls_;
    Unanswered::Listener previous_;
};

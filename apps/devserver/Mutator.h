#pragma once
// Test-only damage to what the local server serves, so that the client can be run against
// a server that sends garbage: content files get bit flips, cuts and huge numbers written
// over them; API answers get values replaced by huge numbers or values of the wrong type,
// items that hold themselves through bundles and requirements, and now and then the same
// byte damage as files. Everything follows from the seed and the stream a piece belongs to
// (a file's name, an answer's place in the order of calls), so a run can be repeated.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

class Mutator {
public:
    explicit Mutator(uint64_t seed) : seed_(seed) {}

    // The file's bytes damaged; the same name and bytes give the same result.
    std::string mutateFile(std::string_view name, std::string bytes) const;
    // The answer to the n-th call damaged. Text that is not a JSON object only gets bytes damaged.
    std::string mutateAnswer(uint64_t n, const std::string& json) const;

private:
    std::mt19937_64 stream(uint64_t salt) const;
    static void damageBytes(std::mt19937_64& random, std::string& bytes);

    uint64_t seed_;
};

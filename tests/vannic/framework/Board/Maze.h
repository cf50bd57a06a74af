#pragma once
// A perfect maze of '#' walls and '.' passages: passages on odd cells, carved depth-first
// from (1, 1) with a seeded generator, so every seed gives the same maze everywhere.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

inline std::vector<std::string> carveMaze(int32_t size, uint32_t seed) {
    std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '#'));
    std::mt19937 random(seed);
    std::vector<std::pair<int32_t, int32_t>> stack{{1, 1}};
    rows[1][1] = '.';
    while (!stack.empty()) {
        auto [x, z] = stack.back();
        std::vector<std::pair<int32_t, int32_t>> next;
        for (auto [dx, dz] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            const int32_t nx = x + dx, nz = z + dz;
            if (nx > 0 && nz > 0 && nx < size - 1 && nz < size - 1 && rows[nz][nx] == '#') next.emplace_back(nx, nz);
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        auto [nx, nz] = next[random() % next.size()];
        rows[(z + nz) / 2][(x + nx) / 2] = '.';
        rows[nz][nx] = '.';
        stack.emplace_back(nx, nz);
    }
    return rows;
}

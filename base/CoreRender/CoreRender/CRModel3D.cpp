#include "base/CoreRender/CoreRender/CRModel3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "base/CoreRender/CoreRender/CRLinePicking.h"

namespace {

// Larger model files are refused rather than read into memory.
constexpr std::streamoff kMaxObjFileBytes = 64 << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = i;
        while (j < line.size() && line[j] != separator && !(separator == ' ' && isBlank(line[j]))) ++j;
        if (j > i) fields.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return fields;
}

bool parseFloat(std::string_view field, float& out) {
    const std::string text(field);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// A record number: 1 to count, or negative, counted back from the last record read.
bool parseIndex(std::string_view field, size_t count, size_t& out) {
    const std::string text(field);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') return false;
    const long n = static_cast<long>(count);
    const long resolved = value < 0 ? n + value + 1 : value;
    if (resolved < 1 || resolved > n) return false;
    out = static_cast<size_t>(resolved - 1);
    return true;
}

struct ObjFace {
    CRInterleavedVertex corners[3];
    float distance;
};

}  // namespace

CRModel3D::CRModel3D(uint64_t capacity) : vertices_(capacity, CRInterleavedVertex{}) {}

CRModel3D::CRModel3D(const CRModel3D& other) : vertices_(other.vertices_), count_(other.count_) {}

void CRModel3D::reserveExactly(uint64_t n) {
    if (n <= vertices_.size()) return;
    vertices_.resize(n, CRInterleavedVertex{});
    faceNormals_.clear();
}

void CRModel3D::addVertices(const CRInterleavedVertex* vertices, int32_t n) {
    if (!vertices || n <= 0) return;
    reserveExactly(static_cast<uint64_t>(count_) + static_cast<uint64_t>(n));
    std::copy(vertices, vertices + n, vertices_.begin() + count_);
    count_ += n;
}

bool CRModel3D::loadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > kMaxObjFileBytes) return false;
    file.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!file.read(text.data(), size)) return false;
    return loadFromText(text.data(), text.size());
}

bool CRModel3D::loadFromText(const char* text, size_t size) {
    if (!text || size == 0) return false;
    std::vector<CRVertex> positions;
    std::vector<std::pair<float, float>> texcoords;
    std::vector<ObjFace> faces;
    std::string_view rest(text, size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.size() >= 2 && line[0] == 'v' && line[1] == 't') {
            const std::vector<std::string_view> f = splitFields(line, ' ');
            float u = 0, v = 0;
            if (f.size() < 3 || !parseFloat(f[1], u) || !parseFloat(f[2], v)) return false;
            texcoords.emplace_back(u, v);
        } else if (line.size() >= 2 && line[0] == 'v' && isBlank(line[1])) {
            const std::vector<std::string_view> f = splitFields(line, ' ');
            float c[3];
            if (f.size() < 4 || !parseFloat(f[1], c[0]) || !parseFloat(f[2], c[1]) || !parseFloat(f[3], c[2]))
                return false;
            // File units are hundredths of a render-core unit.
            positions.push_back({static_cast<float>(c[0] * 0.01), static_cast<float>(c[1] * 0.01),
                                 static_cast<float>(c[2] * 0.01)});
        } else if (!line.empty() && line[0] == 'f' && (line.size() == 1 || isBlank(line[1]))) {
            const std::vector<std::string_view> f = splitFields(line, ' ');
            if (f.size() < 4) return false;
            ObjFace face{};
            // Corners p, p/t, p/t/n or p//n; a face of more corners adds its first triangle only.
            for (int c = 0; c < 3; ++c) {
                const std::string_view corner = f[static_cast<size_t>(c) + 1];
                const size_t slash = corner.find('/');
                size_t p = 0;
                if (!parseIndex(corner.substr(0, slash), positions.size(), p)) return false;
                CRInterleavedVertex& out = face.corners[c];
                out.x = positions[p].x, out.y = positions[p].y, out.z = positions[p].z;
                if (slash != std::string_view::npos) {
                    const std::string_view after = corner.substr(slash + 1);
                    const std::string_view t = after.substr(0, after.find('/'));
                    if (!t.empty()) {
                        size_t ti = 0;
                        if (!parseIndex(t, texcoords.size(), ti)) return false;
                        out.u = texcoords[ti].first, out.v = texcoords[ti].second;
                    }
                }
            }
            CRVertex centre{face.corners[0].x + face.corners[1].x + face.corners[2].x,
                            face.corners[0].y + face.corners[1].y + face.corners[2].y,
                            face.corners[0].z + face.corners[1].z + face.corners[2].z};
            centre = {centre.x * 0.33333334f, centre.y * 0.33333334f, centre.z * 0.33333334f};
            face.distance = centre.length();
            faces.push_back(face);
        }
    }
    if (faces.empty()) return true;
    reserveExactly(static_cast<uint64_t>(count_) + 3 * faces.size());
    std::stable_sort(faces.begin(), faces.end(), [](const ObjFace& a, const ObjFace& b) { return a.distance < b.distance; });
    for (auto face = faces.rbegin(); face != faces.rend(); ++face)
        for (const CRInterleavedVertex& corner : face->corners) vertices_[static_cast<size_t>(count_++)] = corner;
    return true;
}

void CRModel3D::computeFaceNormals() {
    if (count_ % 3 != 0) {
        std::printf("Model is not triangulated!\n");
        return;
    }
    faceNormals_.assign(static_cast<size_t>(count_ / 3), CRVertex{});
    for (int32_t t = 0; t < count_ / 3; ++t) {
        const CRInterleavedVertex* v = &vertices_[static_cast<size_t>(3 * t)];
        const CRVertex ab{v[1].x - v[0].x, v[1].y - v[0].y, v[1].z - v[0].z};
        const CRVertex ac{v[2].x - v[0].x, v[2].y - v[0].y, v[2].z - v[0].z};
        CRVertex n = ab.cross(ac);
        n.normalize();
        faceNormals_[static_cast<size_t>(t)] = n;
    }
}

void CRModel3D::invert() {
    std::reverse(vertices_.begin(), vertices_.begin() + count_);
    for (int32_t i = 0; i < count_; ++i) vertices_[static_cast<size_t>(i)].u = -vertices_[static_cast<size_t>(i)].u;
}

CRVertex CRModel3D::origin() const {
    if (count_ == 0) return {};
    CRVertex lo{vertices_[0].x, vertices_[0].y, vertices_[0].z}, hi = lo;
    for (int32_t i = 1; i < count_; ++i) {
        const CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
}

void CRModel3D::scaleFromVertex(float px, float py, float pz, float sx, float sy, float sz) {
    for (int32_t i = 0; i < count_; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        v.x = px + (v.x - px) * sx;
        v.y = py + (v.y - py) * sy;
        v.z = pz + (v.z - pz) * sz;
    }
}

namespace {

void sinCosDegrees(float degrees, float& s, float& c) {
    const double radians = degrees * 0.017453292519944444;
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}

}  // namespace

void CRModel3D::rotateX(float degrees) {
    float s, c;
    sinCosDegrees(degrees, s, c);
    for (int32_t i = 0; i < count_; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        const float y = v.y, z = v.z;
        v.y = y * c - z * s;
        v.z = y * s + z * c;
    }
}

void CRModel3D::rotateY(float degrees) {
    float s, c;
    sinCosDegrees(degrees, s, c);
    for (int32_t i = 0; i < count_; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        const float x = v.x, z = v.z;
        v.x = x * c + z * s;
        v.z = z * c - x * s;
    }
}

void CRModel3D::rotateZ(float degrees) {
    float s, c;
    sinCosDegrees(degrees, s, c);
    for (int32_t i = 0; i < count_; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        const float x = v.x, y = v.y;
        v.x = x * c + y * s;
        v.y = y * c - x * s;
    }
}

void CRModel3D::centerVertices() {
    if (count_ == 0) return;
    const CRVertex centre = origin();
    for (int32_t i = 0; i < count_; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        v.x -= centre.x, v.y -= centre.y, v.z -= centre.z;
    }
}

void CRModel3D::setTextureRect(float uMin, float vMin, float uMax, float vMax) {
    if (baseTexcoords_.empty()) {
        baseTexcoords_.resize(2 * static_cast<size_t>(count_));
        for (int32_t i = 0; i < count_; ++i) {
            baseTexcoords_[2 * static_cast<size_t>(i)] = vertices_[static_cast<size_t>(i)].u;
            baseTexcoords_[2 * static_cast<size_t>(i) + 1] = vertices_[static_cast<size_t>(i)].v;
        }
    }
    // Vertices added after the first call keep their own coordinates as the base.
    const int32_t kept = std::min<int32_t>(count_, static_cast<int32_t>(baseTexcoords_.size() / 2));
    for (int32_t i = 0; i < kept; ++i) {
        CRInterleavedVertex& v = vertices_[static_cast<size_t>(i)];
        v.u = uMin + (uMax - uMin) * baseTexcoords_[2 * static_cast<size_t>(i)];
        v.v = vMin + (vMax - vMin) * baseTexcoords_[2 * static_cast<size_t>(i) + 1];
    }
}

bool CRModel3D::intersectedLine(const CRLine& line, const CRVertex& offset, CRVertex& hit) const {
    for (int32_t t = 0; t + 3 <= count_; t += 3) {
        CRVertex c[3];
        for (int k = 0; k < 3; ++k) {
            const CRInterleavedVertex& v = vertices_[static_cast<size_t>(t + k)];
            c[k] = {v.x + offset.x, v.y + offset.y, v.z + offset.z};
        }
        if (crLineIntersectsTriangle(line, c[0], c[1], c[2], &hit, nullptr)) return true;
    }
    return false;
}

#include "vannic/framework/Scene/Font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(FontMetrics)
DEFINE_CLASS(Font)

namespace {

constexpr int kAtlasCells = 16;
constexpr int kDefaultMaximumLength = 15;
constexpr int32_t kTextBillboardBuildType = 7;
constexpr uint32_t kOpaqueAbove = 0x14FFFFFF;  // alpha 21 or more

// The text as the platform's characters (UTF-16 code units), each kept to its low byte as a
// signed value, as the glyph table is indexed.
std::vector<int> lowBytesOfCharacters(std::string_view text) {
    std::vector<int> out;
    auto push = [&](uint32_t unit) { out.push_back(static_cast<int8_t>(unit & 0xFF)); };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<uint8_t>(text[i]);
        int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (i + extra >= text.size()) extra = 0;  // a cut-off sequence: its bytes one by one
        uint32_t point = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) point = point << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        i += 1 + extra;
        if (point >= 0x10000) {
            push(0xD800 + ((point - 0x10000) >> 10));
            push(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            push(point);
        }
    }
    return out;
}

}  // namespace

FontMetrics::FontMetrics(float size, int32_t justification, bool cutToFirstWord)
    : size_(size), justification_(justification), cutToFirstWord_(cutToFirstWord) {}

void FontMetrics::setDefaults() {
    horizontalSpacing_ = 0;
    verticalSpacing_ = 0.35f;
    spaceCharacterWidth_ = 2;
    cutToFirstWord_ = false;
    useAutomaticKerning_ = true;
}

Font::Font() : Font([] {
    const String configured = ConfigManager::instance().C_OPENGL_FONT_TEXTURE();
    return configured.isEmpty() ? String("arial_bold.q7i") : configured;
}()) {}

Font::Font(const String& textureFile) : texKey_(TextureManager::texKeyForTexFile(textureFile)) {
    for (char c = 'A'; c <= 'Z'; ++c) whiteList_[static_cast<uint8_t>(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c) whiteList_[static_cast<uint8_t>(c)] = true;
    for (char c = '0'; c <= '9'; ++c) whiteList_[static_cast<uint8_t>(c)] = true;
    for (char c : std::string_view(" +-\"_$./'!:")) whiteList_[static_cast<uint8_t>(c)] = true;
    // Only the copy that ships with the game is measured: without it no text shows, which the
    // picture census hears of (the texture's own request may end silently).
    const String path = DownloadManager::instance().bundlePathForFile(textureFile);
    Ref<Q7i> atlas = path.isNil() ? nullptr : Q7i::initWithFile(path, true);
    if (!atlas || atlas->errorLoading()) atlas = nullptr;
    if (!atlas) UIImage::reportMissing(textureFile, className());
    processFontCharacters(atlas.get());
}

void Font::processFontCharacters(const Q7i* atlas) {
    const int w = atlas ? atlas->imageWidth() : 0, h = atlas ? atlas->imageHeight() : 0;
    characterRect_.fill(Margin{});
    if (w <= 0 || h <= 0) return;
    const int cw = w / kAtlasCells, ch = h / kAtlasCells, half = w / 32;
    const auto W = static_cast<float>(w), H = static_cast<float>(h);
    auto opaque = [&](int x, int y) {
        const Color p = atlas->getPixel(x, y);
        const uint32_t value = p.r + 256u * p.g + 65536u * p.b + 16777216u * p.a;
        return value > kOpaqueAbove;
    };
    for (int r = 0; r < kAtlasCells; ++r)
        for (int c = 0; c < kAtlasCells; ++c) {
            const int x0 = c * cw;
            Margin& m = characterRect_[static_cast<size_t>(kAtlasCells * r + c)];
            if (ch == 0) {
                m = {0, (x0 + std::max(half - 1, 0)) / W, (x0 + std::min(cw, half + 1)) / W, 0};
                continue;
            }
            int left = half, right = half;
            for (int k = 1; k <= ch; ++k) {
                const int y = h - (r * ch + k);
                for (int l = 0; l < left; ++l)
                    if (opaque(x0 + l, y)) {
                        left = l;
                        break;
                    }
                for (int l = cw - 1; l > right; --l)
                    if (opaque(x0 + l, y)) {
                        right = l;
                        break;
                    }
            }
            m = {static_cast<float>(r * ch) / H, (x0 + std::max(left - 1, 0)) / W, (x0 + std::min(right + 1, cw)) / W,
                 static_cast<float>(r * ch + ch) / H};
        }
}

Margin Font::marginForCharacter(int code) const {
    return code >= 0 && code < 256 ? characterRect_[static_cast<size_t>(code)] : Margin{};
}

void Font::setMargin(const Margin& margin, int code) {
    if (code >= 0 && code < 256) characterRect_[static_cast<size_t>(code)] = margin;
}

bool Font::characterInWhiteList(int character) const { return whiteList_[static_cast<uint8_t>(character & 0xFF)]; }

Ref<Model3D> Font::modelForString(const String& text, const FontMetrics& metrics) const {
    std::vector<int> characters = lowBytesOfCharacters(text.isNil() ? std::string_view(" ") : text.view());
    for (int& c : characters)
        if (!characterInWhiteList(c)) c = kMissingCharacterDefault;
    const auto firstNonSpace = std::find_if(characters.begin(), characters.end(), [](int c) { return c != ' '; });
    if (firstNonSpace != characters.end()) characters.erase(characters.begin(), firstNonSpace);
    const int32_t configured = ConfigManager::instance().C_FONT_STRING_MAXIMUM_LENGTH();
    const size_t limit = static_cast<size_t>(configured > 0 ? configured : kDefaultMaximumLength);
    if (characters.size() > limit) characters.resize(limit);

    const float s = metrics.size(), A = kAtlasCells, B = kAtlasCells;
    const float sp = metrics.horizontalSpacing() / 32;
    const bool kerning = metrics.useAutomaticKerning();
    Ref<Model3D> model = make<Model3D>(static_cast<int32_t>(6 * characters.size()));
    float x = 0, firstLeft = 0, lastRight = 0;
    bool laidOut = false;
    for (int c : characters) {
        const Margin m = marginForCharacter(c);
        float w = 0;
        if (c == ' ') {
            if (metrics.cutToFirstWord()) break;
            w = metrics.spaceCharacterWidth() / 32;
        } else {
            w = std::fabs(m.right - m.left) * s * A / 16;
        }
        const float h = std::fabs(m.bottom - m.top) * s * B / 16;
        const float o = kerning ? 0 : (sp - w) / 2;
        const CRInterleavedVertex a{x + o, -h / 2, 0, m.left, 1 - m.top, 255, 255, 255, 255};
        const CRInterleavedVertex b{x + o + w, -h / 2, 0, m.right, 1 - m.top, 255, 255, 255, 255};
        const CRInterleavedVertex cc{x + o + w, -3 * h / 2, 0, m.right, 1 - m.bottom, 255, 255, 255, 255};
        const CRInterleavedVertex d{x + o, -3 * h / 2, 0, m.left, 1 - m.bottom, 255, 255, 255, 255};
        const CRInterleavedVertex triangles[6] = {a, b, cc, a, cc, d};
        model->addVertices(triangles, 6);
        if (!laidOut) firstLeft = x + o;
        lastRight = x + o + w;
        laidOut = true;
        x += kerning ? w + sp : sp;
    }
    const float width = kerning ? (laidOut ? lastRight - firstLeft : 0) : static_cast<float>(characters.size()) * sp;
    float shift = 0;
    if (metrics.justification() == FontMetrics::Right) shift = width;
    if (metrics.justification() == FontMetrics::Centred) shift = width / 2;
    if (shift != 0)
        for (int32_t i = 0; i < model->vertexCount(); ++i) model->vertices()[i].x -= shift;
    return model;
}

Ref<Model3D> Font::modelForMultiLineString(const String& text, const FontMetrics& metrics) const {
    Ref<Model3D> all = make<Model3D>();
    const std::string_view whole = text.isNil() ? std::string_view() : text.view();
    float down = 0;
    size_t start = 0;
    while (true) {
        const size_t end = whole.find("\\n", start);
        const std::string_view line = whole.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Ref<Model3D> model = modelForString(text.isNil() ? String() : String(line), metrics);
        for (int32_t i = 0; i < model->vertexCount(); ++i) model->vertices()[i].y -= down;
        all->addVertices(model->vertices(), model->vertexCount());
        down += metrics.verticalSpacing();
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    return all;
}

Ref<Billboard3DPrimitive> Font::createBillboard3DPrimitiveWithString(const String& text, const FontMetrics& metrics,
                                                                     DriveStar* owner, bool centerVertices) const {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(owner);
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), kTextBillboardBuildType);
    billboard->setTexKey(texKey_);
    Ref<Model3D> model = modelForMultiLineString(text, metrics);
    if (centerVertices) model->centerVertices();
    billboard->addModel(model.get());
    billboard->setFacingCamera(true);
    return billboard;
}

#include "base/platform/ui/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/FontsImpl.h"

namespace {
// The game's font names that no free package ships, mapped onto DejaVu faces. A family
// put before the asked one makes that family an alias (see fontExists).
constexpr const char kAliases[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <test name="family"><string>Helvetica</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Aclonica</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
    <edit name="weight" mode="assign" binding="strong"><const>bold</const></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>GROBOLD</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
    <edit name="weight" mode="assign" binding="strong"><const>heavy</const></edit>
  </match>
</fontconfig>
)";

struct Face {
    std::string family;
    bool bold = false;
    bool italic = false;
    bool exists = false;
};

// "Family-Style": the style words the platform's font names use.
Face parseName(std::string_view name) {
    Face face{std::string(name)};
    const size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash == 0) return face;
    std::string style(name.substr(dash + 1));
    for (char& c : style) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::pair<bool, bool>> kStyles = {
        {"regular", {false, false}}, {"roman", {false, false}},     {"bold", {true, false}},
        {"boldmt", {true, false}},   {"italic", {false, true}},     {"oblique", {false, true}},
        {"bolditalic", {true, true}}, {"boldoblique", {true, true}}, {"italicmt", {false, true}},
    };
    auto it = kStyles.find(style);
    if (it == kStyles.end()) return face;
    face.family = std::string(name.substr(0, dash));
    face.bold = it->second.first;
    face.italic = it->second.second;
    return face;
}

FcConfig* configuration() {
    static FcConfig* config = [] {
        FcConfig* c = FcInitLoadConfigAndFonts();
        if (!c || !FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAliases), FcTrue)) {
            LOG_DIAG("Fonts: the font aliases could not be loaded");
        }
        return c;
    }();
    return config;
}

bool sameFamily(const FcChar8* a, std::string_view b) {
    return a && std::string_view(reinterpret_cast<const char*>(a)).size() == b.size() &&
           strncasecmp(reinterpret_cast<const char*>(a), b.data(), b.size()) == 0;
}

bool familyExists(const Face& face) {
    FcConfig* config = configuration();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // Families the configuration put before the asked one are its aliases.
    std::vector<std::string> accepted;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        accepted.emplace_back(reinterpret_cast<const char*>(family));
        if (sameFamily(family, face.family)) break;
    }
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    for (int i = 0; match && !found && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        for (const std::string& name : accepted) found = found || sameFamily(family, name);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// A PostScript name ("DejaVuSans-Bold") names one face of an installed family.
bool postScriptFace(std::string_view name, Face& face) {
    FcConfig* config = configuration();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    const std::string text(name);
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(text.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    bool found = false;
    FcChar8* family = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family) == FcResultMatch) {
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(fonts->fonts[0], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(fonts->fonts[0], FC_SLANT, 0, &slant);
        face = {reinterpret_cast<const char*>(family), weight >= FC_WEIGHT_BOLD, slant != FC_SLANT_ROMAN, true};
        found = true;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// What a font name stands for, worked out once per name.
Face resolve(std::string_view fontName) {
    static std::mutex mutex;
    static std::map<std::string, Face, std::less<>> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(fontName);
    if (it != known.end()) return it->second;
    Face face = parseName(fontName);
    face.exists = !fontName.empty() && familyExists(face);
    if (!face.exists && !fontName.empty()) postScriptFace(fontName, face);
    known.emplace(std::string(fontName), face);
    return face;
}
}  // namespace

bool Fonts::fontExists(std::string_view fontName) { return resolve(fontName).exists; }

std::map<std::string, std::vector<std::string>> Fonts::installedFamilies() {
    std::map<std::string, std::vector<std::string>> families;
    FcConfig* config = configuration();
    if (!config) return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        auto& names = families[reinterpret_cast<const char*>(family)];
        if (FcPatternGetString(fonts->fonts[i], FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch)
            names.emplace_back(reinterpret_cast<const char*>(name));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

PangoContext* Fonts::pangoContext() {
    struct PerThread {
        PangoFontMap* map = nullptr;
        PangoContext* context = nullptr;
        ~PerThread() {
            if (context) g_object_unref(context);
            if (map) g_object_unref(map);
        }
    };
    thread_local PerThread t;
    if (!t.context) {
        t.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (FcConfig* config = configuration()) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(t.map), config);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(t.map), 72);
        t.context = pango_font_map_create_context(t.map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(t.context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(t.context, 72);
        pango_context_set_round_glyph_positions(t.context, FALSE);
    }
    return t.context;
}

PangoFontDescription* Fonts::describe(std::string_view fontName, double pointSize) {
    const Face face = resolve(fontName);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, face.family.c_str());
    pango_font_description_set_weight(d, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, pointSize * PANGO_SCALE);
    return d;
}

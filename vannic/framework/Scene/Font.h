#pragma once
// The bitmap font: short texts in the world (reward amounts, bar texts, level numbers) drawn
// as one textured quad per character, cut from a glyph atlas of 16 x 16 character cells.
// Each glyph's extent is measured once from the atlas image that ships with the game; a
// fixed set of characters is drawn, any other as a question mark. Main thread only.

#include <array>
#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class Billboard3DPrimitive;
class DriveStar;
class Model3D;
class Q7i;

// A glyph's texture rectangle.
struct Margin {
    float top = 0, left = 0, right = 0, bottom = 0;
};

// Layout settings of one text; spacings in 1/32 units unless stated.
class FontMetrics : public Object {
    DECLARE_CLASS(FontMetrics, Object)
public:
    enum Justification { Left = 0, Centred = 1, Right = 2 };

    explicit FontMetrics(float size, int32_t justification = Centred, bool cutToFirstWord = false);
    // Spacings, space width, no cut, automatic kerning; size and justification stay.
    void setDefaults();

    float size() const { return size_; }
    void setSize(float size) { size_ = size; }
    float horizontalSpacing() const { return horizontalSpacing_; }
    void setHorizontalSpacing(float spacing) { horizontalSpacing_ = spacing; }
    // Between lines, in world units.
    float verticalSpacing() const { return verticalSpacing_; }
    void setVerticalSpacing(float spacing) { verticalSpacing_ = spacing; }
    float spaceCharacterWidth() const { return spaceCharacterWidth_; }
    void setSpaceCharacterWidth(float width) { spaceCharacterWidth_ = width; }
    int32_t justification() const { return justification_; }
    void setJustification(int32_t justification) { justification_ = justification; }
    // Stop at the first space after the first word.
    bool cutToFirstWord() const { return cutToFirstWord_; }
    void setCutToFirstWord(bool cut) { cutToFirstWord_ = cut; }
    // Glyphs take their own width; otherwise each gets a cell of the horizontal spacing.
    bool useAutomaticKerning() const { return useAutomaticKerning_; }
    void setUseAutomaticKerning(bool kerning) { useAutomaticKerning_ = kerning; }

private:
    float size_ = 1;
    float horizontalSpacing_ = 0;
    float verticalSpacing_ = 0.35f;
    float spaceCharacterWidth_ = 2;
    int32_t justification_ = Centred;
    bool cutToFirstWord_ = false;
    bool useAutomaticKerning_ = true;
};

class Font : public Object {
    DECLARE_CLASS(Font, Object)
    DECLARE_SINGLETON(Font)
public:
    static constexpr int kMissingCharacterDefault = 63;  // '?'

    // The shared font's atlas: C_OPENGL_FONT_TEXTURE, else "arial_bold.q7i".
    Font();
    // Measures the glyphs from the bundled copy of the atlas file; a missing copy is reported as
    // "no picture NAME (Font)".
    explicit Font(const String& textureFile);

    uint64_t texKey() const { return texKey_; }
    // Measures every glyph of the atlas image; an image that is missing leaves the glyphs empty.
    void processFontCharacters(const Q7i* atlas);
    // A zero margin outside 0-255.
    Margin marginForCharacter(int code) const;
    void setMargin(const Margin& margin, int code);
    // By the character's low 8 bits.
    bool characterInWhiteList(int character) const;

    // One line: leading spaces skipped, at most C_FONT_STRING_MAXIMUM_LENGTH characters (15
    // when 0), laid out from x = 0 along x, the glyphs' tops at y = -h/2.
    Ref<Model3D> modelForString(const String& text, const FontMetrics& metrics) const;
    // Lines split at the two characters "\n" (backslash, n), each verticalSpacing below the last.
    Ref<Model3D> modelForMultiLineString(const String& text, const FontMetrics& metrics) const;
    // A camera-facing overlay mesh billboard of the owner holding the text's model as its one
    // frame, centred on the origin when asked.
    Ref<Billboard3DPrimitive> createBillboard3DPrimitiveWithString(const String& text, const FontMetrics& metrics,
                                                                   DriveStar* owner, bool centerVertices = false) const;

private:
    uint64_t texKey_ = 0;
    std::array<Margin, 256> characterRect_{};
    std::array<bool, 256> whiteList_{};
};

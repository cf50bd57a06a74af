#pragma once
// Measuring and drawing text with fonts (Pango behind it). Sizes are in points; lines
// break and truncate by the label's line-break modes (UILabel::LineBreakBy...), align by
// its text alignments. Fonts map to faces through the font configuration (Fonts.h).

#include "base/platform/ui/UIGeometry.h"

class GraphicsContext;
class UIFont;

// The size of the text on one line.
Size textSize(const String& text, const UIFont* font);
// The size of the text laid out within the width, keeping the whole lines that fit in the
// height (an infinite height keeps them all).
Size textSize(const String& text, const UIFont* font, const Size& constraint, long lineBreakMode);
// From the top of the text on one line to its baseline.
double textBaseline(const String& text, const UIFont* font);
// One line within the width: the font shrinks, not below minFontSize, until the text
// fits; the size used goes to actualFontSize (when given). Text that still does not fit
// is truncated by the line-break mode.
Size textSizeShrinking(const String& text, const UIFont* font, double minFontSize, double* actualFontSize, double width,
                       long lineBreakMode);

// Draws into the current context (nothing without one) in the context's fill colour and
// text drawing mode; returns the size drawn.
Size drawText(const String& text, const Rect& rect, const UIFont* font, long lineBreakMode, long alignment);
Size drawText(const String& text, const Point& point, const UIFont* font);
// The same into a given context.
Size drawText(GraphicsContext& context, const String& text, const Rect& rect, const UIFont* font, long lineBreakMode,
              long alignment);
// Whether drawText in the rect cuts the text short with an ellipsis: a truncating mode, and
// more text than the width and the lines that fit the height hold.
bool textTruncated(const String& text, const Rect& rect, const UIFont* font, long lineBreakMode, long alignment);

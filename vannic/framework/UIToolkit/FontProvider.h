#pragma once
// The font provider: the shared instance of the font helper class (CustomFontHelper.h)
// C_CUSTOM_FONT_HELPER names, asked by the helper's operation names ("setLabelFont:",
// "setQ7TitleFont:", ...). Without such a class, nothing is asked.

class Object;

namespace FontProvider {
void ask(const char* selector, Object* view);
}

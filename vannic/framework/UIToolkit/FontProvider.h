#pragma once
// The font provider: the shared instance of the class C_CUSTOM_FONT_HELPER names, asked
// by the provider's operation names ("setLabelFont:", "setQ7TitleFont:", ...). Without
// such a class, or when it lacks the operation, nothing is asked.

class Object;

namespace FontProvider {
void ask(const char* selector, Object* view);
}

#pragma once
// A text dump of a view tree, one line per view, two spaces of indent per level:
//   UIButton (10, 20, 100, 30) hidden alpha=0.5 tag=3 clips noTouch state=1 title="OK"
// Flags appear only when they differ from a plain view's; each class adds its own part
// (text, image, state, ...) through UIView::describeForDump.

#include "base/platform/foundation/String.h"

class UIView;

String dumpViewTree(const UIView* root);

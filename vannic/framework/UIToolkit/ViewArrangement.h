#pragma once
// The arrangement operations every screen and toolkit class places its views with:
// frames in design units (times C_SCALING_FACTOR), centring, placing by content mode,
// rows and columns of the visible subviews in stacking order with a spacing that grows
// with the scaling factor, shrinking a view around its subviews, label and button
// helpers, and the localisation key a nib gives a view. "Cut" is truncation toward zero.
// Main thread only.

#include <vector>

#include "base/platform/ui/UIView.h"

class UIButton;
class UILabel;
class UIScrollView;

namespace ViewArrangement {

// ---- frames in design units ----
void setScaledFrame(UIView& view, const Rect& rect);
// The other frame values are cut to whole numbers and otherwise kept.
void setScaledOrigin(UIView& view, const Point& origin);
void setScaledSize(UIView& view, const Size& size);
void setScaledX(UIView& view, float x);
void setScaledY(UIView& view, float y);
void setScaledWidth(UIView& view, float width);
void setScaledHeight(UIView& view, float height);

// ---- centring and placing ----
// The view keeps its size, centred by whole-number division, then added.
void addCenteredSubview(UIView& receiver, UIView* view);
// Centred in the superview in single precision; nothing without one.
void centerInSuperview(UIView& view);
void horizontallyCenterViewInParent(UIView& view);
void verticallyCenterViewInParent(UIView& view);
// Placed by the content mode (0 fills the bounds; 4-12 place it keeping its size; any
// other mode is logged and leaves it where it is), then added.
void addSubview(UIView& receiver, UIView* view, long contentMode);
void replaceContentWithView(UIView& receiver, UIView* view, long contentMode);

// ---- subviews ----
void removeAllSubviews(UIView& view);
void hideAllSubviews(UIView& view);
void showAllSubviews(UIView& view);
// Existing subviews move down by the new one's height, the lowest is shortened to end at
// the receiver's bottom, then the new one is added at its own frame.
void insertAsTopView(UIView& receiver, UIView* view);
// Depth first; nil when none.
UIView* aSubviewOfClass(const UIView& view, const ClassInfo& cls);
// YES when the view is the receiver or one of its superviews; NO for a nil receiver.
bool isDescendentOfView(const UIView* receiver, const UIView* view);
// -1 ascending, 1 descending, 0 the same, by stacking priority.
int stackingCompare(const UIView& a, const UIView& b);
// The visible subviews in ascending stacking priority, equals in subview order.
std::vector<UIView*> sortedSubviews(const UIView& view);

// ---- rows and columns (spacing in design units) ----
void horizontallyCenterSubviewsWithSpacing(UIView& view, int spacing);
// Left-aligned from 0 (the inset: from the unscaled spacing), or right-aligned ending at
// the right edge (less the inset).
void horizontallyStackSubviewsWithSpacing(UIView& view, int spacing, bool alignRight = false, bool insetWithSpacing = false);
// A centred row whose toolkit labels shrink together when the row is a little too wide.
void centerSubviewsWithLabelResizingAndSpacing(UIView& view, int spacing);
// The content height, 0 when there is none.
int verticallyCenterSubviewsWithSpacing(UIView& view, int spacing);
int verticallyStackSubviewsWithSpacing(UIView& view, int spacing, bool alignBottom = false);
// The view shrinks to enclose its visible subviews, which stay where they are on screen;
// without visible subviews it keeps its frame.
void encapsulateSubviews(UIView& view);

// ---- labels, buttons, scroll views ----
// The height of the text in the label's width and height, word wrapped.
void verticalAlignTop(UILabel& label);
// A new label of the label's class with its settings copied (a toolkit label's own copy
// for a toolkit label); text, font and frame stay the new label's.
Ref<UILabel> labelWithLabel(const UILabel& label);
void copyLabelProperties(UILabel& target, const UILabel& source);
// The present views and labels (siblings of the button) in a row centred on the button.
void centerAroundButtonWithView(UIButton& button, UIView* view, UILabel* leftLabel, UILabel* rightLabel, int spacing);
// The labels around the button's picture, which moves through its edge insets.
void centerAroundButtonImageWithLeftLabel(UIButton& button, UILabel* leftLabel, UILabel* rightLabel, int spacing);
// YES for every scroll view: a drag that begins on a control scrolls.
bool touchesShouldCancelInContentView(UIScrollView& scrollView, UIView* view);

// ---- the nib's localisation key ----
void setLocalizedStringKey(UIView& view, const String& key);
String localizedStringKey(const UIView& view);

// ---- debugging ----
// "(x, y, width, height)" with one decimal.
String frameAsString(const UIView& view);
void printOutSubviewHierarchy(const UIView& view);
void printHierarchyOfView(const UIView& view, int indent);
void printOutSuperviewsAndBackgrounds(const UIView& view);

}  // namespace ViewArrangement

#include "base/PAL/XibViewPal.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIView.h"

Ref<Object> XibViewPal::loadViewWithName(const String& name, UIView* host) {
    Ref<Array> objects = loadObjectsWithName(name, host);
    return objects && objects->count() > 0 ? (*objects)[0].as<Object>() : nullptr;
}

Ref<Array> XibViewPal::loadObjectsWithName(const String& name, UIView* host) {
    Ref<UINib> nib = UINib::nibWithNibName(name, nullptr);
    Ref<Array> objects = nib ? nib->instantiateWithOwner(host, nullptr) : nullptr;
    return objects && objects->count() > 0 ? objects : nullptr;
}

void XibViewPal::setViewProperties(UIView* host, UIView* loaded) {
    if (!host || !loaded) return;
    host->setBackgroundColor(UIColor::clearColor());
    host->setAutoresizingMask(loaded->autoresizingMask());
    loaded->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
}

String XibViewPal::nibNameForClass(const String& className) { return className; }

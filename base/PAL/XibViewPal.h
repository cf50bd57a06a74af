#pragma once
// How a view loads its interface file: the file named after the view's class is
// instantiated with the view as owner, and the loaded view fills its host.

#include "base/platform/foundation/ClassInfo.h"

class UIView;

class XibViewPal {
public:
    // The file's first top-level object, with the host connected as the file's owner; nil
    // (with the loader's log line) when the file is missing, malformed or empty.
    static Ref<Object> loadViewWithName(const String& name, UIView* host);
    // Every top-level object of the file, the first one first, loaded the same way; nil
    // likewise.
    static Ref<Array> loadObjectsWithName(const String& name, UIView* host);
    // The host turns clear and takes the loaded view's autoresizing mask; the loaded view
    // then follows the host's width and height.
    static void setViewProperties(UIView* host, UIView* loaded);
    // The base interface-file name of a view class: its name. The device and orientation
    // forms are chosen from it (ViewUtil::nibNameForClassName).
    static String nibNameForClass(const String& className);
};

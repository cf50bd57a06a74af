#pragma once
// A page whose view comes from one of several interface files, picked by its class name
// and the interface orientation, and reloaded when a turn of the device picks another
// file. Subclasses set up their outlets in viewDidLoad, which runs again after each
// reload, and let go of them in cleanUpOutlets. Main thread only.

#include "vannic/framework/ShellScreens/ViewControllerBase.h"

class MultiXibViewController : public ViewControllerBase {
    DECLARE_CLASS(MultiXibViewController, ViewControllerBase)
public:
    void loadView() override;
    // Loads the file for the current orientation unless it is the one loaded or missing
    // from the bundle; true when it loaded one.
    bool viewLoaded();
    void orientationChangingTo(long orientation) override;
    // Runs before another file is loaded.
    virtual void cleanUpOutlets() {}

    const String& currentXibName() const { return currentXibName_; }
    void setCurrentXibName(const String& name) { currentXibName_ = name; }

private:
    String currentXibName_;
};

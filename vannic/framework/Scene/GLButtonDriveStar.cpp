#include "vannic/framework/Scene/GLButtonDriveStar.h"

#include "vannic/framework/Scene/GLButtonDriveModel.h"

DEFINE_CLASS(GLButtonDriveStar)

GLButtonDriveStar::~GLButtonDriveStar() {
    if (iconBillboard_) iconBillboard_->ownerRelease();
}

GLButtonDriveModel* GLButtonDriveStar::owner() const { return dynamic_cast<GLButtonDriveModel*>(model()); }

void GLButtonDriveStar::refreshTexture() {
    const GLButtonDriveModel* button = owner();
    if (!button) return;
    if (!button->enabled()) {
        showDisabledState();
    } else if (button->selected()) {
        showSelectedState();
    } else {
        showDefaultState();
    }
}

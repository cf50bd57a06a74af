#pragma once
// The base of the drive stars of scene buttons (GLButtonDriveModel): it turns the model's
// flags into one of three looks, which subclasses draw. Touches go to the model; a picking
// line never hits the drive star itself. Main thread only.

#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/Primitive.h"

class GLButtonDriveModel;

class GLButtonDriveStar : public DriveStar {
    DECLARE_CLASS(GLButtonDriveStar, DriveStar)
public:
    GLButtonDriveStar() = default;
    ~GLButtonDriveStar() override;

    // The button model, or null when the model is of another kind.
    GLButtonDriveModel* owner() const;
    void refresh() override { refreshTexture(); }
    // Disabled; else selected; else the default look.
    void refreshTexture();
    virtual void showDisabledState() {}
    virtual void showSelectedState() {}
    virtual void showDefaultState() {}
    float intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) override { return kNoHit; }

    Primitive* iconBillboard() const { return iconBillboard_.get(); }
    void setIconBillboard(const Ref<Primitive>& billboard) { iconBillboard_ = billboard; }

private:
    Ref<Primitive> iconBillboard_;  // made by subclasses
};

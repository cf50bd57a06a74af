#pragma once
// The arena picture behind a fight, on the battle layer: its size from the drive-star
// data's "combatBackground" or, without it, from the screen.

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/DriveModel.h"

class BillboardPrimitive;

class CreatureBackgroundDriveStar : public DriveStar {
    DECLARE_CLASS(CreatureBackgroundDriveStar, DriveStar)
public:
    CreatureBackgroundDriveStar() = default;
    ~CreatureBackgroundDriveStar() override;

    void initWithModel(DriveModel* model) override;
    void refresh() override { backgroundBillboard(); }
    int32_t billboardList(std::span<Primitive*> list) override;
    BillboardPrimitive* backgroundBillboard();
    const String& backgroundFileName() const { return backgroundFileName_; }
    void updateBackgroundFile(const String& fileName);

    // The size taken from a screen of width W and height H when the data give none; it
    // covers the screen at the battle camera's zoom.
    static Size screenSize(double width, double height, bool tablet, bool fourInchPhone);

private:
    Ref<BillboardPrimitive> backgroundBillboard_;
    String backgroundFileName_;
};

class CreatureBackgroundModel : public DriveModel {
    DECLARE_CLASS(CreatureBackgroundModel, DriveModel)
public:
    CreatureBackgroundModel() = default;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // Nil keeps the picture.
    void updateBackgroundFile(const String& fileName);
};

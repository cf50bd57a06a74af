#include "vannic/framework/Scene/Scene.h"

#include "vannic/framework/Scene/DriveModel.h"

void registerSceneClasses() {
    registerClass<DriveStar>();
    registerClass<DriveModel>();
}

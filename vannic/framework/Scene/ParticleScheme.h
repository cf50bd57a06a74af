#pragma once
// One emitter of a legacy particle scheme, as the game data sends it: flat numbers for the
// rate, life, start place and motion, turning, size and colour over life, blending and the
// texture. A legacy scheme ("wisps.sch") is an ordered list of these records; the scheme
// manager turns them into the render core's schemes and the CPU emitter runs them as they
// are. Colour channels are ints of which users take the low 8 bits.

#include <cstdint>

#include "base/PAL/ModelObject.h"

#define PARTICLE_SCHEME_FIELDS(F)                                   \
    F(int32_t, version, setVersion)                                 \
    F(String, schemeName, setSchemeName)                            \
    F(int32_t, totalParticles, setTotalParticles)                   \
    F(float, creationRate, setCreationRate)                         \
    F(float, delay, setDelay)                                       \
    F(float, lifeSpan, setLifeSpan)                                 \
    F(float, lifeSpanVariance, setLifeSpanVariance)                 \
    F(float, startPositionX, setStartPositionX)                     \
    F(float, startPositionY, setStartPositionY)                     \
    F(float, startPositionZ, setStartPositionZ)                     \
    F(float, startPositionVarianceX, setStartPositionVarianceX)     \
    F(float, startPositionVarianceY, setStartPositionVarianceY)     \
    F(float, startPositionVarianceZ, setStartPositionVarianceZ)     \
    F(float, velocityX, setVelocityX)                               \
    F(float, velocityY, setVelocityY)                               \
    F(float, velocityZ, setVelocityZ)                               \
    F(float, velocityVariance, setVelocityVariance)                 \
    F(float, gravityX, setGravityX)                                 \
    F(float, gravityY, setGravityY)                                 \
    F(float, gravityZ, setGravityZ)                                 \
    F(float, magnetism, setMagnetism)                               \
    F(float, angle, setAngle)                                       \
    F(float, angleVariance, setAngleVariance)                       \
    F(float, angleVelocity, setAngleVelocity)                       \
    F(float, angleVelocityVariance, setAngleVelocityVariance)       \
    F(float, startWidth, setStartWidth)                             \
    F(float, startHeight, setStartHeight)                           \
    F(float, endWidth, setEndWidth)                                 \
    F(float, endHeight, setEndHeight)                               \
    F(int32_t, startColorR, setStartColorR)                         \
    F(int32_t, startColorG, setStartColorG)                         \
    F(int32_t, startColorB, setStartColorB)                         \
    F(int32_t, startColorA, setStartColorA)                         \
    F(int32_t, middleColorR, setMiddleColorR)                       \
    F(int32_t, middleColorG, setMiddleColorG)                       \
    F(int32_t, middleColorB, setMiddleColorB)                       \
    F(int32_t, middleColorA, setMiddleColorA)                       \
    F(int32_t, endColorR, setEndColorR)                             \
    F(int32_t, endColorG, setEndColorG)                             \
    F(int32_t, endColorB, setEndColorB)                             \
    F(int32_t, endColorA, setEndColorA)                             \
    F(int32_t, blendSrc, setBlendSrc)                               \
    F(int32_t, blendDst, setBlendDst)                               \
    F(bool, zTest, setZTest)                                        \
    F(bool, zWrite, setZWrite)                                      \
    F(String, texturePath, setTexturePath)

class ParticleScheme : public ModelObject {
    DECLARE_MODEL(ParticleScheme, ModelObject, PARTICLE_SCHEME_FIELDS)
public:
    // Depth test as C_USE_OPTIMIZED_PRIMITIVE_QUEUE, no depth writes; everything else 0.
    ParticleScheme();
};

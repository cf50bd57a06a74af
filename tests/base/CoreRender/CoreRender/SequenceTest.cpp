// Key-frame sequences and the line-against-box test.
#include <gtest/gtest.h>

#include "base/CoreRender/CoreRender/CRSequence.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRSequence.pb.h"

namespace {

CRSequence<float> twoKeys(int32_t lerp, bool repeat) {
    CRSequence<float> s;
    s.setRepeat(repeat);
    s.setLerp(lerp);
    s.addKeyFrameAtTimeWithValue(0, 10);
    s.addKeyFrameAtTimeWithValue(1, 20);
    return s;
}

TEST(Sequence, ReadsKeyFramesByRuleAndRepeat) {
    struct Case {
        int32_t lerp;
        bool repeat;
        float time;
        float expected;
    };
    const Case cases[] = {
        {CRLerpLinear, false, 0.25f, 12.5f}, {CRLerpLinear, false, 2, 20},     {CRLerpLinear, true, 1.25f, 12.5f},
        {CRLerpNearest, false, 0.9f, 10},    {7, false, 0.9f, 10},             {CRLerpLinear, false, -1, 10},
        {CRLerpLinear, false, NAN, 10},      {CRLerpLinear, true, 2, 10},      {CRLerpLinear, false, 1, 20},
        {CRLerpCubic, false, 0.5f, 15},
    };
    for (const Case& c : cases) {
        CRSequence<float> s = twoKeys(c.lerp, c.repeat);
        EXPECT_FLOAT_EQ(s.valueAtTime(c.time), c.expected) << "lerp " << c.lerp << " repeat " << c.repeat << " at " << c.time;
    }
}

TEST(Sequence, QueriesInAnyOrderFindTheirSegment) {
    CRSequence<float> s;
    for (int k = 0; k <= 10; ++k) s.addKeyFrameAtTimeWithValue(static_cast<float>(k), static_cast<float>(k * k));
    const float times[] = {9.5f, 0.5f, 5.5f, 6.5f, 6.75f, 2.5f, 10, 0.01f, 7.5f};
    for (float t : times) {
        const float lo = std::floor(t - 1e-6f), hi = lo + 1;
        EXPECT_FLOAT_EQ(s.valueAtTime(t), lo * lo + (hi * hi - lo * lo) * (t - lo)) << t;
    }
}

TEST(Sequence, IntsTruncateTowardZero) {
    CRSequence<int32_t> s;
    s.addKeyFrameAtTimeWithValue(0, 0);
    s.addKeyFrameAtTimeWithValue(1, 3);
    EXPECT_EQ(s.valueAtTime(0.5f), 1);
    CRSequence<int32_t> down;
    down.addKeyFrameAtTimeWithValue(0, 0);
    down.addKeyFrameAtTimeWithValue(1, -3);
    EXPECT_EQ(down.valueAtTime(0.5f), -1);
}

TEST(Sequence, CubicSegmentOneToTwoStartsWithTheTangentOfItsOwnEnds) {
    // Key values 0, 1, 5, 6 at times 0..3. Segment 1-2 at s = 0.5: p0 = 1, p1 = 5,
    // m0 = p1 - p0 = 4 (not p1 - value[0] = 5), m1 = value[3] - p0 = 5.
    CRSequence<float> s;
    s.setLerp(CRLerpCubic);
    const float values[] = {0, 1, 5, 6};
    for (int k = 0; k < 4; ++k) s.addKeyFrameAtTimeWithValue(static_cast<float>(k), values[k]);
    const auto hermite = [](float s, float p0, float m0, float p1, float m1) {
        return (1 + 2 * s) * (1 - s) * (1 - s) * p0 + s * (1 - s) * (1 - s) * m0 / 2 + s * s * (3 - 2 * s) * p1 +
               s * s * (s - 1) * m1 / 2;
    };
    EXPECT_FLOAT_EQ(s.valueAtTime(1.5f), hermite(0.5f, 1, 4, 5, 5));
    // Segment 2-3 (a = 2): m0 = p1 - value[1] = 5; the last segment's m1 is p1 - p0 = 1.
    EXPECT_FLOAT_EQ(s.valueAtTime(2.25f), hermite(0.25f, 5, 5, 6, 1));
    EXPECT_FLOAT_EQ(s.valueAtTime(0.5f), hermite(0.5f, 0, 1, 1, 5));
}

TEST(Sequence, KeyFramesKeepTheirOrderAndTheFirstValueOfATime) {
    CRSequence<float> s;
    s.addKeyFrameAtTimeWithValue(0, 1);
    s.addKeyFrameAtTimeWithValue(1, 2);
    s.addKeyFrameAtTimeWithValue(0.5f, 7);
    ASSERT_EQ(s.count(), 3u);
    EXPECT_EQ(s.keyFrame(1).value, 7);
    testing::internal::CaptureStdout();
    s.addKeyFrameAtTimeWithValue(1, 3);
    s.addKeyFrameAtTimeWithValue(0.5f, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CRSequence::addKeyFrameAtTimeWithValue failed: different values are added to the same time!\n");
    EXPECT_EQ(s.count(), 3u);
    EXPECT_EQ(s.valueAtTime(1), 2);
}

TEST(Sequence, RepeatNeedsALength) {
    CRSequence<float> single;
    single.setRepeat(true);
    single.addKeyFrameAtTimeWithValue(0, 4);
    EXPECT_FALSE(single.repeat());
    EXPECT_EQ(single.valueAtTime(3.7f), 4);
    // A copy takes the effective flag: it does not repeat even once it has a length.
    CRSequence<float> copy(single);
    copy.addKeyFrameAtTimeWithValue(1, 8);
    EXPECT_FALSE(copy.repeat());
    CRSequence<float> empty;
    EXPECT_EQ(empty.valueAtTime(1), 0);
    CRSequence<CRVertex> none;
    EXPECT_EQ(none.valueAtTime(1).x, 0);
}

TEST(Sequence, BoundsAndFractionAroundATime) {
    CRSequence<int32_t> s;
    for (int k = 0; k < 4; ++k) s.addKeyFrameAtTimeWithValue(static_cast<float>(k), k);
    struct Case {
        float time;
        size_t lo, hi;
        float fraction;
    };
    const Case cases[] = {{0, 0, 1, 0}, {-2, 0, 1, 0}, {1.25f, 1, 2, 0.25f}, {3, 2, 3, 1}, {9, 2, 3, 1}};
    for (const Case& c : cases) {
        size_t lo = 9, hi = 9;
        float f = -1;
        s.getBoundsAndLerpAtTime(c.time, lo, hi, f);
        EXPECT_EQ(lo, c.lo) << c.time;
        EXPECT_EQ(hi, c.hi) << c.time;
        EXPECT_FLOAT_EQ(f, c.fraction) << c.time;
    }
    CRSequence<int32_t> one;
    one.addKeyFrameAtTimeWithValue(0, 5);
    size_t lo = 9, hi = 9;
    float f = -1;
    one.getBoundsAndLerpAtTime(0, lo, hi, f);
    EXPECT_EQ(lo + hi, 0u);
}

TEST(Sequence, LoadsFromItsMessage) {
    VertexSequencePB message;
    message.set_lerpfunction(LerpLinearPB);
    message.set_repeat(true);
    for (int k = 0; k < 2; ++k) {
        VertexKeyFramePB* key = message.add_keyframes();
        key->set_time(static_cast<float>(k * 2));
        key->mutable_value()->set_x(static_cast<float>(k + 1));
        key->mutable_value()->set_y(0);
        key->mutable_value()->set_z(0);
    }
    CRSequence<CRVertex> s;
    s.addKeyFrameAtTimeWithValue(5, {9, 9, 9});
    s.loadFromMessage(message, [](const VertexPB& v) { return CRVertex{v.x(), v.y(), v.z()}; });
    EXPECT_EQ(s.count(), 2u);
    EXPECT_TRUE(s.repeat());
    EXPECT_EQ(s.lerp(), CRLerpLinear);
    EXPECT_FLOAT_EQ(s.valueAtTime(3).x, 1.5f);
    EXPECT_FLOAT_EQ(s.valueAtTime(4).x, 1);
    // No key frames: only the flags.
    VertexSequencePB bare;
    bare.set_repeat(true);
    bare.set_lerpfunction(LerpCubicPB);
    s.loadFromMessage(bare, [](const VertexPB& v) { return CRVertex{v.x(), v.y(), v.z()}; });
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.repeatRequested());
    EXPECT_FALSE(s.repeat());
}

TEST(Sequence, BoxesInterpolateEveryCorner) {
    CRSequence<CRBoundingBox> s;
    s.addKeyFrameAtTimeWithValue(0, {{0, 0, 0}, {1, 1, 1}});
    s.addKeyFrameAtTimeWithValue(10, {{2, 4, 6}, {3, 5, 7}});
    const CRBoundingBox mid = s.valueAtTime(5);
    EXPECT_FLOAT_EQ(mid.min.y, 2);
    EXPECT_FLOAT_EQ(mid.max.z, 4);
}

TEST(LineAgainstBox, TheWholeLineCountsNotTheSegment) {
    const CRVertex lo{0, 0, 0}, hi{1, 1, 1};
    // Ends before the box but points through it.
    EXPECT_TRUE(crLineIntersectsBox({-5, 0.5f, 0.5f}, {-4, 0.5f, 0.5f}, lo, hi));
    // Parallel to the box, beside it.
    EXPECT_FALSE(crLineIntersectsBox({-5, 2, 0.5f}, {-4, 2, 0.5f}, lo, hi));
    EXPECT_TRUE(crLineIntersectsBox({-1, -1, -1}, {2, 2, 2}, lo, hi));
    EXPECT_FALSE(crLineIntersectsBox({2, 0, 0}, {3, 1, 5}, lo, hi));
}

}  // namespace

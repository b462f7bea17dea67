// Single steps where plain double arithmetic stores a different float than the
// extended reference, found by tools/bench/FindTrapSteps.cpp, and random steps
// aimed at the same weak spots: every vector path must step them exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "IndependentJulia.h"
#include "engine/Dispatch.h"
#include "engine/Reference.h"
#include "engine/StepCheck.h"
#include "engine/X87Precision.h"

using namespace engine;
using independent::Bits;

namespace {

struct Trap {
    const char* kind;
    float x, y, re, im;
};

// cancel-x: x*x - y*y cancels against re; round2-y / round2-x: the double sum
// lands on a midpoint between two floats that the extended sum misses.
const Trap kTraps[] = {
    {"cancel-x", -0x1.c7bb32p-2f, 0x1.762014p-9f, -0x1.95a14p-3f, 0x1.4d3092p-1f},  // x' -0x1.668e42p-24
    {"cancel-x", -0x1.c2c32ep-2f, 0x1.bd3d6ep-5f, -0x1.86cca4p-3f, 0x1.564918p-1f},
    {"cancel-x", 0x1.cd1516p-2f, -0x1.35a75cp-6f, -0x1.9e7f32p-3f, 0x1.53e11cp-1f},
    {"cancel-x", 0x1.bdc9d6p-2f, 0x1.66393ap-5f, -0x1.80392p-3f, 0x1.4ff5eep-1f},
    {"cancel-x", -0x1.cee404p-2f, 0x1.9b47eep-5f, -0x1.9d5464p-3f, 0x1.54985ep-1f},
    {"round2-y", 0x1.4a7162p+0f, 0x1.8ca7dp-27f, -0x1.932f4ep-3f, 0x1.4cf104p-1f},
    {"round2-y", 0x1.563fd6p+0f, 0x1.7ef8e4p-27f, -0x1.83c656p-3f, 0x1.558a56p-1f},
    {"round2-y", 0x1.5970c2p+0f, 0x1.7b6f36p-27f, -0x1.9e7f32p-3f, 0x1.4ff5eep-1f},
    {"round2-y", 0x1.6266d6p+0f, 0x1.71d718p-27f, -0x1.82e6cap-3f, 0x1.553ec4p-1f},
    {"round2-x", 0x1.92a37ap-1f, 0x1.714902p-5f, -0x1.891712p-3f, 0x1.4d3092p-1f},
    {"round2-x", 0x1.5d75aep-1f, 0x1.47aefep-5f, -0x1.9ef12ep-3f, 0x1.50567cp-1f},
    {"round2-x", 0x1.62e98p-1f, 0x1.6ffffep-5f, -0x1.9df55p-3f, 0x1.4f9878p-1f},
    {"round2-x", 0x1.633634p-1f, 0x1.c55bfep-5f, -0x1.86cca4p-3f, 0x1.4d8df2p-1f},
};

struct Point {
    float x, y;
};

Point Reference(float x, float y, float re, float im) {
    X87ExtendedPrecision extended;
    Point p;
    ReferenceStep(x, y, JuliaParams{re, im}, p.x, p.y);
    return p;
}

TEST(StepTraps, PlainDoubleArithmeticGetsEveryTrapWrong) {
    for (const Trap& t : kTraps) {
        const double x = t.x, y = t.y;
        const float nx = static_cast<float>((x * x - y * y) + t.re), ny = static_cast<float>((x + x) * y + t.im);
        const Point r = Reference(t.x, t.y, t.re, t.im);
        EXPECT_TRUE(Bits(nx) != Bits(r.x) || Bits(ny) != Bits(r.y)) << t.kind << " " << t.x << " " << t.y;
    }
}

TEST(StepTraps, CheckedStepSettlesEveryTrapExactly) {
    for (const Trap& t : kTraps) {
        float nx, ny;
        EXPECT_FALSE(CheckedStep(t.x, t.y, t.re, t.im, nx, ny)) << t.kind << " was taken as proven";
        const Point r = Reference(t.x, t.y, t.re, t.im);
        EXPECT_EQ(Bits(nx), Bits(r.x)) << t.kind;
        EXPECT_EQ(Bits(ny), Bits(r.y)) << t.kind;
    }
}

// The fast path is only fast if the test proves nearly every step of real
// orbits; a test that settles too much stays exact but loses the speed.
TEST(StepTraps, CheckedStepProvesNearlyEveryOrbitStep) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> box(-1.5f, 1.5f);
    long long steps = 0, settled = 0;
    for (int phase = 0; phase < 160; phase += 7) {
        const independent::Param c = independent::ParamOfPhase(phase);
        for (int start = 0; start < 400; ++start) {
            float x = box(random), y = box(random);
            for (int k = 0; k < 145 && std::fabs(x) <= 1.4f && std::fabs(y) <= 1.4f; ++k, ++steps) {
                float nx, ny;
                if (!CheckedStep(x, y, c.re, c.im, nx, ny)) ++settled;
                x = nx;
                y = ny;
            }
        }
    }
    ASSERT_GT(steps, 100000);
    EXPECT_LT(settled * 1000, steps) << settled << " of " << steps << " steps settled";
}

TEST(StepTraps, InsideLimitIsTheLastFloatInsideTheBox) {
    EXPECT_EQ(Bits(static_cast<float>(kInsideLimit)), 0x3FB33333u);
    EXPECT_EQ(static_cast<double>(static_cast<float>(kInsideLimit)), kInsideLimit);
    X87ExtendedPrecision extended;
    float v = 1.3999990f;
    for (int k = 0; k < 40; ++k, v = std::nextafter(v, 2.0f)) {
        const double d = v;
        EXPECT_EQ(d * d > kInsideLimitSquared, static_cast<long double>(v) > 1.4L) << std::hexfloat << v;
    }
}

class PathSteps : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        kernels_ = KernelsNamed(GetParam());
        if (!kernels_) GTEST_SKIP() << "this processor has no " << GetParam();
    }

    // Steps all points with the path and checks each against the reference.
    void ExpectExact(const std::vector<Point>& points, float re, float im, const std::string& what) {
        std::vector<float> x, y, nx(points.size()), ny(points.size());
        for (const Point& p : points) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        kernels_->step(x.data(), y.data(), static_cast<int>(points.size()), re, im, nx.data(), ny.data());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point r = Reference(x[i], y[i], re, im);
            ASSERT_EQ(Bits(nx[i]), Bits(r.x)) << what << " point " << i << " " << std::hexfloat << x[i] << " " << y[i];
            ASSERT_EQ(Bits(ny[i]), Bits(r.y)) << what << " point " << i << " " << std::hexfloat << x[i] << " " << y[i];
        }
    }

    const KernelSet* kernels_ = nullptr;
};

// Each trap in every lane position among ordinary points, so that settling
// one lane of a vector leaves its neighbours alone.
TEST_P(PathSteps, TrapsInEveryLane) {
    for (const Trap& t : kTraps)
        for (int lane = 0; lane < 8; ++lane) {
            std::vector<Point> points;
            for (int i = 0; i < 8; ++i) points.push_back(i == lane ? Point{t.x, t.y} : Point{0.3f * i - 1.1f, 0.25f});
            ExpectExact(points, t.re, t.im, std::string(t.kind) + " in lane " + std::to_string(lane));
        }
}

// Random steps: uniform over the box, with cancellation in x' (x*x close to
// y*y - re), with rounded coordinates that make exact ties, and tiny values.
TEST_P(PathSteps, RandomStepsMatchTheReference) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> box(-1.5f, 1.5f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> phase(0, 159), shift(1, 40);
    for (int round = 0; round < 40; ++round) {
        const independent::Param c = independent::ParamOfPhase(phase(random));
        std::vector<Point> points;
        for (int i = 0; i < 3000; ++i) {
            const float y = box(random);
            const float cancel = std::fmin(std::sqrt(std::fabs(y * y - c.re)), 1.5f);
            const float tied = std::ldexp(std::round(std::ldexp(box(random), 6)), -6);
            switch (i % 4) {
                case 0: points.push_back({box(random), y}); break;
                case 1: points.push_back({i % 8 == 1 ? cancel : -cancel, y}); break;
                case 2: points.push_back({tied, std::ldexp(std::round(std::ldexp(y, 8)), -8)}); break;
                default: points.push_back({std::ldexp(unit(random), -shift(random)), y}); break;
            }
        }
        ExpectExact(points, c.re, c.im, "round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathSteps, ::testing::Values("sse2", "avx2", "avx512"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

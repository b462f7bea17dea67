// The columns the vector kernels skip because they leave the box at their
// first step: every skipped column must really leave it there, and most of
// those that do should be skipped (that is the point of skipping).
#include <gtest/gtest.h>

#include <vector>

#include "IndependentJulia.h"
#include "engine/FirstStep.h"
#include "engine/Reference.h"
#include "engine/X87Precision.h"

using namespace engine;

namespace {

struct Size {
    int width, height;
};

bool InCandidates(const CandidateColumns& c, int column) {
    for (int i = 0; i < c.count; ++i)
        if (column >= c.first[i] && column < c.last[i]) return true;
    return false;
}

TEST(FirstStepCandidates, SkippedColumnsLeaveTheBoxAtTheFirstStep) {
    X87ExtendedPrecision extended;
    const Size sizes[] = {{1920, 1080}, {1024, 768}, {37, 23}, {3840, 2160}, {2, 1}};
    for (const Size size : sizes)
        for (const int phase : {0, 1, 20, 40, 63, 80, 120, 159}) {
            const independent::Param c = independent::ParamOfPhase(phase);
            const float stepX = static_cast<float>(3.0L / size.width), stepY = static_cast<float>(3.0L / size.height);
            std::vector<double> columnX(size.width);
            for (int j = 0; j < size.width; ++j) columnX[j] = StartCoordinate(j, stepX);
            long long pixels = 0, leaving = 0, skipped = 0;
            for (int row = 0; row <= (size.height - 1) / 2; ++row) {
                const float y = StartCoordinate(row, stepY);
                // The whole row, and the right half as the middle row of an odd height is taken.
                for (const int first : {0, size.width / 2}) {
                    const CandidateColumns cand = FirstStepCandidates(y, columnX.data(), first, size.width, c.re, c.im);
                    ASSERT_LE(cand.count, 2);
                    for (int i = 0; i < cand.count; ++i) {
                        ASSERT_LE(first, cand.first[i]);
                        ASSERT_LT(cand.first[i], cand.last[i]);
                        ASSERT_LE(cand.last[i], size.width);
                        if (i > 0) {
                            ASSERT_LE(cand.last[i - 1], cand.first[i]);
                        }
                    }
                    for (int j = first; j < size.width; ++j) {
                        float nx, ny;
                        ReferenceStep(static_cast<float>(columnX[j]), y, JuliaParams{c.re, c.im}, nx, ny);
                        const bool leaves = std::fabs(static_cast<long double>(nx)) > 1.4L ||
                                            std::fabs(static_cast<long double>(ny)) > 1.4L;
                        const bool skip = !InCandidates(cand, j);
                        ASSERT_TRUE(leaves || !skip) << size.width << "x" << size.height << " phase " << phase
                                                     << " row " << row << " column " << j;
                        if (first == 0) {
                            ++pixels;
                            leaving += leaves;
                            skipped += skip;
                        }
                    }
                }
            }
            if (size.width >= 1024) {
                EXPECT_GT(leaving, pixels / 3);
                EXPECT_GT(skipped * 100, leaving * 98) << "phase " << phase;
            }
        }
}

}  // namespace

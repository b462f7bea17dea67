#pragma once
// The columns of a row that can stay in the box at their first step. About
// half of all pixels leave it there (kEscapedAtFirstStep); their cells are
// filled at once and they never take a lane of the vector kernels.
namespace engine {

// Up to two column ranges [first[i], last[i]) in increasing order.
struct CandidateColumns {
    int count;
    int first[2], last[2];
};

// For the row at start y (a float) and the columns [firstColumn, lastColumn)
// at the start x values columnX (floats, increasing): every column outside
// the returned ranges leaves the box at its first step under the reference
// arithmetic. The ranges may hold columns that leave it too.
CandidateColumns FirstStepCandidates(double y, const double* columnX, int firstColumn, int lastColumn, float re,
                                     float im);

}  // namespace engine

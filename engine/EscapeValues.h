#pragma once
// What a cell of the escape map means. An orbit takes at most kMaxIterations
// steps inside the box |x|, |y| <= kBox; its cell holds kEscapeBase - k when
// it leaves the box at step k (kEscapedAtFirstStep for the first step), and
// 1 when it stays inside for every step. No library headers: the kernel
// files include this.
namespace engine {

constexpr int kMaxIterations = 145;
constexpr int kEscapeBase = kMaxIterations + 1;
constexpr unsigned char kEscapedAtFirstStep = kEscapeBase - 1;
// Held at extended precision and compared so, never rounded to a float.
constexpr long double kBox = 1.4L;

}  // namespace engine

#pragma once
// The palette: a cell of escape value v becomes the pixel with blue
// kBlueBase - v, green kGreenBase - v and red kRedBase - v, each byte wrapping
// (a FramePicture holds them in that order). No library headers: the kernel
// files include this.
namespace engine {

constexpr int kBlueBase = 200;
constexpr int kGreenBase = 160;
constexpr int kRedBase = 160;

// The bases as the bytes of a 32-bit pixel: blue, green, red, 0.
constexpr unsigned kBasesBgrx = kBlueBase | kGreenBase << 8 | kRedBase << 16;

}  // namespace engine

#pragma once
// The escape map is defined in 80-bit extended arithmetic. On x86 that is the
// x87 unit, whose precision-control field may have been left at 53 bits (the
// usual default for Windows threads). This guard sets it to 64 bits for the
// engine's work and restores the caller's setting afterwards.
#include <cfloat>

#if defined(__i386__) || defined(__x86_64__)
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended type");

namespace engine {

class X87ExtendedPrecision {
public:
    // Loading the control word is slow, so it is only done (and undone) when
    // the precision is not already extended.
    X87ExtendedPrecision() {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_));
        if ((saved_ & 0x0300) != 0x0300) {
            unsigned short extended = static_cast<unsigned short>(saved_ | 0x0300);  // PC = 11: 64-bit significand
            __asm__ __volatile__("fldcw %0" : : "m"(extended));
        }
    }
    ~X87ExtendedPrecision() {
        if ((saved_ & 0x0300) != 0x0300) __asm__ __volatile__("fldcw %0" : : "m"(saved_));
    }
    X87ExtendedPrecision(const X87ExtendedPrecision&) = delete;
    X87ExtendedPrecision& operator=(const X87ExtendedPrecision&) = delete;

    static unsigned short ControlWord() {
        unsigned short cw;
        __asm__ __volatile__("fnstcw %0" : "=m"(cw));
        return cw;
    }

private:
    unsigned short saved_;
};

}  // namespace engine
#else
#error "the engine needs the x87 80-bit extended type (x86 or x86-64)"
#endif

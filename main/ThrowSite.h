#pragma once
// Where each C++ error of this thread was thrown. Every throw in the program
// passes through a wrapper that records the calling code address; linking
// ThrowSite.cpp needs the linker option -Wl,--wrap=__cxa_throw.

// The code address that threw `object` (the thrown object as a catch sees
// it); the most recent throw of this thread when the object is not known;
// nullptr when nothing was thrown.
const void* ThrowSite(const void* object);

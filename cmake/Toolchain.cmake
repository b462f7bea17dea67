# Flags every target shares.

# Exact arithmetic: no contraction of a*b+c into one rounding anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86")
  # Keep float values in SSE registers so every 32-bit store really rounds;
  # long double stays the x87 80-bit type.
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(WIN32)
  # Ship one file: no MinGW runtime DLLs beside the program.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  set(VELTRANE_WINDOWS ON)
else()
  set(VELTRANE_WINDOWS OFF)
endif()

# The sanitizer build: memory errors, leaks and undefined behaviour end the
# program at the first finding, so every test fails on one.
option(VELTRANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VELTRANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

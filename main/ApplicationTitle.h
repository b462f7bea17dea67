#pragma once
// The application's default title, taken from the program file's name.
#include <string>

// Folder separators of program paths on this platform.
#ifdef _WIN32
inline constexpr const char* kPathSeparators = "\\/:";
#else
inline constexpr const char* kPathSeparators = "/";
#endif

// The file's name without its folder.
std::string ExtractFileName(const std::string& path, const char* separators = kPathSeparators);

// The file's name without its folder, cut at its first ".", every character
// after the first in lower case ("C:\\X\\VELTRANE.SCR" -> "Veltrane").
std::string DefaultApplicationTitle(const std::string& programPath, const char* separators = kPathSeparators);

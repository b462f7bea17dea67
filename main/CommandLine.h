#pragma once
// The command line as the run time's argument accessor sees it.
#include <string>
#include <vector>

// The items of a raw command line, the program's own path first. Items are
// separated by runs of characters 1 to 32; a stretch in double quotes belongs
// to the item and the quotes are dropped; an unclosed quote runs to the end;
// a pair of quotes where an item would begin is skipped.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// Item n (n >= 1) after the program's path; empty beyond the last one.
std::string ParamStr(const std::vector<std::string>& items, std::size_t n);

// Changes the letters a to z only.
std::string UpperCase(std::string text);

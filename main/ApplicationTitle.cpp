/*
 * Derives a title from a path by plain string cuts, changing ASCII letters only.
 */
#include "main/ApplicationTitle.h"

std::string ExtractFileName(const std::string& path, const char* separators) {
    const std::size_t cut = path.find_last_of(separators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string DefaultApplicationTitle(const std::string& programPath, const char* separators) {
    std::string title = ExtractFileName(programPath, separators);
    // Without a dot, find gives npos and the whole name stays; ".scr" gives an empty title.
    title = title.substr(0, title.find('.'));
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

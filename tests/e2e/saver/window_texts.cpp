// window_texts TITLE: how many top-level windows have this title, then the
// texts of the first one's child windows, one per line (for a message box:
// its message and its button).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
    std::string title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    if (search->title == text && IsWindowVisible(window)) search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    if (text[0]) std::printf("%s\n", text);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_texts TITLE\n");
        return 2;
    }
    Search search{argv[1], {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    std::printf("%u\n", static_cast<unsigned>(search.found.size()));
    if (!search.found.empty()) EnumChildWindows(search.found.front(), PrintChild, 0);
    return 0;
}

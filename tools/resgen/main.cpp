// veltrane-resgen OUTPUT_DIR: writes the program's generated resources,
// MINIBMP.dib (the embedded picture) and MAINICON.ico (the icon), into
// OUTPUT_DIR. The files in resources/ are made this way and checked in.
// veltrane-resgen --icon-png FILE: the icon's 256-pixel image as a PNG file,
// the icon of the Linux desktop's menus.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "resources/PackedDib.h"
#include "tools/resgen/Figure.h"
#include "tools/resgen/IconFile.h"
#include "tools/resgen/Png.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "veltrane-resgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icon-png")
        return WriteFile(argv[2], resgen::EncodePng(resgen::IconPictures().front())) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: veltrane-resgen OUTPUT_DIR | --icon-png FILE\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = WriteFile(dir + "/MINIBMP.dib", resources::EncodePackedDib(resgen::MiniPicture())) &&
                    WriteFile(dir + "/MAINICON.ico", resgen::EncodeIcon(resgen::IconPictures()));
    return ok ? 0 : 1;
}

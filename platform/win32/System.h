#pragma once
// The program-wide services on Win32: the primary screen, pictures, the
// pointer's display count and the shell's opener.
#include "platform/form.h"

namespace forms::win32 {

class TWinSystem : public TSystem {
public:
    // Physical pixels: the program is DPI aware (see Dpi.h).
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    std::unique_ptr<TBitmap> CreateBitmap(int width, int height) override;
    int ShowCursor(bool show) override;
    void ShellExecute(TForm& owner, const std::string& verb, const std::string& file, int showCommand) override;
};

}  // namespace forms::win32

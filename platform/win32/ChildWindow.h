#pragma once
// A component's own child window on its form: it paints itself, shows its
// cursor (the hand for links), and turns a left press and release inside it
// into the component's OnClick. Labels and images build on it.
#include <windows.h>

#include <string>

#include "platform/form.h"
#include "platform/win32/Components.h"

namespace forms::win32 {

class TChildWindow {
public:
    TChildWindow(TComponentSite& site, const TComponentDesc& desc);
    virtual ~TChildWindow();
    TChildWindow(const TChildWindow&) = delete;
    TChildWindow& operator=(const TChildWindow&) = delete;

    HWND Window() const { return window_; }

protected:
    // Makes the window; called once by the component when it can paint.
    void CreateChild(int left, int top, int width, int height, const std::string& text);
    void Place(int left, int top, int width, int height);
    // The form's colour behind the component's own pixels.
    void FillBackground(HDC dc, const RECT& r) const;
    virtual void Paint(HDC dc, const RECT& client) = 0;

private:
    template <class T>
    friend LRESULT CALLBACK WindowProcOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TComponentSite& site_;
    std::string name_;
    bool hand_;
    bool pressed_ = false;  // a left press inside awaits its release
    HWND window_ = nullptr;
};

}  // namespace forms::win32

#include "platform/win32/Form.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/win32/Gdi.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Window.h"

namespace forms::win32 {

namespace {

const char kFormClassName[] = "VeltraneForm";

void RegisterFormClass(WNDPROC proc) {
    // Its own device context per window: drawing a frame gets it for free.
    if (!RegisterWindowClass(kFormClassName, proc, CS_OWNDC))
        throw std::runtime_error("could not register the form's window class");
}

bool PrimaryMonitorRect(RECT& rect) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return false;
    rect = monitor.rcMonitor;
    return true;
}

// GUID_CONSOLE_DISPLAY_STATE, spelt out: the header only declares it.
const GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

// The console display's state in a power-setting notice: 0 off, 1 on,
// 2 dimmed (still seen); -1 for a notice about anything else.
int ConsoleDisplayState(const POWERBROADCAST_SETTING* setting) {
    if (!setting || !IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) || setting->DataLength < sizeof(DWORD))
        return -1;
    DWORD state = 0;
    CopyMemory(&state, setting->Data, sizeof state);
    return static_cast<int>(state);
}

TShiftState ShiftFromKeys(WPARAM mouseKeys) {
    TShiftState s;
    s.shift = (mouseKeys & MK_SHIFT) != 0;
    s.ctrl = (mouseKeys & MK_CONTROL) != 0;
    s.alt = GetKeyState(VK_MENU) < 0;
    s.left = (mouseKeys & MK_LBUTTON) != 0;
    s.right = (mouseKeys & MK_RBUTTON) != 0;
    s.middle = (mouseKeys & MK_MBUTTON) != 0;
    return s;
}

TShiftState ShiftFromKeyboard() {
    TShiftState s;
    s.shift = GetKeyState(VK_SHIFT) < 0;
    s.ctrl = GetKeyState(VK_CONTROL) < 0;
    s.alt = GetKeyState(VK_MENU) < 0;
    return s;
}

}  // namespace

TWinForm::TWinForm(TFormOwner& owner, std::unique_ptr<TFormClass> formClass)
    : TCoreForm(formClass->Description().name, owner.Errors()), owner_(owner), class_(std::move(formClass)),
      desc_(ScaledForDisplay(class_->Description())) {
    core_.Bind(desc_, class_->Handlers());
    CreateWindowFromDesc();
    background_ = CreateSolidBrush(ToColorRef(desc_.color));
    SetIcons();
    canvas_ = std::make_unique<TWinCanvas>(window_);
    components_ = std::make_unique<TComponents>(static_cast<TComponentSite&>(*this), desc_, core_);
    class_->Attach(*this);
}

TWinForm::~TWinForm() {
    StopPowerNotices();
    covers_.reset();
    components_.reset();
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (background_) DeleteObject(background_);
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

void TWinForm::CreateWindowFromDesc() {
    RegisterFormClass(&WindowProcOf<TWinForm>);
    const TWindowStyle style = StyleFor(desc_);
    RECT r = OuterRectFor(desc_, style, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // A borderless maximised form is made at the size it will be shown at, so
    // that no stage of showing it ever has the designed size (under X a late
    // notice of that size could otherwise shrink the window again).
    if (desc_.borderStyle == TBorderStyle::bsNone && desc_.windowState == TWindowState::wsMaximized)
        PrimaryMonitorRect(r);
    window_ = CreateWindowExA(style.exStyle, kFormClassName, desc_.caption.c_str(), style.style, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (!window_) throw std::runtime_error("could not create the window of " + desc_.name);
}

void TWinForm::SetIcons() {
    if (desc_.icon.empty()) return;
    HINSTANCE self = GetModuleHandleA(nullptr);
    // A program without the icon resource keeps the system's default icon.
    bigIcon_ = static_cast<HICON>(LoadImageA(self, desc_.icon.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ = static_cast<HICON>(LoadImageA(self, desc_.icon.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    if (bigIcon_) SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    if (smallIcon_) SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

void TWinForm::Create() {
    TEventArgs args;
    Raise(TEvent::OnCreate, args);
}

void TWinForm::Show() {
    // The other monitors are covered first, so the form is shown above them
    // and takes the focus.
    if (CoversOtherMonitors(desc_)) {
        covers_ = std::make_unique<TWinOtherMonitors>(window_, desc_.formStyle == TFormStyle::fsStayOnTop);
        covers_->Cover();
    }
    // A form that rests while nobody can see it learns when the display
    // goes off and comes on again.
    if (core_.WantsRest() && !powerNotices_)
        powerNotices_ = RegisterPowerSettingNotification(window_, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
    ShowWindow(window_, desc_.windowState == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void TWinForm::StopPowerNotices() {
    if (powerNotices_) UnregisterPowerSettingNotification(powerNotices_);
    powerNotices_ = nullptr;
}

int TWinForm::Width() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.right - r.left;
}

int TWinForm::Height() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return r.bottom - r.top;
}

int TWinForm::ClientWidth() const {
    RECT r{};
    GetClientRect(window_, &r);
    return r.right;
}

int TWinForm::ClientHeight() const {
    RECT r{};
    GetClientRect(window_, &r);
    return r.bottom;
}

void TWinForm::Close() {
    switch (core_.Close(owner_.IsMainForm(*this))) {
    case TCloseOutcome::Keep: return;
    case TCloseOutcome::Minimize: ShowWindow(window_, SW_MINIMIZE); return;
    // The main form stays on screen until the program ends; the loop ends
    // when it takes the quit request, after what is queued before it.
    case TCloseOutcome::EndProgram:
        StopPowerNotices();
        owner_.Terminate();
        return;
    case TCloseOutcome::Hide:
        StopPowerNotices();
        ShowWindow(window_, SW_HIDE);
        return;
    }
}

bool TWinForm::RaiseEvent(const std::string& sender, TEvent event, TEventArgs& args) {
    return core_.Fire(sender, event, args);
}

LRESULT TWinForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Respond(message, wParam, lParam);
    } catch (const std::exception& e) {
        owner_.Errors().Report(e.what());
    } catch (...) {
        owner_.Errors().Report("unknown error");
    }
    return 0;
}

LRESULT TWinForm::Respond(UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleInput(message, wParam, lParam)) return 0;
    switch (message) {
    case WM_ERASEBKGND: {
        // The form's colour; there is no paint handler beyond it, so an
        // uncovered part stays in that colour until the form draws again.
        RECT r{};
        GetClientRect(window_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, background_);
        // Frames draw only what changed: what was uncovered goes with the next.
        RECT uncovered{};
        if (canvas_ && GetClipBox(reinterpret_cast<HDC>(wParam), &uncovered) != ERROR) canvas_->Lost(uncovered);
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !activated_) {
            activated_ = true;
            TEventArgs args;
            Raise(TEvent::OnActivate, args);
        }
        break;
    case WM_TIMER: {
        std::string name;
        TWinTimer* timer = components_ ? components_->TimerById(wParam, &name) : nullptr;
        // A tick that was already queued when the timer went off is dropped.
        if (timer && timer->Enabled()) {
            TEventArgs args;
            RaiseEvent(name, TEvent::OnTimer, args);
        }
        return 0;
    }
    case WM_CLOSE:
        Close();
        return 0;
    case WM_POWERBROADCAST:
        if (wParam == PBT_POWERSETTINGCHANGE) {
            // Off rests; on or dimmed (still seen) draws.
            const int state = ConsoleDisplayState(reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
            if (state >= 0) {
                core_.Report(TRestReason::DisplayOff, state == 0);
                if (covers_) core_.ReportCovers(covers_->ReportDisplayOff(state == 0));
            }
            return TRUE;
        }
        break;
    case WM_COMMAND:
        // A check box or button clicked (by the pointer or the dialog keys).
        if (HIWORD(wParam) == BN_CLICKED && components_) {
            if (const std::string* name = components_->ControlById(LOWORD(wParam))) {
                TEventArgs args;
                RaiseEvent(*name, TEvent::OnClick, args);
                return 0;
            }
        }
        break;
    case DM_GETDEFID:
        // Enter clicks the default button, whose id is IDOK.
        if (desc_.DialogKeyButton(true)) return MAKELRESULT(IDOK, DC_HASDEFID);
        return 0;
    case WM_CTLCOLORSTATIC: {
        // A check box's caption on the form's colour.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, ToColorRef(desc_.color));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(background_);
    }
    case WM_DISPLAYCHANGE:
        // Monitors came, went or moved, which may have wiped what the window
        // showed: its next frame goes whole. A new cover can be seen.
        if (canvas_) canvas_->LostAll();
        if (covers_ && covers_->Cover()) {
            TRestChanges came;
            came.woke = true;
            core_.ReportCovers(came);
        }
        break;
    case WM_GETMINMAXINFO:
        // Maximised without a border means the whole primary screen, the
        // taskbar's place included.
        if (desc_.borderStyle == TBorderStyle::bsNone) {
            RECT m{};
            if (PrimaryMonitorRect(m)) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMaxPosition = POINT{m.left, m.top};
                info->ptMaxSize = POINT{m.right - m.left, m.bottom - m.top};
                info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, info->ptMaxSize.x);
                info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, info->ptMaxSize.y);
                return 0;
            }
        }
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

// Keys and the pointer. Tab never reaches here as a character: the loop
// takes it as a focus key. A character typed with Alt (without Ctrl) comes
// as WM_SYSCHAR and raises nothing; the wheel raises nothing.
bool TWinForm::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    TEventArgs args;
    switch (message) {
    case WM_CHAR:
        args.key = static_cast<char>(wParam);
        args.shift = ShiftFromKeyboard();
        Raise(TEvent::OnKeyPress, args);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        args.button = message == WM_LBUTTONDOWN   ? TMouseButton::mbLeft
                      : message == WM_RBUTTONDOWN ? TMouseButton::mbRight
                                                  : TMouseButton::mbMiddle;
        if (message == WM_LBUTTONDOWN) PressedLeft(window_, leftPressed_);
        args.x = GET_X_LPARAM(lParam), args.y = GET_Y_LPARAM(lParam);
        args.shift = ShiftFromKeys(wParam);
        Raise(TEvent::OnMouseDown, args);
        return true;
    case WM_LBUTTONUP:
        if (ReleasedLeftIsClick(window_, leftPressed_, lParam)) Raise(TEvent::OnClick, args);
        return true;
    case WM_CAPTURECHANGED:
        ForgetPress(window_, leftPressed_, lParam);
        return false;
    case WM_MOUSEMOVE:
        args.x = GET_X_LPARAM(lParam), args.y = GET_Y_LPARAM(lParam);
        args.shift = ShiftFromKeys(wParam);
        Raise(TEvent::OnMouseMove, args);
        return true;
    default: return false;
    }
}

}  // namespace forms::win32

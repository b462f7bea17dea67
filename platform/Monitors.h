#pragma once
// The other monitors: while a full-screen form shows the picture on the
// primary monitor, every other monitor is covered by a window of its own,
// black until the form's code draws on it (TMonitorCover). Input on a cover
// counts as input on the form, with the pointer's position in the form's
// client coordinates, so a move from one monitor to another is measured as
// one distance. Each backend builds the covers (platform/win32/OtherMonitors,
// platform/x11/OtherMonitors); which monitors get one is decided here, the
// same for both.
#include <vector>

#include "platform/Rest.h"
#include "platform/form.h"

namespace forms {

// A borderless maximised form is the full-screen one that covers the others.
inline bool CoversOtherMonitors(const TFormDesc& desc) {
    return desc.borderStyle == TBorderStyle::bsNone && desc.windowState == TWindowState::wsMaximized;
}

struct TMonitorRect {
    int left = 0, top = 0, width = 0, height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const TMonitorRect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    bool Contains(const TMonitorRect& o) const {
        return o.left >= left && o.top >= top && o.Right() <= Right() && o.Bottom() <= Bottom();
    }
};

// The monitors to cover when the form takes `form` (the primary monitor):
// every monitor of `monitors` with an area, except those that lie within the
// form (the primary itself, a mirror of it), each once, in the given order.
inline std::vector<TMonitorRect> MonitorsToCover(const std::vector<TMonitorRect>& monitors, const TMonitorRect& form) {
    std::vector<TMonitorRect> covers;
    for (const TMonitorRect& m : monitors) {
        if (m.width <= 0 || m.height <= 0 || form.Contains(m)) continue;
        bool seen = false;
        for (const TMonitorRect& c : covers) seen = seen || c == m;
        if (!seen) covers.push_back(m);
    }
    return covers;
}

// Reports `reason` to every cover the backend keeps (each with its `rest`):
// the display's power holds for all alike. Returns what that did to them.
template <typename Covers>
TRestChanges ReportToEach(const Covers& covers, TRestReason reason, bool holds) {
    TRestChanges changes;
    for (const auto& c : covers) changes.Add(c->rest.Report(reason, holds));
    return changes;
}

// The covers of one full-screen form, as its backend keeps them.
class TOtherMonitors {
public:
    virtual ~TOtherMonitors() = default;
    // Covers the monitors (again, after the layout changed): covers of
    // monitors that are gone are destroyed, new monitors get one (at rest
    // from the start while the display is off). True when a cover came.
    virtual bool Cover() = 0;
    // The display went off or on: every cover rests while it is off.
    // Returns what that did to the covers' rest.
    virtual TRestChanges ReportDisplayOff(bool off) = 0;
    // Hides (true) or shows the pointer over the covers.
    virtual void SetPointerHidden(bool hidden) = 0;
    // The covers as they are now, in the order of their monitors.
    virtual std::vector<TMonitorCover*> Covers() = 0;
};

}  // namespace forms

#pragma once
// The other monitors: while a full-screen form shows the picture on the
// primary monitor, every other monitor is covered by a window of its own,
// black until the form's code draws on it (TMonitorCover). Input on a cover
// counts as input on the form, with the pointer's position in the form's
// client coordinates, so a move from one monitor to another is measured as
// one distance. Each backend builds the covers (platform/win32/OtherMonitors,
// platform/x11/OtherMonitors); which monitors get one is decided here, the
// same for both.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Rest.h"
#include "platform/form.h"

namespace forms {

// A borderless maximised form is the full-screen one that covers the others.
inline bool CoversOtherMonitors(const TFormDesc& desc) {
    return desc.borderStyle == TBorderStyle::bsNone && desc.windowState == TWindowState::wsMaximized;
}

// The monitors to cover when the form takes `form` (the primary monitor):
// every monitor of `monitors` with an area, except those that lie within the
// form (the primary itself, a mirror of it), each once, in the given order.
inline std::vector<TRect> MonitorsToCover(const std::vector<TRect>& monitors, const TRect& form) {
    std::vector<TRect> covers;
    for (const TRect& m : monitors) {
        if (m.Empty() || form.Contains(m)) continue;
        bool seen = false;
        for (const TRect& c : covers) seen = seen || c == m;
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

// Brings a backend's covers to the monitors `wanted` now, each cover's
// monitor told by placeOf(cover): a cover whose monitor is gone is handed to
// `destroy` and dropped, the others stay as they are, window and picture;
// returns the wanted monitors that have no cover yet, in their order.
template <class Cover, class Place, class Destroy, class PlaceOf>
std::vector<Place> KeepCoversBy(std::vector<std::unique_ptr<Cover>>& covers, const std::vector<Place>& wanted,
                                Destroy destroy, PlaceOf placeOf) {
    for (auto it = covers.begin(); it != covers.end();) {
        if (std::find(wanted.begin(), wanted.end(), placeOf(**it)) == wanted.end()) {
            destroy(**it);
            it = covers.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Place> missing;
    for (const Place& m : wanted)
        if (std::none_of(covers.begin(), covers.end(), [&](const auto& c) { return placeOf(*c) == m; }))
            missing.push_back(m);
    return missing;
}

// The same for covers that each know the `rect` of their monitor.
template <class Cover, class Destroy>
std::vector<TRect> KeepCovers(std::vector<std::unique_ptr<Cover>>& covers, const std::vector<TRect>& wanted,
                              Destroy destroy) {
    return KeepCoversBy(covers, wanted, destroy, [](const Cover& c) { return c.rect; });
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

// What every backend's covers share. A CoverT is a TMonitorCover with the
// `rect` of its monitor, its `rest`, and LostAll, which sends its whole
// picture with the next frame.
template <class CoverT>
class TCoverList : public TOtherMonitors {
public:
    TRestChanges ReportDisplayOff(bool off) override {
        displayOff_ = off;
        return ReportToEach(covers_, TRestReason::DisplayOff, off);
    }
    std::vector<TMonitorCover*> Covers() override {
        std::vector<TMonitorCover*> covers;
        for (const auto& c : covers_) covers.push_back(c.get());
        return covers;
    }

protected:
    // Brings the covers to the monitors `wanted` (KeepCovers, with `destroy`):
    // the covers kept show their whole picture again, for a new layout may
    // have wiped what they showed; each missing monitor gets the cover `make`
    // builds for it (null: it stays uncovered), at rest from the start while
    // the display is off. Returns the covers that came.
    template <class Destroy, class Make>
    std::vector<CoverT*> Follow(const std::vector<TRect>& wanted, Destroy destroy, Make make) {
        return FollowBy(wanted, destroy, make, [](const CoverT& c) { return c.rect; });
    }
    // The same where placeOf(cover) tells which monitor a cover is on.
    template <class Place, class Destroy, class Make, class PlaceOf>
    std::vector<CoverT*> FollowBy(const std::vector<Place>& wanted, Destroy destroy, Make make, PlaceOf placeOf) {
        const std::vector<Place> missing = KeepCoversBy(covers_, wanted, destroy, placeOf);
        for (const auto& kept : covers_) kept->LostAll();
        std::vector<CoverT*> came;
        for (const Place& m : missing) {
            std::unique_ptr<CoverT> cover = make(m);
            if (!cover) continue;
            cover->rest.Report(TRestReason::DisplayOff, displayOff_);
            covers_.push_back(std::move(cover));
            came.push_back(covers_.back().get());
        }
        return came;
    }

    std::vector<std::unique_ptr<CoverT>> covers_;  // each kept in place: the form's code holds them for a tick
    bool displayOff_ = false;
};

}  // namespace forms

#pragma once
// When a window may rest: while nobody can see it, because the display is
// powered down, or the window is unmapped, or another window covers it
// wholly. The platform reports what it sees, one reason at a time; the
// window rests while any reason holds and wakes when the last one goes.
// One state per window.
namespace forms {

enum class TRestReason : unsigned { DisplayOff = 1u << 0, Unmapped = 1u << 1, Obscured = 1u << 2 };

enum class TRestChange { Same, Rest, Wake };

class TRestState {
public:
    // Records whether `reason` holds now; tells whether that starts or ends the rest.
    TRestChange Report(TRestReason reason, bool holds) {
        const bool was = Resting();
        const unsigned bit = static_cast<unsigned>(reason);
        reasons_ = holds ? reasons_ | bit : reasons_ & ~bit;
        if (Resting() == was) return TRestChange::Same;
        return Resting() ? TRestChange::Rest : TRestChange::Wake;
    }
    bool Resting() const { return reasons_ != 0; }
    bool Holds(TRestReason reason) const { return (reasons_ & static_cast<unsigned>(reason)) != 0; }

private:
    unsigned reasons_ = 0;
};

// What one report to several windows (the covers of the other monitors)
// came to: whether any of them came to rest, and whether any woke.
struct TRestChanges {
    bool rested = false, woke = false;

    void Add(TRestChange change) {
        rested = rested || change == TRestChange::Rest;
        woke = woke || change == TRestChange::Wake;
    }
};

}  // namespace forms

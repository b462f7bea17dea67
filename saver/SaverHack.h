#pragma once
// The animation as a screen-saver daemon's hack: the same frames as the
// saver form, at the size of the daemon's window, one every frame interval.
#include "engine/Animation.h"
#include "platform/Hack.h"
#include "saver/Frames.h"

class TSaverHack : public forms::THackClass {
public:
    // The frame cache's budget, as start-up read it.
    explicit TSaverHack(std::size_t cacheBudget = engine::FrameCache::kDefaultBudget) {
        animation_.CacheBudget = cacheBudget;
    }
    void Init(int width, int height) override;
    // Paints over the frame before: only what changed.
    int Draw(forms::TBitmap& picture) override;
    const std::vector<forms::TRect>* Changed() const override { return changed_; }
    // The animation starts again at the new size.
    void Reshape(int width, int height) override;
    void Free() override;

private:
    engine::Animation animation_;  // the hack's own, not the saver form's
    TChangedParts parts_;
    const std::vector<forms::TRect>* changed_ = nullptr;
};

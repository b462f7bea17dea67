#pragma once
// The animation as a screen-saver daemon's hack: the same frames as the
// saver form, at the size of the daemon's window, one every frame interval.
#include "engine/Animation.h"
#include "platform/Hack.h"

class TSaverHack : public forms::THackClass {
public:
    void Init(int width, int height) override;
    int Draw(forms::TBitmap& picture) override;
    // The animation starts again at the new size.
    void Reshape(int width, int height) override;
    void Free() override;

private:
    engine::Animation animation_;  // the hack's own, not the saver form's
};

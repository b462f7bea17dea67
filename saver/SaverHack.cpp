#include "saver/SaverHack.h"

#include "engine/Animation.h"
#include "saver/MForm_unit.h"

void TSaverHack::Init(int width, int height) {
    engine::MapWidth = width;
    engine::MapHeight = height;
    engine::InitAnimation();
}

int TSaverHack::Draw(forms::TBitmap& picture) {
    engine::RenderFrame(
        engine::FramePicture::View(picture.Width(), picture.Height(), picture.ScanLine(0), picture.Stride()));
    return kFrameMilliseconds;
}

void TSaverHack::Reshape(int width, int height) { Init(width, height); }

void TSaverHack::Free() { engine::FinalizeAnimation(); }

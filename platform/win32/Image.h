#pragma once
// An image: a picture on a form. The form's builder knows only NewImage,
// so the image can change on its own.
#include <memory>

#include "platform/win32/Components.h"

namespace forms::win32 {

class TWinImage : public TImage {};

std::unique_ptr<TWinImage> NewImage(TComponentSite& site, const TComponentDesc& desc);

}  // namespace forms::win32

#pragma once
// A label: a line of text on a form. The form's builder knows only NewLabel,
// so the label can change on its own.
#include <memory>

#include "platform/win32/Components.h"

namespace forms::win32 {

class TWinLabel : public TLabel {};

std::unique_ptr<TWinLabel> NewLabel(TComponentSite& site, const TComponentDesc& desc);

}  // namespace forms::win32

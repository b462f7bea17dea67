#pragma once

namespace render {

const char* HelpText();

}  // namespace render

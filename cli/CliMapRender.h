#pragma once
// tamsorix-cli map render MAP OUT.png: the plan or the 3D view of a map
// (a wire frame, or textured with its tiles) drawn off screen through
// OSMesa and written as a PNG.
#include "cli/CliSupport.h"

namespace tamsorix::cli {

extern const char* MapRenderUsage;
int MapRender(const Args& args);

}  // namespace tamsorix::cli

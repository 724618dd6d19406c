// Writes the full map (every table full) to the file named on the command
// line, for the end-to-end cases of the map editors.
#include <cstdio>
#include <memory>

#include "map/MapFile.h"
#include "map/SampleMap.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_full_map FILE\n");
    return 2;
  }
  auto map = std::make_unique<tamsorix::MapDocument>();
  tamsorix::MakeFullMap(*map);
  const tamsorix::Result<void> written = tamsorix::WriteMapFile(*map, argv[1]);
  if (!written) {
    std::fprintf(stderr, "%s: %s\n", argv[1], written.error().message.c_str());
    return 1;
  }
  return 0;
}

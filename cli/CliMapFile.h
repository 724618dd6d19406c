#pragma once
// Reading and writing the map a tamsorix-cli map subcommand works on, with
// its failures said on standard error.
#include <memory>
#include <string>

#include "cli/CliSupport.h"
#include "map/MapFile.h"

namespace tamsorix::cli {

// The map in `path`; null (with the exit code in `exitCode`) when it cannot be read.
inline std::unique_ptr<MapDocument> LoadMap(const std::string& path, int& exitCode) {
  auto map = std::make_unique<MapDocument>();
  Result<void> read = ReadMapFile(path, *map);
  if (!read) {
    exitCode = Fail(path + ": " + read.error().message);
    return nullptr;
  }
  return map;
}

// Writes the map to `path`; the exit code.
inline int SaveMap(const MapDocument& map, const std::string& path) { return Saved(path, WriteMapFile(map, path)); }

}  // namespace tamsorix::cli

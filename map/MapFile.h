#pragma once
// Moving the MapDocument to and from a version 7 map file.
//
// File layout (little-endian; S, W, P the stored counts):
//   0   mapversion int32, posx/posy/posz int32, ang uint16, cursectnum uint16
//   20  numsectors uint16, then S sector records (40 bytes)
//   22+40S  numwalls uint16, then W wall records (32 bytes)
//   24+40S+32W  numsprites uint16, then P sprite records (44 bytes)
// A complete file is 26 + 40S + 32W + 44P bytes; bytes after the last sprite
// are ignored and not written back.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "map/MapDocument.h"
#include "map/MapReport.h"
#include "platform/ProgramFlags.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr std::size_t MapHeaderBytes = 22;  // up to and including numsectors
inline constexpr std::size_t MaxMapFileBytes = 26 + 40 * MaxSectors + 32 * MaxWalls + 44 * MaxSprites;

inline constexpr const char* MapTooLargeText = "The map file holds more sectors, walls or sprites than a map can have.";
inline constexpr const char* MapTruncatedText =
    "The map file ends before all of its sectors, walls and sprites; it may be damaged.";
inline constexpr const char* MapUnreadableText = "The map file could not be read.";
inline constexpr const char* MapWriteFailedText =
    "The map could not be written completely; the previous file was kept.";
inline constexpr const char* MapCannotOpenText = "Cannot open input file.";
inline constexpr const char* MapCannotCreateText = "Sorry, I cannot open that file.";
inline constexpr const char* MapLoadErrorTitle = "File Error While Loading";
inline constexpr const char* MapSaveErrorTitle = "File Error While Saving";
inline constexpr const char* MapNoticeTitle = "Feedback";

// Decodes a whole map file into `map` (header, counts and the first records
// of each table). The document changes only when the data is a complete
// map within the capacities.
Result<void> DecodeMap(const std::uint8_t* data, std::size_t size, MapDocument& map);

// The file bytes of `map` (counts written as their low 16 bits). Errors when
// a count is outside its table.
Result<std::vector<std::uint8_t>> EncodeMap(const MapDocument& map);

// Reads a map file by name (case-insensitive fallback) into `map`, all or
// nothing. Error code CannotOpen when the file cannot be opened.
Result<void> ReadMapFile(std::string_view path, MapDocument& map);

// Writes `map` to `path` by replacement. Error code CannotCreate when the
// file cannot be made, WriteFailed when a write failed. Messages name the
// file from `shownFrom` (see PendingSave).
Result<void> WriteMapFile(const MapDocument& map, std::string_view path, std::string_view shownFrom = {});

// What LoadMapFile did: whether a map was read, and when none was, why (a
// warning titled "File Error While Loading"), except after the silent retry.
struct MapLoadResult {
  bool loaded = false;
  MapReport report;
};

// Loads the file named in MapFileName (where it was named, see FileName),
// marks the map loaded and begins its new history (map/MapHistory.h). The first
// failed open of the run retries silently with ".map" appended (a name that
// cannot take the suffix counts as a failed retry).
MapLoadResult LoadMapFile(MapState& state, LoadedFlags& flags);

// What SaveMapFile did: the writer's result and what the user is told. A
// file that cannot be made is "Sorry, I cannot open that file.", any other
// failure a warning that the old file was kept (both titled "File Error
// While Saving"); a success with a notice is that notice, titled "Feedback".
struct MapSaveResult {
  Result<void> written;
  MapReport report;
};

// Saves to MapFileName by replacement: to the file it named when it was
// given, whatever the current folder is now.
MapSaveResult SaveMapFile(const MapDocument& map);

}  // namespace tamsorix

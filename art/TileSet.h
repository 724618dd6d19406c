#pragma once
// The game's tiles as one set, numbered 0..6143, from the tile files of a
// folder or of a group.
//
// Where they come from (TileSource):
// - a folder: its loose TILESnnn.ART files (names matched ignoring case)
//   and the tile files inside its DUKE3D.GRP (any case); a loose file wins
//   over the group's entry of the same name;
// - a named group: the tile files inside it only.
// Files are taken in the order of their numbers nnn, and a tile number that
// two files hold comes from the later one. The group must carry the
// source's signature (the group signature setting).
//
// Opening a set reads only the headers and tables of its files (the
// sizes and animation words); a tile's pixels are read when asked for,
// from files the set keeps open. A file that is refused (see ArtFormat.h)
// adds one message, naming it and the reason, to Problems(); the other
// files stay usable.
//
// Typical use:
//   TileSet tiles = TileSet::Open(FolderSource("."));
//   const TileInfo& t = tiles.Tile(785);
//   if (t.HasPixels()) {
//     Result<std::vector<std::uint8_t>> px = tiles.ReadPixels(785);  // t.width * t.height, column by column
//     ...colour them through a TileColourMap (TileColours.h)...
//   }
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtFormat.h"
#include "grp/GroupFormat.h"
#include "grp/GroupIo.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr const char* DefaultGroupFileName = "DUKE3D.GRP";

struct TileSource {
  std::string folder;  // "" is the current folder
  std::string group;   // when not empty: this group file, and no loose files
  std::array<char, GroupNameSize> signature = std::to_array(GroupSignature);
};

// A folder (its loose files and its DUKE3D.GRP) or a named group.
TileSource FolderSource(std::string folder, std::string_view signature = {});
TileSource GroupSource(std::string group, std::string_view signature = {});
// A folder when `path` names one, else a group file.
TileSource SourceAt(const std::string& path, std::string_view signature = {});

// The folder the source's loose files lie in (the group's own for a group).
std::string SourceFolder(const TileSource& source);
// The group the source reads: the named one, or the folder's DUKE3D.GRP
// when there is one.
std::optional<std::string> SourceGroup(const TileSource& source);

// What the set knows of one tile before its pixels are read.
struct TileInfo {
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::uint32_t picanm = 0;
  std::int16_t file = -1;        // index into TileSet::Files(); -1: no file holds the tile
  std::int64_t pixelOffset = 0;  // of its pixels in the file on disk (the group, for an entry)

  bool Held() const { return file >= 0; }
  bool HasPixels() const { return width > 0 && height > 0; }
  TileAnimation Animation() const { return DecodeAnimation(picanm); }
};

// One tile file the set took tiles from.
struct TileFileInfo {
  std::string name;  // for messages: the loose file's path, or "GROUP, entry TILES000.ART"
  std::string path;  // the file on disk: the loose file, or the group
  bool inGroup = false;
  int number = 0;  // nnn
  std::int32_t first = 0, last = -1;
  std::int64_t offset = 0;  // where the tile file starts in `path`
  std::int64_t length = 0;
  int handle = 0;  // index of the open file it is read through
};

class TileSet {
 public:
  TileSet();
  TileSet(TileSet&&) noexcept;
  TileSet& operator=(TileSet&&) noexcept;
  ~TileSet();

  static TileSet Open(const TileSource& source);

  // A tile's record; an empty one (not held) for a number outside 0..6143.
  const TileInfo& Tile(int number) const;
  // The tile's width x height palette indices, column by column (x outer,
  // y inner); empty for a tile without pixels. The error names the file.
  Result<std::vector<std::uint8_t>> ReadPixels(int number) const;

  // The files tiles were taken from, in the order they were applied.
  const std::vector<TileFileInfo>& Files() const { return files_; }
  // One message per refused file (or group), naming it and the reason.
  const std::vector<std::string>& Problems() const { return problems_; }
  // Whether any tile file was found at all, usable or refused.
  bool AnyTileFile() const { return !files_.empty() || refusedTileFiles_ > 0; }
  // How many tiles have pixels.
  int CountWithPixels() const;

 private:
  std::vector<TileInfo> tiles_;
  std::vector<TileFileInfo> files_;
  std::vector<std::string> problems_;
  std::vector<grp::Fd> handles_;
  int refusedTileFiles_ = 0;
};

// A file beside the tiles or in their group, matched ignoring case (the
// colour files PALETTE.DAT and LOOKUP.DAT): the loose file in the source's
// folder wins over the group's entry. At most `limit` bytes are read (the
// rest is left out). Error code CannotOpen when neither holds it; the
// message says where it was looked for.
struct SourceFile {
  std::string name;  // for messages, as TileFileInfo::name
  std::string bytes;
  bool inGroup = false;
};
Result<SourceFile> ReadSourceFile(const TileSource& source, std::string_view name, std::size_t limit);

}  // namespace tamsorix

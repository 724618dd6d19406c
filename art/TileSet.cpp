/*
 * Gathers the tile files of a folder or group into one table indexed by tile number, and reads
 * pixels from them on demand. Open lists the loose files, adds the group's entries whose numbers
 * no loose file has, sorts by file number and decodes each header and its tables; pixels stay on
 * disk. The set keeps the files open, and each tile records its file and an absolute offset, which
 * is what ReadPixels uses. ReadSourceFile stands apart: it fetches one named file, loose or from
 * the group, without building a set.
 */
#include "art/TileSet.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/Files.h"
#include "platform/NumberText.h"

namespace tamsorix {
namespace {

// Text of any length other than GroupNameSize is ignored and the standard signature stays.
std::array<char, GroupNameSize> SignatureOf(std::string_view text) {
  std::array<char, GroupNameSize> s = std::to_array(GroupSignature);
  if (text.size() == GroupNameSize) std::copy(text.begin(), text.end(), s.begin());
  return s;
}

// Opened without waiting, so a FIFO or a device never holds the program up:
// only a regular file is read.
grp::Fd OpenRegular(const std::string& path, std::int64_t& length, std::string& reason) {
  grp::Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    reason = std::strerror(errno);
    return fd;
  }
  // The check is made on the open descriptor, not the path, so the file tested is the file later
  // read.
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    reason = std::strerror(errno);
    return grp::Fd();
  }
  if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return grp::Fd();
  }
  // `length` is set on success alone; on failure `reason` is set and the returned descriptor is
  // empty.
  length = st.st_size;
  return fd;
}

// A tile file found before its header is read.
struct Candidate {
  int number = 0;
  std::string name;  // for messages
  std::string path;
  bool inGroup = false;
  // For a loose file the offset stays 0 and the length comes from the file's size; for a group
  // entry both come from the directory.
  std::int64_t offset = 0, length = 0;
  // An index into the set's open files, shared by all entries of one group; -1 marks a loose file
  // that would not open.
  int handle = 0;
};

// `path` when it names a regular file (through links).
std::optional<std::string> IfRegularFile(std::optional<std::string> path) {
  struct stat st {};
  if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return path;
}

// What one reading of a folder finds: its loose tile files by number (of
// two spellings of one number the first in name order is taken) and the
// name its group goes by (matched ignoring case; the exact spelling wins).
struct FolderListing {
  bool listed = false;  // the folder could be read
  std::vector<Candidate> tiles;
  std::optional<std::string> groupName;
};

FolderListing ListFolder(const std::string& folder) {
  FolderListing listing;
  std::vector<Candidate>& found = listing.tiles;
  // An empty folder name stands for the current folder.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return listing;
  listing.listed = true;
  std::vector<std::string> names;
  bool exactGroup = false;
  while (dirent* entry = ::readdir(dir)) {
    int number = 0;
    if (ParseTileFileName(entry->d_name, number)) names.push_back(entry->d_name);
    // Once the exact spelling has turned up, later names are no longer offered, so none can
    // replace it.
    if (!exactGroup) exactGroup = OfferSpelling(DefaultGroupFileName, entry->d_name, listing.groupName);
  }
  ::closedir(dir);
  // readdir gives names in no fixed order; sorting makes the choice between two spellings of one
  // number the same on each run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    int number = 0;
    ParseTileFileName(name, number);
    if (std::any_of(found.begin(), found.end(), [number](const Candidate& c) { return c.number == number; })) continue;
    Candidate c;
    c.number = number;
    c.path = JoinPath(folder, name);
    c.name = c.path;
    found.push_back(std::move(c));
  }
  return listing;
}

// The folder's group as SourceGroup finds it, from a listing already read.
std::optional<std::string> ListedGroup(const TileSource& source, const FolderListing& listing) {
  // A named group needs no listing, and an unreadable folder has none to use, so both go to
  // SourceGroup. A listed folder without the name has no group, and a second search is saved.
  if (!source.group.empty() || !listing.listed) return SourceGroup(source);
  if (!listing.groupName) return std::nullopt;
  return IfRegularFile(JoinPath(source.folder, *listing.groupName));
}

// The header and tables of most tile files lie in their first bytes: read
// in one go, and the rest of the tables after only when there are more.
constexpr std::size_t FirstReadBytes = 4096;

// The group's directory, read through an open file.
struct OpenedGroup {
  // The entries' data is read through this descriptor later, so it must stay open as long as they
  // are in use.
  grp::Fd fd;
  std::unique_ptr<GroupDirectory> directory;
};

Result<OpenedGroup> OpenGroupDirectory(const std::string& path, const std::array<char, GroupNameSize>& signature) {
  OpenedGroup g;
  std::int64_t length = 0;
  std::string reason;
  g.fd = OpenRegular(path, length, reason);
  // Both failures here get the path put in front, so callers can show the message as it stands.
  if (!g.fd) return MakeError(Error::Code::CannotOpen, path + ": " + reason);
  g.directory = std::make_unique<GroupDirectory>();
  std::vector<unsigned char> buffer(MaxGroupDirectoryBytes);
  Result<void> read = grp::ReadGroupDirectory(g.fd.get(), buffer.data(), true, signature.data(), *g.directory);
  if (!read) return MakeError(read.error().code, path + ": " + read.error().message);
  return g;
}

std::string EntryName(const std::string& group, std::string_view entry) {
  return group + ", entry " + std::string(entry);
}

const TileInfo& NoTile() {
  // Tile returns a reference, so the blank record has to outlive the call.
  static const TileInfo none;
  return none;
}

}  // namespace

// A source names either a folder or a group, and an empty `group` is what marks a folder source in
// the functions below.
TileSource FolderSource(std::string folder, std::string_view signature) {
  TileSource s;
  s.folder = std::move(folder);
  s.signature = SignatureOf(signature);
  return s;
}

TileSource GroupSource(std::string group, std::string_view signature) {
  TileSource s;
  s.group = std::move(group);
  s.signature = SignatureOf(signature);
  return s;
}

TileSource SourceAt(const std::string& path, std::string_view signature) {
  struct stat st {};
  // A path that is not found, or is not a folder, becomes a group source; the failure then shows
  // up with its reason when the group is opened.
  const std::string found = FindExistingPath(path).value_or(path);
  if (::stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FolderSource(found, signature);
  return GroupSource(found, signature);
}

std::string SourceFolder(const TileSource& source) {
  return source.group.empty() ? source.folder : FolderOf(source.group);
}

std::optional<std::string> SourceGroup(const TileSource& source) {
  // A named group is returned unchecked, so that opening it reports why it fails instead of it
  // seeming absent.
  if (!source.group.empty()) return source.group;
  return IfRegularFile(FindExistingPath(JoinPath(source.folder, DefaultGroupFileName)));
}

// The table has its full size from the start, so a tile number is its index and tiles in no file
// keep the default record.
TileSet::TileSet() : tiles_(TileCount) {}
TileSet::TileSet(TileSet&&) noexcept = default;
TileSet& TileSet::operator=(TileSet&&) noexcept = default;
TileSet::~TileSet() = default;

// Opening a set does not fail as a whole: each file or group that cannot be used adds a line to
// problems_, and the rest is still loaded. The result may hold no files.
TileSet TileSet::Open(const TileSource& source) {
  TileSet set;
  std::vector<Candidate> candidates;
  FolderListing listing;
  // Loose files are looked for in a folder source alone; a named group is read without the files
  // beside it.
  if (source.group.empty()) {
    listing = ListFolder(source.folder);
    candidates = listing.tiles;
    for (Candidate& c : candidates) {
      std::string reason;
      grp::Fd fd = OpenRegular(c.path, c.length, reason);
      if (!fd) {
        set.problems_.push_back(c.name + ": " + reason);
        ++set.refusedTileFiles_;
        // The candidate stays in the list with handle -1 rather than being dropped, so the loose
        // file still hides the group's entry of the same number even though it cannot be read.
        c.handle = -1;
        continue;
      }
      c.handle = static_cast<int>(set.handles_.size());
      set.handles_.push_back(std::move(fd));
    }
  }
  if (std::optional<std::string> group = ListedGroup(source, listing)) {
    Result<OpenedGroup> opened = OpenGroupDirectory(*group, source.signature);
    if (!opened) {
      set.problems_.push_back(opened.error().message);
    } else {
      const int handle = static_cast<int>(set.handles_.size());
      const GroupDirectory& dir = *opened->directory;
      // Kept apart from `candidates` so that the test below sees loose files alone; in one list,
      // an earlier entry would block the later one that should replace it.
      std::vector<Candidate> fromGroup;
      for (std::int32_t i = 0; i < dir.count; ++i) {
        const GroupEntry& e = dir.entries[static_cast<std::size_t>(i)];
        int number = 0;
        if (!ParseTileFileName(std::string(e.DisplayName()), number)) continue;
        // A loose file of that name wins; a later entry of the name wins over an earlier one.
        if (std::any_of(candidates.begin(), candidates.end(),
                        [number](const Candidate& c) { return c.number == number; }))
          continue;
        std::erase_if(fromGroup, [number](const Candidate& c) { return c.number == number; });
        Candidate c;
        c.number = number;
        c.name = EntryName(*group, e.DisplayName());
        c.path = *group;
        c.inGroup = true;
        // The entry's place in the group, to which the offsets inside the tile file are added
        // later.
        c.offset = e.dataOffset;
        c.length = e.size;
        c.handle = handle;
        fromGroup.push_back(std::move(c));
      }
      // The group's file is kept open just when an entry uses it. `handle` was taken from the
      // list's size above, so nothing may be added to handles_ in between.
      if (!fromGroup.empty()) set.handles_.push_back(std::move(opened->fd));
      candidates.insert(candidates.end(), fromGroup.begin(), fromGroup.end());
    }
  }
  // The order decides which file wins where ranges overlap, since later files overwrite the tiles
  // of earlier ones: if numbers 3 and 7 both hold tile 900, number 7 supplies it.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.number < b.number; });

  // One buffer serves every file, so after a short file it still holds bytes of the one before;
  // `firstBytes` marks how much of it is valid.
  std::vector<std::uint8_t> first(FirstReadBytes);
  for (const Candidate& c : candidates) {
    if (c.handle < 0) continue;  // could not be opened; already said
    const int fd = set.handles_[static_cast<std::size_t>(c.handle)].get();
    auto refuse = [&set, &c](const std::string& reason) {
      set.problems_.push_back(c.name + ": " + reason);
      ++set.refusedTileFiles_;
    };
    const std::size_t firstBytes = static_cast<std::size_t>(std::min<std::int64_t>(c.length, FirstReadBytes));
    if (grp::IoFault f = grp::ReadAt(fd, first.data(), firstBytes, c.offset)) {
      refuse("it could not be read (" + f.Reason() + ")");
      continue;
    }
    // The decoder gets the bytes read so far and the full length, so it can judge sizes beyond the
    // first read.
    Result<ArtHeader> header = DecodeArtHeader(first.data(), firstBytes, c.length);
    if (!header) {
      refuse(header.error().message);
      continue;
    }
    // The header has made sure the tables lie inside the file.
    const std::size_t tableBytes = ArtTableBytesPerTile * static_cast<std::size_t>(header->Count());
    const std::size_t inFirst = firstBytes - ArtHeaderBytes;
    std::vector<std::uint8_t> tables(
        first.begin() + ArtHeaderBytes,
        first.begin() + static_cast<std::ptrdiff_t>(ArtHeaderBytes + std::min(inFirst, tableBytes)));
    // The second read goes on where the first ended, at c.offset + firstBytes, and fills the part
    // of the tables not yet copied.
    if (tableBytes > inFirst) {
      tables.resize(tableBytes);
      if (grp::IoFault f = grp::ReadAt(fd, tables.data() + inFirst, tableBytes - inFirst,
                                       c.offset + static_cast<std::int64_t>(ArtHeaderBytes + inFirst))) {
        refuse("it could not be read (" + f.Reason() + ")");
        continue;
      }
    }
    Result<ArtFileLayout> layout = DecodeArtTables(*header, tables.data(), tables.size(), c.length);
    if (!layout) {
      refuse(layout.error().message);
      continue;
    }
    TileFileInfo info;
    info.name = c.name;
    info.path = c.path;
    info.inGroup = c.inGroup;
    info.number = c.number;
    info.first = header->first;
    info.last = header->last;
    info.offset = c.offset;
    info.length = c.length;
    info.handle = c.handle;
    // Taken before the push, so it is the index the file is about to get. Refused files do not
    // reach this point and take no index.
    const auto fileIndex = static_cast<std::int16_t>(set.files_.size());
    set.files_.push_back(std::move(info));
    for (std::size_t i = 0; i < layout->tiles.size(); ++i) {
      const ArtTileRecord& r = layout->tiles[i];
      // Each record is written even when the tile has no pixels, so an empty tile in a later file
      // hides a filled one from an earlier file.
      TileInfo& t = set.tiles_[static_cast<std::size_t>(header->first) + i];
      t.width = r.width;
      t.height = r.height;
      t.picanm = r.picanm;
      t.file = fileIndex;
      // Made absolute within the open file: an entry at 5000 with pixels at 300 gives 5300, and
      // ReadPixels need not know about groups.
      t.pixelOffset = c.offset + r.pixelOffset;
    }
  }
  return set;
}

const TileInfo& TileSet::Tile(int number) const {
  // Numbers outside the table give the blank record, so callers may ask for any number without
  // checking it first.
  if (number < 0 || number >= TileCount) return NoTile();
  return tiles_[static_cast<std::size_t>(number)];
}

Result<std::vector<std::uint8_t>> TileSet::ReadPixels(int number) const {
  const TileInfo& t = Tile(number);
  // A tile without pixels is an empty success, not an error; DrawGridPage relies on this to report
  // real read failures alone.
  if (!t.Held() || !t.HasPixels()) return std::vector<std::uint8_t>{};
  const TileFileInfo& file = files_[static_cast<std::size_t>(t.file)];
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
  // The descriptor dates from Open, so a file since replaced by a rename still gives its old
  // pixels until the set is opened again.
  if (grp::IoFault f = grp::ReadAt(handles_[static_cast<std::size_t>(file.handle)].get(), pixels.data(), pixels.size(),
                                   t.pixelOffset))
    return MakeError(Error::Code::Failed,
                     Format("%s: tile %d could not be read (%s)", file.name.c_str(), number, f.Reason().c_str()));
  return pixels;
}

int TileSet::CountWithPixels() const {
  return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const TileInfo& t) { return t.HasPixels(); }));
}

Result<SourceFile> ReadSourceFile(const TileSource& source, std::string_view name, std::size_t limit) {
  // For a group source this is the folder the group lies in, so a loose file beside the group wins
  // here, unlike in TileSet::Open.
  const std::string folder = SourceFolder(source);
  const std::string loose = JoinPath(folder, std::string(name));
  if (std::optional<std::string> found = FindExistingPath(loose)) {
    std::string reason;
    std::int64_t length = 0;
    grp::Fd fd = OpenRegular(*found, length, reason);
    // A loose file that exists but cannot be opened or read is an error; the group's copy is not
    // used in its place.
    if (!fd) return MakeError(Error::Code::Failed, *found + ": " + reason);
    // A file longer than `limit` is cut there without an error: with a limit of 1000, a file of
    // 1500 bytes gives its first 1000.
    std::string bytes(static_cast<std::size_t>(std::min<std::int64_t>(length, static_cast<std::int64_t>(limit))), '\0');
    if (grp::IoFault f = grp::ReadAt(fd.get(), bytes.data(), bytes.size(), 0))
      return MakeError(Error::Code::Failed, *found + ": " + f.Reason());
    return SourceFile{*found, std::move(bytes), false};
  }
  const std::optional<std::string> group = SourceGroup(source);
  // Built before the group is opened because three failures share it: no group, a group that will
  // not open, and a group without the file.
  const std::string where =
      Format("no %s in %s", std::string(name).c_str(), folder.empty() ? "the current folder" : folder.c_str()) +
      (group ? " or in " + *group : std::string(" (and no ") + DefaultGroupFileName + " there)");
  if (!group) return MakeError(Error::Code::CannotOpen, where);
  Result<OpenedGroup> opened = OpenGroupDirectory(*group, source.signature);
  if (!opened) return MakeError(Error::Code::CannotOpen, where + " (" + opened.error().message + ")");
  const GroupDirectory& dir = *opened->directory;
  // Searching from the end makes the last entry of a name win, the same choice TileSet::Open makes
  // for tile files.
  for (std::int32_t i = dir.count - 1; i >= 0; --i) {
    const GroupEntry& e = dir.entries[static_cast<std::size_t>(i)];
    if (!NamesEqualIgnoringCase(e.DisplayName(), name)) continue;
    std::string bytes(std::min(static_cast<std::size_t>(e.size), limit), '\0');
    if (grp::IoFault f = grp::ReadAt(opened->fd.get(), bytes.data(), bytes.size(), e.dataOffset))
      return MakeError(Error::Code::Failed, EntryName(*group, e.DisplayName()) + ": " + f.Reason());
    return SourceFile{EntryName(*group, e.DisplayName()), std::move(bytes), true};
  }
  return MakeError(Error::Code::CannotOpen, where);
}

}  // namespace tamsorix

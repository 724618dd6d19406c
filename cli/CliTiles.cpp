/*
 * Gives the tile commands their signature, their messages and their colours. LoadPalette and
 * LoadLookup fill the same caller-owned PaletteData, each from a file named on the command line or
 * else from the tile source. Messages go to stderr here, so a caller that gets an empty or false
 * result only has to stop.
 */
#include "cli/CliTiles.h"

#include <cstdio>

#include "app/ProgramSettings.h"
#include "art/SourceColours.h"
#include "cli/CliSupport.h"
#include "platform/Files.h"

namespace tamsorix::cli {

std::string SignatureSetting() {
  auto program = MakeProgram();
  // Problems in the settings are reported but do not stop the command; the signature is then
  // whatever the program object holds after loading.
  for (const std::string& problem : LoadUserSettings(*program))
    std::fprintf(stderr, "tamsorix-cli: settings: %s\n", problem.c_str());
  // Copied by its whole range, so a zero byte inside would not cut it short.
  return std::string(program->group.signature.begin(), program->group.signature.end());
}

void SayProblems(const TileSet& tiles) {
  for (const std::string& p : tiles.Problems()) std::fprintf(stderr, "tamsorix-cli: %s\n", p.c_str());
}

// A named group is the only place mentioned. Otherwise the folder is named, with an empty one
// shown as ".".
std::string NoTilesText(const TileSource& source) {
  if (!source.group.empty()) return "no tile files in " + source.group;
  return "no tile files in " + (source.folder.empty() ? std::string(".") : source.folder) + " (TILES000.ART ... or " +
         DefaultGroupFileName + ")";
}

std::optional<PaletteFileInfo> LoadPalette(const TileSource& source, const std::optional<std::string>& file,
                                           PaletteData& palette) {
  // A named file is final: when it fails, the source's own palette is not tried instead.
  if (file) {
    Result<PaletteFileInfo> read = ReadPaletteFile(*file, palette);
    if (!read) {
      Fail(read.error().code == Error::Code::CannotOpen ? OpenFailureReason(*file)
                                                        : *file + ": " + read.error().message);
      return std::nullopt;
    }
    return *read;
  }
  Result<SourceColourFile<PaletteFileInfo>> found = ReadSourcePalette(source, palette);
  if (!found) {
    // Only a palette that could not be opened gets the hint about --palette; one that was found
    // but is bad keeps its own message.
    Fail(found.error().code == Error::Code::CannotOpen
             ? "no palette: " + found.error().message + "; name one with --palette FILE"
             : found.error().message);
    return std::nullopt;
  }
  return found->info;
}

// Chooses its file as LoadPalette does, but reports only success and drops the decoded file info.
bool LoadLookup(const TileSource& source, const std::optional<std::string>& file, PaletteData& palette) {
  if (file) {
    Result<LookupFileInfo> read = ReadLookupFile(*file, palette);
    if (!read)
      Fail(read.error().code == Error::Code::CannotOpen ? OpenFailureReason(*file)
                                                        : *file + ": " + read.error().message);
    return static_cast<bool>(read);
  }
  Result<SourceColourFile<LookupFileInfo>> found = ReadSourceLookup(source, palette);
  if (!found)
    Fail(found.error().code == Error::Code::CannotOpen
             ? "no lookup file for --pal: " + found.error().message + "; name one with --lookup FILE"
             : found.error().message);
  return static_cast<bool>(found);
}

}  // namespace tamsorix::cli

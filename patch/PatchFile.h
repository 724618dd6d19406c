#pragma once
// The patch file: the patch program's image with the patch block between
// its two parts, written by replacing any earlier file of the same name.
#include <string>
#include <string_view>

#include "patch/PatchBlock.h"
#include "patch/PatchOptions.h"
#include "platform/Result.h"

namespace tamsorix {

inline constexpr const char* PatchOpenFailedText = "Could not open patch file for output.";
inline constexpr const char* PatchWriteFailedText =
    "Could not write the patch file; an earlier file of that name was kept as it was.";
inline constexpr const char* PatchCreatedText = "Patch file created.";
inline constexpr const char* SuccessTitle = "Success";

// The 13,618 bytes of a patch file.
std::string AssemblePatchFile(const PatchBlock& block);

// Writes the patch file by way of a temporary file in its folder; a failure
// keeps an earlier file untouched. Messages: PatchOpenFailedText when the
// file cannot be made, PatchWriteFailedText when writing it fails.
Result<void> WritePatchFile(std::string_view path, const PatchBlock& block);

// The block of a patch file's bytes; refuses anything that is not a patch
// file of this layout.
Result<PatchBlock> ReadPatchBlock(std::string_view patchFile);

// "Create Patch" as one step: the checks, then the patch file under its
// normalised name in `folder` ("" for the current folder). `text` and
// `title` are the message to show: an error under "Error", or "Patch file
// created." under "Success".
struct PatchOutcome {
  bool created = false;
  std::string path;  // the file written (or that would have been)
  std::string text;
  std::string title;
  std::string reason;  // for a failed write: the file and the system's reason
};
PatchOutcome CreatePatch(const PatchOptions& options, std::string_view folder);

}  // namespace tamsorix

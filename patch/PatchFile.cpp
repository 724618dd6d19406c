/*
 * Turns the dialog's choices into a patch program on disk, and takes the block back out of one.
 * CreatePatch has BuildPatchBlock vet the options before any file is touched, then WritePatchFile
 * joins the stub parts and the block in memory and saves them in one go. The first failure ends
 * the run, leaving its message in the outcome. ReadPatchBlock reverses the joining by fixed
 * offset.
 */
#include "patch/PatchFile.h"

#include "patch/StubImage.h"
#include "platform/Files.h"

namespace tamsorix {

std::string AssemblePatchFile(const PatchBlock& block) {
  std::string bytes;
  bytes.reserve(PatchFileSize);
  bytes.append(reinterpret_cast<const char*>(StubHead.data()), StubHead.size());
  bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
  bytes.append(reinterpret_cast<const char*>(StubTail.data()), StubTail.size());
  return bytes;
}

Result<void> WritePatchFile(std::string_view path, const PatchBlock& block) {
  const std::string bytes = AssemblePatchFile(block);
  Result<void> saved = SaveBytesByRename(path, bytes.data(), bytes.size());
  if (saved) return {};
  // Only CannotCreate is told apart; every other save error counts as a failed write. The system's
  // own message travels as the reason.
  if (saved.error().code == Error::Code::CannotCreate)
    return MakeError(Error::Code::CannotCreate, PatchOpenFailedText, saved.error().message);
  return MakeError(Error::Code::WriteFailed, PatchWriteFailedText, saved.error().message);
}

Result<PatchBlock> ReadPatchBlock(std::string_view patchFile) {
  if (patchFile.size() != PatchFileSize)
    return MakeError(Error::Code::BadFormat, "not a patch file: it is " + std::to_string(patchFile.size()) +
                                                 " bytes long, not " + std::to_string(PatchFileSize) + ".");
  PatchBlock block{};
  for (std::size_t i = 0; i < PatchBlockSize; ++i) block[i] = static_cast<std::uint8_t>(patchFile[StubHeadSize + i]);
  // Stored low byte first: bytes 0x34, 0x12 read as 0x1234.
  const unsigned address = block[BlockOutputNameAddress] | (block[BlockOutputNameAddress + 1] << 8);
  if (address != OutputNameAddress)
    return MakeError(Error::Code::BadFormat, "not a patch file: its block has no output name.");
  return block;
}

PatchOutcome CreatePatch(const PatchOptions& options, std::string_view folder) {
  PatchOutcome outcome;
  Result<BuiltPatch> built = BuildPatchBlock(options);
  if (!built) {
    outcome.text = built.error().message;
    outcome.title = ErrorTitle;
    return outcome;
  }
  // An empty folder must add no slash, since "/NAME" would point at the root folder.
  outcome.path = folder.empty() ? built->patchFileName : std::string(folder) + "/" + built->patchFileName;
  Result<void> written = WritePatchFile(outcome.path, built->block);
  if (!written) {
    outcome.text = written.error().message;
    outcome.reason = written.error().reason;
    outcome.title = ErrorTitle;
    return outcome;
  }
  outcome.created = true;
  outcome.text = PatchCreatedText;
  outcome.title = SuccessTitle;
  return outcome;
}

}  // namespace tamsorix

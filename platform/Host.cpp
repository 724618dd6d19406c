/*
 * Runs the open and save dialogs: a held pointer capture is given up, the user is asked for a
 * path, and both answers go through one shared check that completes the path or refuses it. The
 * caller's name changes only after every check has passed, and the current folder only after that.
 */
#include "platform/Host.h"

#include <unistd.h>

#include <filesystem>

#include "platform/Files.h"

namespace tamsorix {

bool Host::GetOpenFileName(const FileDialogOptions& options, FileName& name) {
  ModalOpens();
  return Confirm(options, name, ChooseOpenFile(options, name.str()), options.fileMustExist);
}

bool Host::GetSaveFileName(const FileDialogOptions& options, FileName& name) {
  ModalOpens();
  return Confirm(options, name, ChooseSaveFile(options, name.str()), false);
}

bool Host::Confirm(const FileDialogOptions& options, FileName& name, std::optional<std::string> choice,
                   bool mustExist) {
  if (!choice || choice->empty()) return false;
  // A file dialog answers with a full path, so the name still holds after
  // the current folder changes.
  std::string chosen = NormaliseSeparators(*choice);
  if (chosen[0] != '/') {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(chosen, ec);
    if (!ec) chosen = full.lexically_normal().string();
  }
  const std::string base = BaseNameOf(chosen);
  // Only the last component is searched for a dot: with the extension "MAP", "/a.b/town" becomes
  // "/a.b/town.MAP". This comes before the existence check, which must look for the completed
  // name.
  if (!options.defaultExtension.empty() && !base.empty() && base.find('.') == std::string::npos)
    chosen += "." + options.defaultExtension;
  if (mustExist && !FileExists(chosen)) return false;
  if (options.pathMustExist) {
    const std::string folder = FolderOf(chosen);
    if (!folder.empty() && !FileExists(folder)) return false;
  }
  if (!FileName::Fits(chosen)) {
    MessageBox(options.owner, "The chosen path is longer than 259 characters, which this program cannot use.", "Error",
               MbButtons::Ok, MbIcon::Exclamation);
    return false;
  }
  name.Assign(chosen);
  if (!options.noChangeDir) {
    const std::string folder = FolderOf(chosen);
    // A folder that cannot be entered does not undo the choice.
    if (!folder.empty())
      if (std::optional<std::string> real = FindExistingPath(folder)) (void)::chdir(real->c_str());
  }
  return true;
}

}  // namespace tamsorix

/*
 * Runs one optimisation over the buffers of a ConState. OptimiseConScript loads the main script
 * into them, checks the output path, lets RunConPasses work on the state and then saves ConLength
 * bytes of ConText. Each step reports its own failure through the StatusFeedback and returns
 * false, which ends the run there.
 */
#include "con/ConOptimise.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "con/ConPassSupport.h"
#include "platform/Files.h"

namespace tamsorix {

// "C:\DUKE\GAME.CON" gives "C:" and "\DUKE\", "C:GAME.CON" gives "C:" and no folder, and
// "maps/a.con" gives no drive and "maps/".
void SplitMainScriptPath(std::string_view path, ConState& s) {
  s.MainDrive.clear();
  // The length is tested first because path[0] and path[1] do not exist in a shorter path.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    s.MainDrive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const std::size_t slash = path.find_last_of("/\\");
  s.MainFolder = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool OpenMainScript(ConState& s, std::string_view path, StatusFeedback& report) {
  report.SetStatus("Opening main file");
  // The state is reset before the file is opened, so after a failure ConLength is 0 and not the
  // length of an earlier script.
  s.ConLength = 0;
  s.ResumeOffset = 0;
  s.DefineResume = 0;
  s.OpenIncludes.clear();
  SplitMainScriptPath(path, s);
  const con_detail::SizedFile script = con_detail::OpenSized(path);
  const long size = script.size;
  if (!script.file) {
    report.ShowFailure("Can't open input file", con_detail::FeedbackTitle, OpenFailureReason(path));
    return false;
  }
  // Must come before ReadInto, which gets a bare pointer and no capacity. A script of exactly
  // ConBufferSize bytes still fits.
  if (size > ConBufferSize) {
    report.ShowMessage("The script " + std::string(path) + " is larger than " + std::to_string(ConBufferSize) +
                           " bytes. Nothing was written.",
                       con_detail::FeedbackTitle);
    return false;
  }
  if (!script.ReadInto(s.ConText.get())) {
    report.ShowMessage("Reading " + std::string(path) + " failed. Nothing was written.", con_detail::FeedbackTitle);
    return false;
  }
  // ConWork starts as a copy of ConText; an empty script has nothing to copy.
  if (size > 0) std::memcpy(s.ConWork.get(), s.ConText.get(), static_cast<std::size_t>(size));
  s.ConLength = static_cast<std::int32_t>(size);
  return true;
}

namespace {

// CannotCreate gets the fixed headline with the error as its reason, while the other errors are
// shown in their own words.
void ShowCannotWrite(const Error& error, StatusFeedback& report) {
  if (error.code == Error::Code::CannotCreate)
    report.ShowFailure("Can't open output file", con_detail::FeedbackTitle, error.message);
  else
    report.ShowMessage(error.message, con_detail::FeedbackTitle);
}

}  // namespace

bool CheckOutputCanBeWritten(std::string_view path, StatusFeedback& report) {
  const Result<void> writable = CheckCanSave(path);
  if (!writable) ShowCannotWrite(writable.error(), report);
  return writable.ok();
}

bool WriteOptimisedScript(const ConState& s, std::string_view path, StatusFeedback& report) {
  report.SetStatus("Writing output to file");
  Result<void> saved = SaveBytesKeepingBackup(path, s.ConText.get(), static_cast<std::size_t>(s.ConLength));
  if (!saved) {
    ShowCannotWrite(saved.error(), report);
    return false;
  }
  // A notice comes with a save that worked, so it is shown and the result stays true.
  if (!saved.notice().empty()) report.ShowMessage(saved.notice(), con_detail::FeedbackTitle);
  return true;
}

bool OptimiseConScript(ConState& s, std::string_view mainPath, std::string_view outputPath, StatusFeedback& report,
                       DefinitionPass definitions) {
  if (!OpenMainScript(s, mainPath, report)) return false;
  // An early check only: the save after the passes can still fail and is tested again there.
  if (!CheckOutputCanBeWritten(outputPath, report)) return false;
  if (!RunConPasses(s, report, definitions)) return false;
  if (!WriteOptimisedScript(s, outputPath, report)) return false;
  // Reached on success only; a failed step leaves the status line as it last stood.
  report.SetStatus(IdleStatusText);
  return true;
}

}  // namespace tamsorix

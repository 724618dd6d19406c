/*
 * Runs the map's file and bulk operations and puts what they report into message boxes. Functions
 * that share a name with the operation they call are told apart by their arguments, and the extra
 * Host is what adds the messages. A load tries the autosave before the file. A save writes the
 * file first and only then marks the map unchanged and drops its autosave, so a failed save loses
 * neither.
 */
#include "editors/MapCommands.h"

#include <optional>
#include <string>

#include "platform/Autosave.h"
#include "platform/DocumentQuestions.h"

namespace tamsorix {
namespace {

// Any answer other than Yes, whatever it is, counts as no.
bool AnsweredYes(Host& host, const char* question) {
  return host.MessageBox(NoOwner, question, HideCracksTitle, MbButtons::YesNo, MbIcon::Question) == MbAnswer::Yes;
}

// Shows what a sprite change reports; its count.
int Reported(Host& host, const SpriteChange& change) {
  ShowMapReport(host, NoOwner, change.report);
  return change.changed;
}

}  // namespace

void ShowMapReport(Host& host, WindowId owner, const MapReport& report) {
  // Callers pass their report on unchecked; an operation with nothing to say shows no box.
  if (report.empty()) return;
  host.MessageBox(owner, report.text, report.title, MbButtons::Ok, report.warning ? MbIcon::Exclamation : MbIcon::None);
}

namespace {

// The map's newer autosave offered and, on Yes, loaded: true when it was.
bool RestoreAutosave(MapState& state, LoadedFlags& flags, Host& host) {
  const std::string path = state.document.MapFileName.path();
  const std::string& shown = state.document.MapFileName.str();
  const std::optional<std::string> bytes = OfferAutosave(host, path, shown);
  if (!bytes) return false;
  Result<void> decoded = DecodeMap(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), state.document);
  // After a failed decode the false result sends LoadMapFile on to read the file itself.
  if (!decoded) {
    AutosaveNotLoaded(host, path, shown, decoded.error().message);
    return false;
  }
  flags.Set(MapLoaded);
  NewMapHistory(state);
  // The mark goes on the fresh history, so it must follow NewMapHistory: the restored map is not
  // yet what the file on disk holds.
  state.history.MarkChanged();
  return true;
}

}  // namespace

int LoadMapFile(MapState& state, LoadedFlags& flags, Host& host) {
  if (RestoreAutosave(state, flags, host)) return 0;
  const MapLoadResult load = LoadMapFile(state, flags);
  ShowMapReport(host, MainWindowId, load.report);
  return load.loaded ? 0 : 1;
}

Result<void> SaveMapFile(const MapDocument& map, Host& host) {
  MapSaveResult saved = SaveMapFile(map);
  ShowMapReport(host, MainWindowId, saved.report);
  // A member of a local is not moved implicitly on return; without std::move it would be copied.
  return std::move(saved.written);
}

bool SaveMap(MapState& state, Host& host, const std::string& previousPath) {
  if (!SaveMapFile(state.document, host)) return false;
  MarkMapSaved(state);
  RemoveAutosave(state.document.MapFileName.path());
  // Save As from a.map to b.map drops both autosaves; a plain Save leaves previousPath empty and
  // drops one.
  if (!previousPath.empty() && previousPath != state.document.MapFileName.path()) RemoveAutosave(previousPath);
  return true;
}

bool MayReplaceMap(MapState& state, Host& host, WindowId owner) {
  if (!MapChanged(state)) return true;
  return AskToSaveChanges(host, owner, state.document.MapFileName.str(), [&] { return SaveMap(state, host); }) !=
         SaveAnswer::Cancelled;
}

int ApplySeenine(MapDocument& map, Host& host) { return Reported(host, ApplySeenine(map)); }

int RemoveSeenine(MapDocument& map, Host& host) { return Reported(host, RemoveSeenine(map)); }

int ApplyCracks(MapDocument& map, Host& host) {
  // No does not call the operation off; it only narrows which cracks are changed.
  const bool all = AnsweredYes(host, HideCracksQuestion);
  return Reported(host, ApplyCracks(map, all ? CrackHiding::All : CrackHiding::PalettedOnly));
}

int RemoveCracks(MapDocument& map, Host& host) {
  const bool palette2 = AnsweredYes(host, ShowCracksQuestion);
  return Reported(host, RemoveCracks(map, palette2 ? CrackShowing::Palette2 : CrackShowing::KeepPalette));
}

}  // namespace tamsorix

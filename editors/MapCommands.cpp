#include "editors/MapCommands.h"

namespace tamsorix {
namespace {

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
  if (report.empty()) return;
  host.MessageBox(owner, report.text, report.title, MbButtons::Ok, report.warning ? MbIcon::Exclamation : MbIcon::None);
}

int LoadMapFile(MapState& state, LoadedFlags& flags, Host& host) {
  const MapLoadResult load = LoadMapFile(state, flags);
  ShowMapReport(host, MainWindowId, load.report);
  return load.loaded ? 0 : 1;
}

Result<void> SaveMapFile(const MapDocument& map, Host& host) {
  MapSaveResult saved = SaveMapFile(map);
  ShowMapReport(host, MainWindowId, saved.report);
  return std::move(saved.written);
}

int ApplySeenine(MapDocument& map, Host& host) { return Reported(host, ApplySeenine(map)); }

int RemoveSeenine(MapDocument& map, Host& host) { return Reported(host, RemoveSeenine(map)); }

int ApplyCracks(MapDocument& map, Host& host) {
  const bool all = AnsweredYes(host, HideCracksQuestion);
  return Reported(host, ApplyCracks(map, all ? CrackHiding::All : CrackHiding::PalettedOnly));
}

int RemoveCracks(MapDocument& map, Host& host) {
  const bool palette2 = AnsweredYes(host, ShowCracksQuestion);
  return Reported(host, RemoveCracks(map, palette2 ? CrackShowing::Palette2 : CrackShowing::KeepPalette));
}

}  // namespace tamsorix

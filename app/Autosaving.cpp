#include "app/Autosaving.h"

#include <string>

#include "app/Documents.h"
#include "platform/Autosave.h"

namespace tamsorix {
namespace {

std::size_t IndexOf(Document document) { return static_cast<std::size_t>(document); }

// Whether two names of documents are one file (so one autosave).
bool SameFile(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && AutosavePathFor(a) == AutosavePathFor(b);
}

// Writes one document's autosave; the error when it could not.
Result<void> WriteOne(Program& program, Document document, const std::string& name) {
  Result<std::vector<std::uint8_t>> bytes = DocumentBytes(program, document);
  if (!bytes) return bytes.error();
  return WriteAutosave(name, bytes->data(), bytes->size());
}

}  // namespace

void StartAutosaveTimer(const Program& program, Host& host) {
  host.SetTimer(program.autosave.seconds > 0 ? program.autosave.seconds * 1000 : 0);
}

void AutosaveTick(Program& program, Host& host) {
  AutosaveState& state = program.autosave;
  // A tick that comes while a message box waits (a question of a document
  // being opened, this tick's own message) waits for the next.
  if (host.MessageBoxShown()) return;
  for (Document document : AllDocuments) {
    const std::size_t i = IndexOf(document);
    const std::string path = DocumentPath(program, document);
    if (path.empty()) continue;
    if (!DocumentChanged(program, document)) {
      if (SameFile(state.written[i], path)) RemoveAutosave(path);
      state.written[i].clear();
      continue;
    }
    Result<void> written = WriteOne(program, document, path);
    if (written) {
      if (!state.written[i].empty() && !SameFile(state.written[i], path)) RemoveAutosave(state.written[i]);
      state.written[i] = path;
      state.failureReported[i] = false;
      continue;
    }
    if (state.failureReported[i]) continue;
    state.failureReported[i] = true;
    host.MessageBox(MainWindowId,
                    "The unsaved changes of " + DocumentName(program, document) + " could not be autosaved.\n\n" +
                        written.error().message + "\n\nYour work goes on; save it to keep it.",
                    AutosaveFailedTitle, MbButtons::Ok, MbIcon::Exclamation);
  }
}

void RemoveAutosaves(Program& program) {
  for (Document document : AllDocuments) {
    const std::size_t i = IndexOf(document);
    const std::string path = DocumentPath(program, document);
    if (!path.empty() && DocumentLoaded(program, document)) RemoveAutosave(path);
    if (!program.autosave.written[i].empty()) RemoveAutosave(program.autosave.written[i]);
    program.autosave.written[i].clear();
  }
}

}  // namespace tamsorix

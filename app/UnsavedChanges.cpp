#include "app/UnsavedChanges.h"

#include "app/Autosaving.h"
#include "app/Documents.h"
#include "platform/DocumentQuestions.h"

namespace tamsorix {
namespace {

// False when the answer was Cancel (or a Yes whose save failed).
bool AskAbout(Program& program, Host& host, Document document) {
  if (!DocumentChanged(program, document)) return true;
  return AskToSaveChanges(host, MainWindowId, DocumentName(program, document),
                          [&] { return SaveDocument(program, host, document); }) != SaveAnswer::Cancelled;
}

}  // namespace

bool AskBeforeExit(Program& program, Host& host) {
  for (Document document : AllDocuments)
    if (!AskAbout(program, host, document)) return false;
  RemoveAutosaves(program);
  return true;
}

}  // namespace tamsorix

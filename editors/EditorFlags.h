#pragma once
// The sprite editor's two switches; they live for the whole run and keep
// their values between openings of the dialog.
namespace tamsorix {

struct EditorFlags {
  bool TcInfoEnabled = false;     // the catalogue's Varkhal TC readings
  bool AutoUpdateEnabled = true;  // shown on its button; nothing else reads it
};

}  // namespace tamsorix

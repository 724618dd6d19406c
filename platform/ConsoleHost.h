#pragma once
// The host of tamsorix-cli: messages go to standard error as one line
// each, questions take a fixed answer, and there are no dialogs.
#include <cstdio>

#include "platform/Host.h"

namespace tamsorix {

class ConsoleHost : public Host {
 public:
  explicit ConsoleHost(MbAnswer questionAnswer = MbAnswer::No) : questionAnswer_(questionAnswer) {}

  void RequestRedraw() override {}
  void RenderNow() override {}
  void SetTimer(int) override {}
  void PostQuit(int) override {}

  int MessagesShown() const { return messagesShown_; }

 protected:
  std::intptr_t ShowModalDialog(const DialogTemplate& dialog, DialogProc proc, WindowId owner) override;
  void CapturePointer() override {}
  void ReleasePointer() override {}
  MbAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title, MbButtons buttons,
                          MbIcon icon) override;
  void ShowHelp(WindowId, std::string_view, HelpCommand, HelpTable, int) override {}
  void ShowMenuItem(int, std::string_view, bool) override {}
  std::optional<std::string> ChooseOpenFile(const FileDialogOptions&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(const FileDialogOptions&, const std::string&) override {
    return std::nullopt;
  }

 private:
  MbAnswer questionAnswer_;
  int messagesShown_ = 0;
};

}  // namespace tamsorix

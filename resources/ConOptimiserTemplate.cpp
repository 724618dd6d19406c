/*
 * Builds the layout of the con file dialog on the first request and returns the same constant
 * object afterwards. Controls are identified by the ids in the header, so a position or caption
 * can change here without touching an id. The builder is given up in the call to Done, so controls
 * must be added before it.
 */
#include "resources/ConOptimiserTemplate.h"

#include "resources/TemplateBuilder.h"

namespace tamsorix {
namespace {

constexpr std::uint32_t NameField = EditBox | StyleGroup;

DialogTemplate Build() {
  TemplateBuilder b(ConOptimiserTemplateId, "Optimise con file", 262, 150);
  // The three file frames are 32 high and start 34 apart (4, 38, 72), which leaves 2 units between
  // them.
  b.Frame(ConInputFrame, 4, 4, 254, 32);
  b.Text(ConInputLabel, "Original file", 10, 8, 80, TextHeight);
  b.Edit(ConInputField, "GAME.CON", 10, 18, 182, EditHeight, NameField);
  b.Button(ConBrowseInput, "Browse", 200, 17, 52, ButtonHeight, StyleGroup);
  b.Frame(ConOutputFrame, 4, 38, 254, 32);
  b.Text(ConOutputLabel, "Optimised file", 10, 42, 80, TextHeight);
  b.Edit(ConOutputField, "TEST.CON", 10, 52, 182, EditHeight, NameField);
  b.Button(ConBrowseOutput, "Browse", 200, 51, 52, ButtonHeight, StyleGroup);
  b.Frame(ConLogFrame, 4, 72, 254, 32);
  // In this frame the check box stands where the first two have a text label.
  b.Check(ConLogBox, "Log file", 10, 76, 48, CheckHeight, StyleLeftText | StyleGroup);
  b.Edit(ConLogField, "TEST.LOG", 10, 87, 182, EditHeight, NameField);
  b.Button(ConBrowseLog, "Browse", 200, 86, 52, ButtonHeight, StyleGroup);
  b.Check(ConVerboseBox, "Verbose", 10, 111, 60, CheckHeight, StyleGroup);
  b.Button(ConOptimise, "Optimise", 142, 109, 52, ButtonHeight, StyleDefault | StyleGroup);
  b.Button(ConClose, "Close", 200, 109, 52, ButtonHeight, StyleGroup);
  b.Frame(ConStatusFrame, 4, 128, 254, 18);
  b.Text(ConStatusLabel, "Status:", 10, 133, 30, TextHeight);
  b.Text(ConStatusLine, "Idle", 42, 133, 210, TextHeight);
  return std::move(b).Done();
}

}  // namespace

const DialogTemplate& ConOptimiserTemplate() {
  static const DialogTemplate optimiser = Build();
  return optimiser;
}

}  // namespace tamsorix

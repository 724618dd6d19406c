#include "palette/PaletteDialogs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/NumberText.h"
#include "resources/PaletteTemplates.h"

namespace tamsorix {
namespace {

bool Checked(const Dialog& d, int id) { return d.IsDlgButtonChecked(id) == ButtonChecked; }

int BaseBox(std::int32_t palette) {
  return palette >= 0 && palette < BasePaletteCount ? BasePaletteBoxIds[static_cast<std::size_t>(palette)] : 0;
}

// The six boxes behave as one choice: a newly checked box moves the
// selection there, and the box of the selection is always checked.
void KeepBaseBoxesExclusive(Dialog& d, std::int32_t& selection, bool redraw) {
  for (int k = 0; k < BasePaletteCount; ++k) {
    if (!Checked(d, BasePaletteBoxIds[static_cast<std::size_t>(k)]) || k == selection) continue;
    if (const int box = BaseBox(selection)) d.CheckDlgButton(box, ButtonUnchecked);
    selection = k;
    d.SetDlgItemText(BaseDescriptionId, BasePaletteDescriptions[static_cast<std::size_t>(k)]);
    if (redraw) d.host().RenderNow();
  }
  const int box = BaseBox(selection);
  if (box && !Checked(d, box)) {
    d.CheckDlgButton(box, ButtonChecked);
    d.SetDlgItemText(BaseDescriptionId, BasePaletteDescriptions[static_cast<std::size_t>(selection)]);
  }
}

int LookupBox(const std::array<int, 26>& ids, std::int32_t table) {
  return table >= 0 && table < LookupTableCount ? ids[static_cast<std::size_t>(table)] : 0;
}

// The shade field as the dialogs read it: a signed number, 0 when empty or unreadable.
std::int64_t ShadeField(const Dialog& d) { return d.GetDlgItemInt(ShadeFieldId, nullptr, true); }

void ReadShadeField(const Dialog& d, PaletteData& palette) {
  palette.CurrentShadeTable =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(ShadeField(d) - 1, 0, ShadeTableCount - 1));
}

// The label under the lookup boxes names the table chosen (`table` counts
// from 0, the label from 1): a shade table, or a lookup table in the words
// the dialog uses at that moment.
constexpr const char* ShadeLabel = "Shade table: %i";
constexpr const char* LookupLabel = "Lookup table: %i";
constexpr const char* PaletteLabel = "Palette table: %i";

void ShowTableLabel(Dialog& d, const char* label, std::int32_t table) {
  d.SetDlgItemText(SelectionLabelId, Format(label, table + 1));
}

// A choice among the 26 lookup boxes (25 lookup tables, then shading), as
// a dialog keeps it.
struct TableChoice {
  std::function<bool()> shading;        // the shading entry is chosen
  std::function<std::int32_t()> table;  // the lookup table chosen (when not shading)
  std::function<std::int32_t()> shade;  // the shade table the label names
  std::function<void()> chooseShading;
  std::function<void(std::int32_t)> chooseTable;
  const char* clickedLabel;  // how the label names a lookup table just clicked
};

// The boxes follow the choice: exactly one of the 26 is checked, a click
// moves the choice, an uncheck is undone.
void ReconcileTableBoxes(Dialog& d, const std::array<int, 26>& ids, const TableChoice& choice) {
  const int shading = ids[ShadingEntry];
  for (int t = 0; t <= ShadingEntry; ++t) {
    if (!Checked(d, ids[static_cast<std::size_t>(t)])) continue;
    if (t == ShadingEntry) {
      if (choice.shading()) continue;
      if (const int box = LookupBox(ids, choice.table())) d.CheckDlgButton(box, ButtonUnchecked);
      choice.chooseShading();
      ShowTableLabel(d, ShadeLabel, choice.shade());
    } else if (choice.shading() || t != choice.table()) {
      if (choice.shading())
        d.CheckDlgButton(shading, ButtonUnchecked);
      else if (const int box = LookupBox(ids, choice.table()))
        d.CheckDlgButton(box, ButtonUnchecked);
      choice.chooseTable(t);
      ShowTableLabel(d, choice.clickedLabel, t);
    }
  }
  if (choice.shading()) {
    if (!Checked(d, shading)) {
      d.CheckDlgButton(shading, ButtonChecked);
      ShowTableLabel(d, ShadeLabel, choice.shade());
    }
  } else if (const int box = LookupBox(ids, choice.table()); box && !Checked(d, box)) {
    d.CheckDlgButton(box, ButtonChecked);
    ShowTableLabel(d, PaletteLabel, choice.table());
  }
}

// The browser shows what it chooses at once.
void ReconcileBrowser(Dialog& d, PaletteData& palette) {
  ReconcileTableBoxes(d, LookupButtonIds(false),
                      {[&] { return palette.ShowShadeTable != 0; }, [&] { return palette.CurrentLookupTable; },
                       [&] { return palette.CurrentShadeTable; },
                       [&] {
                         palette.ShowShadeTable = 1;
                         d.host().RenderNow();
                       },
                       [&](std::int32_t t) {
                         palette.CurrentLookupTable = t;
                         palette.ShowShadeTable = 0;
                         d.host().RenderNow();
                       },
                       LookupLabel});
}

// A source of 25 or more stands for shade table source - 25.
std::int32_t ShadeSourceFromField(const Dialog& d, std::int64_t upper) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(LookupTableCount + (ShadeField(d) - 1), LookupTableCount, upper));
}

void ReconcileReplace(Dialog& d, std::int32_t& source) {
  ReconcileTableBoxes(
      d, LookupButtonIds(true),
      {[&] { return source >= LookupTableCount; }, [&] { return source; }, [&] { return source - LookupTableCount; },
       [&] { source = ShadeSourceFromField(d, std::numeric_limits<std::int32_t>::max()); },
       [&](std::int32_t t) { source = t; }, PaletteLabel});
}

// OK, Escape and the close box of a dialog that asks for a choice: OK
// confirms it (after `accept`), Escape and the close box leave it. Whether
// the message was one of them.
bool EndChoosingDialog(Dialog& d, const DialogMessage& m, bool& confirmed, const std::function<void()>& accept = {}) {
  if (m.kind == DialogMessageKind::Close || (m.kind == DialogMessageKind::Command && m.id == IdCancel)) {
    d.EndDialog(IdCancel);
    return true;
  }
  if (m.kind != DialogMessageKind::Command || m.id != IdOk) return false;
  if (accept) accept();
  confirmed = true;
  d.EndDialog(IdOk);
  return true;
}

// OK, Escape and the close box of a dialog without Cancel: each keeps what
// the dialog shows (`keep`) and closes it, the close box as OK. Whether the
// message was one of them.
bool EndKeepingDialog(Dialog& d, const DialogMessage& m, const std::function<void()>& keep) {
  const bool button = m.kind == DialogMessageKind::Command && (m.id == IdOk || m.id == IdCancel);
  if (!button && m.kind != DialogMessageKind::Close) return false;
  keep();
  d.EndDialog(button ? m.id : IdOk);
  return true;
}

constexpr std::array<int, 3> RgbFields{RedFieldId, GreenFieldId, BlueFieldId};

// Keeps what the fields show within 0..63; an empty field stays empty.
void LimitRgbFields(Dialog& d) {
  for (int id : RgbFields) {
    const std::int64_t v = d.GetDlgItemInt(id, nullptr, true);
    if (v < 0)
      d.SetDlgItemText(id, "0");
    else if (v > 63)
      d.SetDlgItemText(id, "63");
  }
}

}  // namespace

DialogProc BasePaletteProc(std::int32_t& selection, bool& confirmed, bool redraw) {
  return [&selection, &confirmed, redraw](Dialog& d, const DialogMessage& m) {
    KeepBaseBoxesExclusive(d, selection, redraw);
    // Escape: the browser has no Cancel, so it closes as its close box does.
    if (EndChoosingDialog(d, m, confirmed)) return true;
    return m.kind == DialogMessageKind::InitDialog || m.kind == DialogMessageKind::Command;
  };
}

DialogProc LookupBrowserProc(PaletteData& palette) {
  return [&palette](Dialog& d, const DialogMessage& m) {
    ReconcileBrowser(d, palette);
    // OK, and Escape as the close box (the browser has no Cancel).
    if (EndKeepingDialog(d, m, [&] { ReadShadeField(d, palette); })) return true;
    switch (m.kind) {
      case DialogMessageKind::InitDialog:
        d.SetDlgItemInt(ShadeFieldId, palette.CurrentShadeTable + 1, true);
        return true;
      case DialogMessageKind::Command:
        if (m.id == ApplyButtonId && m.notification == BnClicked) {
          ReadShadeField(d, palette);
          if (palette.ShowShadeTable) {
            d.host().RenderNow();
            // The label names the table the window now shows.
            ShowTableLabel(d, ShadeLabel, palette.CurrentShadeTable);
          }
        }
        return true;
      default: return false;
    }
  };
}

DialogProc ReplaceLookupProc(const PaletteData& palette, std::int32_t& source, bool& confirmed) {
  return [&palette, &source, &confirmed](Dialog& d, const DialogMessage& m) {
    ReconcileReplace(d, source);
    // Shade numbers 1 to 270 only, whatever the box's label says.
    if (EndChoosingDialog(d, m, confirmed, [&] {
          if (source >= LookupTableCount) source = ShadeSourceFromField(d, 294);
        }))
      return true;
    if (m.kind == DialogMessageKind::InitDialog) d.SetDlgItemInt(ShadeFieldId, palette.CurrentShadeTable + 1, true);
    return m.kind == DialogMessageKind::InitDialog || m.kind == DialogMessageKind::Command;
  };
}

DialogProc RgbEditorProc(PaletteData& palette) {
  return [&palette](Dialog& d, const DialogMessage& m) {
    // OK, and Escape as the close box (the editor has no Cancel).
    if (EndKeepingDialog(d, m, [&] {
          for (std::size_t i = 0; i < 3; ++i)
            palette.RgbValues[i] = static_cast<std::uint8_t>(
                std::clamp<std::int64_t>(d.GetDlgItemInt(RgbFields[i], nullptr, true), 0, 63));
        }))
      return true;
    switch (m.kind) {
      case DialogMessageKind::InitDialog:
        for (std::size_t i = 0; i < 3; ++i) d.SetDlgItemInt(RgbFields[i], palette.RgbValues[i], true);
        LimitRgbFields(d);
        return true;
      case DialogMessageKind::Command: LimitRgbFields(d); return true;
      default: LimitRgbFields(d); return false;
    }
  };
}

void RunBasePaletteBrowser(PaletteData& palette, Host& host) {
  bool unused = false;
  host.RunModal(BasePaletteBrowserTemplate(), BasePaletteProc(palette.CurrentBasePalette, unused, true), MainWindowId);
}

void ReplaceBasePalette(PaletteData& palette, Host& host) {
  std::int32_t source = palette.CurrentBasePalette;
  bool confirmed = false;
  host.RunModal(ReplaceBasePaletteTemplate(), BasePaletteProc(source, confirmed, false), MainWindowId);
  const std::int32_t current = palette.CurrentBasePalette;
  if (!confirmed || source == current) return;
  if (source < 0 || source >= BasePaletteCount || current < 0 || current >= BasePaletteCount) return;
  palette.BasePalettes[static_cast<std::size_t>(current)] = palette.BasePalettes[static_cast<std::size_t>(source)];
}

void RunLookupBrowser(PaletteData& palette, Host& host) {
  host.RunModal(LookupBrowserTemplate(), LookupBrowserProc(palette), MainWindowId);
}

void ReplaceLookupTable(PaletteData& palette, Host& host) {
  std::int32_t source =
      palette.ShowShadeTable ? palette.CurrentShadeTable + LookupTableCount : palette.CurrentLookupTable;
  bool confirmed = false;
  host.RunModal(ReplaceLookupTemplate(), ReplaceLookupProc(palette, source, confirmed), MainWindowId);
  const bool fromShade = source >= LookupTableCount;
  const std::string message = fromShade ? Format("Shade %i", source - LookupTableCount) : Format("Lookup %i", source);
  host.MessageBox(MainWindowId, message, message, MbButtons::Ok, MbIcon::None);
  if (!confirmed) return;

  const std::int32_t s = fromShade ? source - LookupTableCount : source;
  if (s < 0 || s >= (fromShade ? ShadeTableCount : LookupTableCount)) return;
  const ColourTable& from =
      fromShade ? palette.ShadeTables[static_cast<std::size_t>(s)] : palette.LookupTables[static_cast<std::size_t>(s)];
  if (palette.ShowShadeTable) {
    const std::int32_t to = palette.CurrentShadeTable;
    if (to < 0 || to >= ShadeTableCount || (fromShade && s == to)) return;
    palette.ShadeTables[static_cast<std::size_t>(to)] = from;
  } else {
    const std::int32_t to = palette.CurrentLookupTable;
    if (to < 0 || to >= LookupTableCount || (!fromShade && s == to)) return;
    palette.LookupTables[static_cast<std::size_t>(to)] = from;
  }
}

void RunRgbEditor(PaletteData& palette, Host& host) {
  host.RunModal(RgbEditorTemplate(), RgbEditorProc(palette), MainWindowId);
}

}  // namespace tamsorix

/*
 * Keeps a dialog's control states in a map by control id and runs input through it. User actions
 * are checked against the template and the current state, then written to the map, and only then
 * sent to the procedure, which therefore reads the new values. The procedure calls back into the
 * same setters while Send is still running, and the setters that change what is shown tell the
 * observer at once. List edits are also logged for the host to collect through TakeListChanges.
 * EndDialog only marks the dialog as ended; after that Send drops every message but InitDialog.
 */
#include "platform/Dialog.h"

#include <algorithm>
#include <utility>

#include "platform/NumberText.h"

namespace tamsorix {

// The template is held by reference and read throughout the dialog's life, so it must outlive the
// dialog.
Dialog::Dialog(const DialogTemplate& dialogTemplate, DialogProc proc, Host& host, WindowId window, WindowId owner)
    : template_(dialogTemplate),
      proc_(std::move(proc)),
      host_(host),
      window_(window),
      owner_(owner),
      title_(dialogTemplate.title) {
  for (const ControlTemplate& c : template_.controls) {
    ControlState& s = controls_[c.id];
    // A list's or combo box's template text is not copied, so its text starts empty; a combo box
    // gets one when an entry is selected.
    if (c.kind != ControlKind::ListBox && c.kind != ControlKind::ComboBox) s.text = c.text;
    s.enabled = !c.Has(StyleDisabled);
    s.visible = !c.Has(StyleHidden);
    // Multiplying before dividing keeps the precision of the integer arithmetic: 50 x 14 units
    // become 50 * 6 / 4 = 75 by 14 * 13 / 8 = 22 pixels.
    s.pixels = {c.width * DefaultBaseX / 4, c.height * DefaultBaseY / 8};
  }
}

// Creates a default state (enabled, visible, empty) for an id the template does not have, so
// setters work on such ids too. Map insertion leaves references to other states valid, which lets
// callers hold several at once.
ControlState& Dialog::Ensure(int id) { return controls_[id]; }

// The lookup for queries: it adds nothing to the map, and null for an unknown id lets each
// accessor choose its own neutral answer.
const ControlState* Dialog::State(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

void Dialog::Changed(int id) {
  if (observer_) observer_->ControlChanged(id);
}

void Dialog::SetDlgItemText(int id, std::string_view text) {
  Ensure(id).text.assign(text);
  Changed(id);
}

std::string Dialog::GetDlgItemText(int id) const {
  const ControlState* s = State(id);
  return s ? s->text : std::string();
}

std::string Dialog::GetDlgItemText(int id, std::size_t bufferSize) const {
  std::string text = GetDlgItemText(id);
  // Zero must be caught before the subtraction below, which would wrap round to a huge size. With
  // a size of 5, "DISPLAY" comes back as "DISP", the fifth place being the terminator's.
  if (bufferSize == 0) return {};
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  return text;
}

// The value is cut to 32 bits before it is formatted, so -1 gives "-1" when signed and
// "4294967295" when not.
void Dialog::SetDlgItemInt(int id, std::int64_t value, bool isSigned) {
  if (isSigned)
    SetDlgItemText(id, Format("%d", static_cast<std::int32_t>(value)));
  else
    SetDlgItemText(id, Format("%u", static_cast<std::uint32_t>(value)));
}

std::int64_t Dialog::GetDlgItemInt(int id, bool* translated, bool isSigned) const {
  std::optional<std::int64_t> v = ParseDlgInt(GetDlgItemText(id), isSigned);
  // The flag tells a real 0 from text that is no number, since both return 0; a caller that does
  // not care passes null.
  if (translated) *translated = v.has_value();
  return v.value_or(0);
}

void Dialog::CheckDlgButton(int id, int check) {
  Ensure(id).check = check;
  Changed(id);
}

int Dialog::IsDlgButtonChecked(int id) const {
  const ControlState* s = State(id);
  return s ? s->check : ButtonUnchecked;
}

// Goes by id, not by template order or control kind: every known control from first to last is
// unchecked except `check`. If `check` lies outside the range, the whole range ends up unchecked.
// The observer hears only of controls whose state really changed.
void Dialog::CheckRadioButton(int first, int last, int check) {
  for (auto& [id, state] : controls_) {
    if (id < first || id > last) continue;
    const int want = id == check ? ButtonChecked : ButtonUnchecked;
    if (state.check != want) {
      state.check = want;
      Changed(id);
    }
  }
}

void Dialog::EnableDlgItem(int id, bool enabled) {
  Ensure(id).enabled = enabled;
  Changed(id);
}

bool Dialog::IsDlgItemEnabled(int id) const {
  const ControlState* s = State(id);
  return s && s->enabled;
}

void Dialog::ShowDlgItem(int id, bool visible) {
  Ensure(id).visible = visible;
  Changed(id);
}

bool Dialog::IsDlgItemVisible(int id) const {
  const ControlState* s = State(id);
  return s && s->visible;
}

void Dialog::SetFocus(int id) { focus_ = id; }

void Dialog::SetTitle(std::string_view title) {
  title_.assign(title);
  if (observer_) observer_->TitleChanged();
}

int Dialog::ListAddString(int id, std::string_view text) {
  ControlState& s = Ensure(id);
  int index = static_cast<int>(s.items.size());
  const ControlTemplate* t = template_.Find(id);
  if (t && t->Has(StyleSort)) {
    // Relies on the entries being in order already. Comparison is by character code, so capitals
    // come before small letters, and an equal text goes after those present: adding "B" to A, B, C
    // gives index 2.
    auto pos = std::upper_bound(s.items.begin(), s.items.end(), std::string(text));
    index = static_cast<int>(pos - s.items.begin());
  }
  return ListInsertString(id, index, text);
}

int Dialog::ListInsertString(int id, int index, std::string_view text) {
  ControlState& s = Ensure(id);
  // An index that is negative or past the end appends, and the return value tells the caller where
  // the entry went.
  if (index < 0 || index > static_cast<int>(s.items.size())) index = static_cast<int>(s.items.size());
  s.items.insert(s.items.begin() + index, std::string(text));
  // `items` and `selected` must stay the same length, since an index checked against one is used
  // in the other.
  s.selected.insert(s.selected.begin() + index, false);
  // Keeps the selection on the same entry: with curSel 2, an insertion at 1 makes it 3. A curSel
  // of -1 is below every index and stays.
  if (s.curSel >= index) ++s.curSel;
  LogListChange(s, {ListChange::Kind::Inserted, index, std::string(text)});
  Changed(id);
  return index;
}

bool Dialog::ListDeleteString(int id, int index) {
  ControlState& s = Ensure(id);
  if (index < 0 || index >= static_cast<int>(s.items.size())) return false;
  s.items.erase(s.items.begin() + index);
  s.selected.erase(s.selected.begin() + index);
  if (s.curSel == index)
    s.curSel = -1;
  else if (s.curSel > index)
    --s.curSel;
  // The inner max keeps the upper bound at 0 when the last entry has gone; clamp needs its bounds
  // in order.
  s.topIndex = std::clamp(s.topIndex, 0, std::max(0, static_cast<int>(s.items.size()) - 1));
  LogListChange(s, {ListChange::Kind::Deleted, index, {}});
  Changed(id);
  return true;
}

void Dialog::ListResetContent(int id) {
  ControlState& s = Ensure(id);
  s.items.clear();
  s.selected.clear();
  s.curSel = -1;
  s.topIndex = 0;
  // Earlier log entries mean nothing once the list is emptied, so they are dropped and the host is
  // told to compare the whole list.
  s.changes = {{}, true};
  Changed(id);
}

int Dialog::ListGetCount(int id) const {
  const ControlState* s = State(id);
  return s ? static_cast<int>(s->items.size()) : 0;
}

std::string Dialog::ListGetText(int id, int index) const {
  const ControlState* s = State(id);
  if (!s || index < 0 || index >= static_cast<int>(s->items.size())) return {};
  return s->items[static_cast<std::size_t>(index)];
}

int Dialog::ListSetCurSel(int id, int index) {
  ControlState& s = Ensure(id);
  const int count = static_cast<int>(s.items.size());
  if (index < -1 || index >= count) {
    s.curSel = -1;
    Changed(id);
    return -1;
  }
  s.curSel = index;
  std::fill(s.selected.begin(), s.selected.end(), false);
  if (index >= 0) {
    s.selected[static_cast<std::size_t>(index)] = true;
    const ControlTemplate* t = template_.Find(id);
    // A combo box shows its chosen entry as its text, so GetDlgItemText returns the selection
    // without going through the list.
    if (t && t->kind == ControlKind::ComboBox) s.text = s.items[static_cast<std::size_t>(index)];
  }
  LogListChange(s, {ListChange::Kind::SelectedOnly, index, {}});
  Changed(id);
  return index;
}

int Dialog::ListGetCurSel(int id) const {
  const ControlState* s = State(id);
  return s ? s->curSel : -1;
}

// Changes only the per-entry flags; curSel stays as it was, and UserSetSelection sets it
// separately.
bool Dialog::ListSetSel(int id, bool select, int index) {
  ControlState& s = Ensure(id);
  // -1 has to be handled before the range check, which would refuse it.
  if (index == -1) {
    std::fill(s.selected.begin(), s.selected.end(), select);
  } else {
    if (index < 0 || index >= static_cast<int>(s.items.size())) return false;
    s.selected[static_cast<std::size_t>(index)] = select;
  }
  LogListChange(s, {select ? ListChange::Kind::Selected : ListChange::Kind::Deselected, index, {}});
  Changed(id);
  return true;
}

bool Dialog::ListGetSel(int id, int index) const {
  const ControlState* s = State(id);
  if (!s || index < 0 || index >= static_cast<int>(s->selected.size())) return false;
  return s->selected[static_cast<std::size_t>(index)];
}

int Dialog::ListGetSelCount(int id) const {
  const ControlState* s = State(id);
  return s ? static_cast<int>(std::count(s->selected.begin(), s->selected.end(), true)) : 0;
}

std::vector<int> Dialog::ListGetSelItems(int id) const {
  std::vector<int> out;
  if (const ControlState* s = State(id))
    for (std::size_t i = 0; i < s->selected.size(); ++i)
      if (s->selected[i]) out.push_back(static_cast<int>(i));
  return out;
}

int Dialog::ListGetTopIndex(int id) const {
  const ControlState* s = State(id);
  return s ? s->topIndex : 0;
}

void Dialog::ListSetTopIndex(int id, int index) {
  ControlState& s = Ensure(id);
  s.topIndex = std::clamp(index, 0, std::max(0, static_cast<int>(s.items.size()) - 1));
  Changed(id);
  // A linked list shows the same top row.
  for (const ScrollLink& link : template_.linkedLists) {
    // 0 stands for "not in this link", so a control with id 0 cannot take part in one.
    const int partner = link.first == id ? link.second : link.second == id ? link.first : 0;
    if (partner == 0) continue;
    ControlState& p = Ensure(partner);
    // The partner is clamped to its own length: index 40 gives row 9 in a list of 10 entries.
    // Writing its state here, rather than calling ListSetTopIndex, keeps the two lists from
    // scrolling each other without end. Links are therefore not followed further than one step.
    p.topIndex = std::clamp(index, 0, std::max(0, static_cast<int>(p.items.size()) - 1));
    Changed(partner);
  }
}

// The exchange leaves an empty log with `whole` off, so logging one by one starts again after a
// host has caught up.
ListChanges Dialog::TakeListChanges(int id) { return std::exchange(Ensure(id).changes, {}); }

void Dialog::LogListChange(ControlState& s, ListChange change) {
  ListChanges& changes = s.changes;
  if (changes.whole) return;
  // The log takes 64 changes; the 65th discards them all and sets `whole`. From then on nothing is
  // logged until the host takes the changes, which bounds the memory a long fill uses.
  if (changes.log.size() == ListChanges::Kept) {
    changes = {{}, true};
    return;
  }
  changes.log.push_back(std::move(change));
}

void Dialog::SetDlgItemPicture(int id, int width, int height, std::vector<std::uint8_t> rgba) {
  DialogPicture& p = Ensure(id).picture;
  const bool whole =
      width > 0 && height > 0 && rgba.size() == 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  p.width = whole ? width : 0;
  p.height = whole ? height : 0;
  p.rgba = whole ? std::move(rgba) : std::vector<std::uint8_t>();
  // One counter serves all pictures of the dialog, so a control's serials rise but may skip. A
  // refused image gets a new serial too, which makes the host clear the old one.
  p.serial = ++pictureSerial_;
  Changed(id);
}

const DialogPicture& Dialog::GetDlgItemPicture(int id) const {
  static const DialogPicture none;
  const ControlState* s = State(id);
  return s ? s->picture : none;
}

PixelSize Dialog::GetDlgItemPixelSize(int id) const {
  const ControlState* s = State(id);
  return s ? s->pixels : PixelSize{};
}

// Unlike most setters this does not tell the observer, as the size comes from the host.
void Dialog::SetDlgItemPixelSize(int id, PixelSize size) { Ensure(id).pixels = size; }

void Dialog::SetScrollRange(int id, int min, int max, int page) {
  ScrollState& s = Ensure(id).scroll;
  s.min = min;
  // A maximum below the minimum is raised to it, as the clamp below needs ordered bounds: 10 to 5
  // becomes 10 to 10. A position the new range leaves out moves to the nearest end, so 80 becomes
  // 50 in 0 to 50.
  s.max = std::max(min, max);
  s.page = std::max(1, page);
  s.pos = std::clamp(s.pos, s.min, s.max);
  Changed(id);
}

void Dialog::SetScrollPos(int id, int pos) {
  ScrollState& s = Ensure(id).scroll;
  s.pos = std::clamp(pos, s.min, s.max);
  Changed(id);
}

int Dialog::GetScrollPos(int id) const { return GetScrollState(id).pos; }

const ScrollState& Dialog::GetScrollState(int id) const {
  static const ScrollState none;
  const ControlState* s = State(id);
  return s ? s->scroll : none;
}

void Dialog::EndDialog(std::intptr_t result) {
  // The first result stands; later calls change nothing and the observer is told once, after the
  // result can be read.
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (observer_) observer_->Ended();
}

bool Dialog::Send(const DialogMessage& message) {
  // InitDialog passes even after the end; anything else, such as a late click, is dropped without
  // reaching the procedure.
  if (ended_ && message.kind != DialogMessageKind::InitDialog) return false;
  bool handled = proc_ ? proc_(*this, message) : false;
  // `ended_` is tested again because the procedure may have ended the dialog while answering Close
  // without reporting it handled. The return value still speaks of Close alone, not of the cancel
  // command sent here.
  if (!handled && message.kind == DialogMessageKind::Close && !ended_) SendCommand(IdCancel);
  return handled;
}

bool Dialog::SendInit() { return Send({DialogMessageKind::InitDialog, 0, 0}); }

bool Dialog::SendCommand(int id, int notification) { return Send({DialogMessageKind::Command, id, notification}); }

int Dialog::DefaultButton() const {
  for (const ControlTemplate& c : template_.controls)
    if (c.kind == ControlKind::PushButton && c.Has(StyleDefault)) return c.id;
  return IdOk;
}

void Dialog::PressEnter() {
  if (const ControlTemplate* focused = template_.Find(focus_); focused && focused->Has(StyleKeepsEnter)) return;
  const int id = DefaultButton();
  // A disabled default button blocks Enter. IdOk skips the test because IsDlgItemEnabled is false
  // for an id without a control, and a dialog with no such button still has to receive command 1.
  if (id != IdOk && !IsDlgItemEnabled(id)) return;
  SendCommand(id);
}

void Dialog::PressEscape() { SendCommand(IdCancel); }

void Dialog::RequestClose() { Send({DialogMessageKind::Close, 0, 0}); }

void Dialog::RequestHelp(int control) { Send({DialogMessageKind::Help, control, 0}); }

void Dialog::RequestContextMenu(int control) { Send({DialogMessageKind::ContextMenu, control, 0}); }

void Dialog::UserClick(int id) {
  if (!IsDlgItemEnabled(id) || !IsDlgItemVisible(id)) return;
  const ControlTemplate* t = template_.Find(id);
  if (t && t->kind == ControlKind::AutoCheckBox) {
    // An indeterminate box becomes checked here, as only a checked one is cleared.
    CheckDlgButton(id, IsDlgButtonChecked(id) == ButtonChecked ? ButtonUnchecked : ButtonChecked);
  } else if (t && t->kind == ControlKind::AutoThreeState) {
    const int now = IsDlgButtonChecked(id);
    CheckDlgButton(id, now == ButtonUnchecked ? ButtonChecked
                       : now == ButtonChecked ? ButtonIndeterminate
                                              : ButtonUnchecked);
  } else if (t && t->kind == ControlKind::RadioButton) {
    // The set runs from the nearest control with the group style up to the next one.
    const auto& cs = template_.controls;
    std::size_t at = 0;
    while (at < cs.size() && cs[at].id != id) ++at;
    // Walks back to the set's start, or to the first control if none has the group style. With
    // radio buttons 10 (group), 11, 12 and 20 (group), a click on 11 starts at 10, unchecks 10 and
    // 12, checks 11 and stops at 20. Other kinds of control in between are passed over.
    std::size_t first = at;
    while (first > 0 && !cs[first].Has(StyleGroup)) --first;
    for (std::size_t i = first; i < cs.size(); ++i) {
      if (i > first && cs[i].Has(StyleGroup)) break;
      if (cs[i].kind == ControlKind::RadioButton)
        CheckDlgButton(cs[i].id, cs[i].id == id ? ButtonChecked : ButtonUnchecked);
    }
  }
  focus_ = id;
  SendCommand(id, BnClicked);
}

void Dialog::UserType(int id, std::string_view text) {
  if (!IsDlgItemEnabled(id)) return;
  const ControlTemplate* t = template_.Find(id);
  if (t && t->Has(StyleReadOnly)) return;
  // The limit cuts the text here; UserKeys instead refuses each character once the box is full.
  // Text the procedure sets itself is not limited.
  if (t && t->textLimit > 0 && text.size() > static_cast<std::size_t>(t->textLimit))
    text = text.substr(0, static_cast<std::size_t>(t->textLimit));
  focus_ = id;
  if (t && t->Has(StyleUpperCase)) {
    std::string upper(text);
    for (char& ch : upper) ch = TypedCharacter(*t, ch);
    SetDlgItemText(id, upper);
  } else {
    SetDlgItemText(id, text);
  }
  SendCommand(id, EnChange);
}

void Dialog::UserKeys(int id, std::string_view keys) {
  if (!IsDlgItemEnabled(id)) return;
  const ControlTemplate* t = template_.Find(id);
  if (t && t->Has(StyleReadOnly)) return;
  focus_ = id;
  // The whole run is converted before the loop, because a UTF-8 character can span several of the
  // bytes the loop takes one at a time.
  const std::string typed = t ? DosCodePageText(*t, keys) : std::string(keys);
  for (char ch : typed) {
    if (t && !AcceptsTypedCharacter(*t, ch)) continue;
    // Read afresh for each character, since the procedure may have rewritten the text on the
    // previous EnChange. With a limit of 3 and "ab" in the box, typing "cd" gives "abc" and a
    // single EnChange.
    const std::string text = GetDlgItemText(id);
    if (t && t->textLimit > 0 && text.size() >= static_cast<std::size_t>(t->textLimit)) continue;
    SetDlgItemText(id, text + (t ? TypedCharacter(*t, ch) : ch));
    SendCommand(id, EnChange);
  }
}

void Dialog::UserSelect(int id, int index) {
  if (!IsDlgItemEnabled(id)) return;
  const ControlTemplate* t = template_.Find(id);
  if (t && t->Has(StyleNoSel)) return;
  focus_ = id;
  ListSetCurSel(id, index);
  // A combo box always reports; a list box only with the notify style. An id without a template
  // entry reports as a list box.
  const bool notifies = !t || t->kind == ControlKind::ComboBox || t->Has(StyleNotify);
  if (notifies) SendCommand(id, t && t->kind == ControlKind::ComboBox ? CbnSelChange : LbnSelChange);
}

void Dialog::UserSetSelection(int id, const std::vector<int>& indices) {
  if (!IsDlgItemEnabled(id)) return;
  const ControlTemplate* t = template_.Find(id);
  if (t && t->Has(StyleNoSel)) return;
  focus_ = id;
  // Clearing first makes `indices` the complete new selection. The log gets one Deselected for -1
  // and then one Selected per index, so a long selection can overflow it into `whole`.
  ListSetSel(id, false, -1);
  for (int i : indices) ListSetSel(id, true, i);
  Ensure(id).curSel = indices.empty() ? -1 : indices.back();
  if (!t || t->Has(StyleNotify)) SendCommand(id, LbnSelChange);
}

// Needs a template entry, so an id known only through a setter is not reachable.
bool Dialog::Reachable(int id, ControlKind kind) const {
  const ControlTemplate* t = template_.Find(id);
  return t && t->kind == kind && IsDlgItemEnabled(id) && IsDlgItemVisible(id);
}

bool Dialog::NotifyingPicture(int id) const {
  // Reachable must come first: it proves that Find returns a control before the result is
  // dereferenced.
  return Reachable(id, ControlKind::Picture) && template_.Find(id)->Has(StyleNotify);
}

void Dialog::UserDoubleClick(int id) {
  if (Reachable(id, ControlKind::Edit)) {
    focus_ = id;
    SendCommand(id, EnDblClk);
  } else if (Reachable(id, ControlKind::ListBox)) {
    focus_ = id;
    SendCommand(id, LbnDblClk);
  }
}

void Dialog::UserChooserKey(int id) {
  if (!Reachable(id, ControlKind::Edit)) return;
  focus_ = id;
  SendCommand(id, EnChooserKey);
}

void Dialog::UserClickPicture(int id, int x, int y, bool twice) {
  if (!NotifyingPicture(id)) return;
  focus_ = id;
  // Built by hand because SendCommand carries only an id and a notification, not the point.
  DialogMessage m{DialogMessageKind::Command, id, twice ? StnDblClk : StnClicked};
  m.x = x;
  m.y = y;
  Send(m);
}

void Dialog::UserPictureKey(int id, DialogKey key) {
  if (!NotifyingPicture(id) || key == DialogKey::None) return;
  focus_ = id;
  DialogMessage m{DialogMessageKind::Command, id, StnKey};
  m.key = key;
  Send(m);
}

// The wheel leaves the focus where it was, unlike a click or a key.
void Dialog::UserPictureWheel(int id, int steps) {
  if (!NotifyingPicture(id) || steps == 0) return;
  DialogMessage m{DialogMessageKind::Command, id, StnWheel};
  m.wheel = steps;
  Send(m);
}

void Dialog::UserScroll(int id, int pos) {
  if (!Reachable(id, ControlKind::ScrollBar)) return;
  ScrollState& s = Ensure(id).scroll;
  const int to = std::clamp(pos, s.min, s.max);
  // Nothing is sent when the clamped position is the present one: at 10 in a range of 0 to 10, a
  // move to 15 is silent. SetScrollPos, in contrast, tells the observer every time but sends no
  // command.
  if (to == s.pos) return;
  s.pos = to;
  Changed(id);
  SendCommand(id, SbnScroll);
}

}  // namespace tamsorix

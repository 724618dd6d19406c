#pragma once
// The dialog runtime: the state of a running dialog's controls, the
// accessors its procedure uses (named as the dialog manager's), and the
// delivery of messages, including what the dialog manager does for every
// dialog: Enter sends the default button's command (1 when there is none)
// unless the focused box keeps Enter for itself, Escape sends command 2, and
// a close request the procedure does not handle becomes command 2.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Host.h"

namespace tamsorix {

enum class DialogMessageKind { InitDialog, Command, Close, Help, ContextMenu };

// Notification codes of a command.
inline constexpr int BnClicked = 0;
inline constexpr int LbnSelChange = 1;
inline constexpr int LbnDblClk = 2;
inline constexpr int CbnSelChange = 1;
inline constexpr int EnSetFocus = 0x0100;
inline constexpr int EnKillFocus = 0x0200;
inline constexpr int EnChange = 0x0300;
inline constexpr int EnDblClk = 0x0700;      // a double click in an edit box
inline constexpr int EnChooserKey = 0x0701;  // Ctrl+T in an edit box: the user asks for the box's chooser
inline constexpr int StnClicked = 0;         // a picture: a click at the message's point
inline constexpr int StnDblClk = 1;          // a picture: a double click at the message's point
inline constexpr int StnKey = 2;             // a picture with the focus: the message's key
inline constexpr int StnWheel = 3;           // a picture: the wheel turned by the message's steps
inline constexpr int SbnScroll = 0;          // a scroll bar: the user moved it to a new position

// The keys a picture with the focus reports.
enum class DialogKey { None, Left, Right, Up, Down, PageUp, PageDown, Home, End };

struct DialogMessage {
  DialogMessageKind kind = DialogMessageKind::Command;
  int id = 0;            // the control (command, help, context menu)
  int notification = 0;  // for commands
  // With a picture's notifications: the point in the picture's pixels (a
  // click), the key, or the wheel's steps (above 0: turned away from the user).
  int x = 0, y = 0;
  DialogKey key = DialogKey::None;
  int wheel = 0;
};

inline constexpr int ButtonUnchecked = 0;
inline constexpr int ButtonChecked = 1;
inline constexpr int ButtonIndeterminate = 2;

// One change of a list's entries or selection, in the order the procedure
// made it, so that the host showing a long list can follow it change by
// change instead of comparing every entry.
struct ListChange {
  enum class Kind {
    Inserted,      // `text` came at `index`, unselected
    Deleted,       // the entry at `index` went
    Selected,      // the entry at `index` became selected (-1: every entry)
    Deselected,    // the entry at `index` lost its selection (-1: every entry)
    SelectedOnly,  // the entry at `index` became the only one selected (-1: none is)
  };
  Kind kind = Kind::Inserted;
  int index = 0;
  std::string text;
};

// The changes of a list since its host last took them. `whole` when they
// cannot be told one by one (the list was emptied, or more happened than
// the log keeps): the host then compares the whole list.
struct ListChanges {
  static constexpr std::size_t Kept = 64;
  std::vector<ListChange> log;
  bool whole = false;
};

// A picture control's image: width x height pixels, rows from the top, four
// bytes a pixel (red, green, blue, alpha). `serial` grows with every image
// set, so a host redraws only what changed.
struct DialogPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t serial = 0;
};

// A scroll bar: its position runs from `min` to `max`; `page` is how far a
// click beside the thumb moves it (and how much the thumb stands for).
struct ScrollState {
  int min = 0, max = 0, page = 1, pos = 0;
};

// A control's size in pixels as its host shows it.
struct PixelSize {
  int width = 0, height = 0;
};

struct ControlState {
  std::string text;
  int check = ButtonUnchecked;
  std::vector<std::string> items;
  std::vector<bool> selected;  // per item, for list boxes
  int curSel = -1;             // single-selection lists and combo boxes
  int topIndex = 0;
  bool enabled = true;
  bool visible = true;
  ListChanges changes;  // list boxes and combo boxes
  DialogPicture picture;
  ScrollState scroll;
  PixelSize pixels;  // from the template's dialog units until the host tells its own
};

// Told about every change of a control's state, so a real dialog can show it.
class DialogObserver {
 public:
  virtual ~DialogObserver() = default;
  // For a list or combo box, TakeListChanges says what changed in its entries.
  virtual void ControlChanged(int id) = 0;
  virtual void TitleChanged() {}
  virtual void Ended() {}
};

class Dialog {
 public:
  Dialog(const DialogTemplate& dialogTemplate, DialogProc proc, Host& host, WindowId window, WindowId owner);

  const DialogTemplate& Template() const { return template_; }
  Host& host() { return host_; }
  WindowId Window() const { return window_; }
  WindowId Owner() const { return owner_; }
  void SetObserver(DialogObserver* observer) { observer_ = observer; }

  // --- accessors for dialog procedures ---
  void SetDlgItemText(int id, std::string_view text);
  std::string GetDlgItemText(int id) const;
  // As a buffer of `bufferSize` characters would receive it (terminator included).
  std::string GetDlgItemText(int id, std::size_t bufferSize) const;
  void SetDlgItemInt(int id, std::int64_t value, bool isSigned);
  // The field as a number by the dialog manager's rule; 0 and *translated =
  // false when it is not one.
  std::int64_t GetDlgItemInt(int id, bool* translated, bool isSigned) const;
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  void EnableDlgItem(int id, bool enabled);
  bool IsDlgItemEnabled(int id) const;
  void ShowDlgItem(int id, bool visible);
  bool IsDlgItemVisible(int id) const;
  void SetFocus(int id);
  int Focus() const { return focus_; }
  void SetTitle(std::string_view title);
  const std::string& Title() const { return title_; }

  // List boxes and combo boxes.
  int ListAddString(int id, std::string_view text);  // sorted when the control sorts
  int ListInsertString(int id, int index, std::string_view text);
  bool ListDeleteString(int id, int index);
  void ListResetContent(int id);
  int ListGetCount(int id) const;
  std::string ListGetText(int id, int index) const;
  int ListSetCurSel(int id, int index);  // -1 clears; returns -1 for a bad index
  int ListGetCurSel(int id) const;
  bool ListSetSel(int id, bool select, int index);  // index -1: every entry
  bool ListGetSel(int id, int index) const;
  int ListGetSelCount(int id) const;
  std::vector<int> ListGetSelItems(int id) const;
  int ListGetTopIndex(int id) const;
  void ListSetTopIndex(int id, int index);
  // What changed in a list's entries and selection since the last call,
  // for the host that shows the list; the log starts afresh.
  ListChanges TakeListChanges(int id);

  // Picture controls. An image whose `rgba` is not width x height x 4 bytes
  // (or with a side below 1) shows nothing.
  void SetDlgItemPicture(int id, int width, int height, std::vector<std::uint8_t> rgba);
  const DialogPicture& GetDlgItemPicture(int id) const;
  // The size a control is shown at, in pixels: what its host said, else its
  // template's size at DefaultBaseX x DefaultBaseY.
  PixelSize GetDlgItemPixelSize(int id) const;
  void SetDlgItemPixelSize(int id, PixelSize size);  // for hosts

  // Scroll bars. The position is kept inside the range.
  void SetScrollRange(int id, int min, int max, int page);
  void SetScrollPos(int id, int pos);
  int GetScrollPos(int id) const;
  const ScrollState& GetScrollState(int id) const;

  void EndDialog(std::intptr_t result);
  bool HasEnded() const { return ended_; }
  std::intptr_t EndResult() const { return result_; }

  // --- delivery, used by hosts and tests ---
  bool Send(const DialogMessage& message);
  bool SendInit();
  bool SendCommand(int id, int notification = BnClicked);
  void PressEnter();
  void PressEscape();
  void RequestClose();
  void RequestHelp(int control);
  void RequestContextMenu(int control);

  // What a user does to a control, with the messages that follow.
  void UserClick(int id);  // buttons, check boxes, radio buttons
  // An edit box's new text (no more than its text limit; letters made
  // capitals in an upper-case box), then EN_CHANGE.
  void UserType(int id, std::string_view text);
  // Characters typed one by one at the end of an edit box's text, each
  // followed by EN_CHANGE; those the box refuses change nothing, and a box
  // that keeps to the DOS code page takes '?' for one it lacks.
  void UserKeys(int id, std::string_view keys);
  void UserSelect(int id, int index);                              // a list or combo selection, then the change notice
  void UserSetSelection(int id, const std::vector<int>& indices);  // multiple selection
  // A double click: EN_DBLCLK from an edit box, LBN_DBLCLK from a list box.
  void UserDoubleClick(int id);
  // Ctrl+T in an edit box: EnChooserKey.
  void UserChooserKey(int id);
  // What a picture that notifies hears: a click or double click at (x, y)
  // in its image's pixels, a key while it has the focus, the wheel.
  void UserClickPicture(int id, int x, int y, bool twice);
  void UserPictureKey(int id, DialogKey key);
  void UserPictureWheel(int id, int steps);
  // A scroll bar moved to `pos` (kept inside its range), then SbnScroll.
  void UserScroll(int id, int pos);

  const ControlState* State(int id) const;

 private:
  ControlState& Ensure(int id);
  void Changed(int id);
  void LogListChange(ControlState& s, ListChange change);
  int DefaultButton() const;
  // Whether the user can reach the control (enabled and shown) and it is of `kind`.
  bool Reachable(int id, ControlKind kind) const;
  bool NotifyingPicture(int id) const;

  const DialogTemplate& template_;
  DialogProc proc_;
  Host& host_;
  WindowId window_;
  WindowId owner_;
  DialogObserver* observer_ = nullptr;
  std::map<int, ControlState> controls_;
  std::string title_;
  int focus_ = 0;
  bool ended_ = false;
  std::intptr_t result_ = 0;
  std::uint64_t pictureSerial_ = 0;
};

}  // namespace tamsorix

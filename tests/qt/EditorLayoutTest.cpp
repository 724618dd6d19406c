// The two map editors' templates on real widgets: the dialogs fit a
// 1024 x 768 screen with room for the caption, and at the dialog's font no
// label, button text, box caption or frame title is wider than its control.
// Also what typing does in a digit-only box and an upper-case box, a click on
// the three-state box, and a check box with its text on the left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>

#include "art/TileChooser.h"
#include "art/TilePictures.h"
#include "editors/SpriteEditor.h"
#include "editors/WallSectorEditor.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"
#include "resources/ConOptimiserTemplate.h"
#include "resources/PatchTemplate.h"
#include "resources/SpriteEditorTemplate.h"
#include "resources/TileChooserTemplate.h"
#include "resources/WallSectorEditorTemplate.h"
#include "testsupport/TempDir.h"
#include "testsupport/TileFolder.h"
#include "tests/qt/WhenModal.h"

namespace tamsorix {
namespace {

// Where the editors look for tiles here: an empty folder.
struct NoTiles {
  test::TempDir folder;
  PaletteData palette;
  EditHistory history;
  LoadedFlags loaded;
  TileContext context{FolderSource(folder.path()), palette, history, loaded};
};

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int CaptionAllowance = 40;  // a window manager's caption and border

// The widest line of a control's text, and the room the control leaves for it.
struct Fit {
  int needed;
  int room;
};

Fit FitOf(const QtDialog& dialog, const ControlTemplate& c, const QString& text) {
  const QFontMetrics fm(dialog.font());
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, fm.horizontalAdvance(QString(line).remove('&')));
  const QWidget* w = dialog.Control(c.id);
  const QStyle* style = w->style();
  const int width = w->width();
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::AutoThreeState:
    case ControlKind::RadioButton:
      return {
          widest + style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
          width};
    case ControlKind::PushButton: return {widest + 2 * style->pixelMetric(QStyle::PM_ButtonMargin), width};
    case ControlKind::Edit: return {widest + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4, width};
    case ControlKind::GroupBox: return {widest + 16, width};
    default: return {widest, width};
  }
}

void ExpectFits(const DialogTemplate& t, std::initializer_list<std::pair<int, const char*>> otherTexts) {
  QtHost host;
  Dialog runtime(t, {}, host, 100, NoOwner);
  QtDialog dialog(t, runtime, nullptr);
  EXPECT_LE(dialog.width(), ScreenWidth) << t.title;
  EXPECT_LE(dialog.height() + CaptionAllowance, ScreenHeight) << t.title;
  for (const ControlTemplate& c : t.controls) {
    if (c.text.empty() || (c.kind == ControlKind::Edit && c.Has(StyleMultiline))) continue;
    const QWidget* w = dialog.Control(c.id);
    ASSERT_NE(w, nullptr) << c.id;
    EXPECT_TRUE(QRect(QPoint(0, 0), dialog.size()).contains(w->geometry()))
        << t.title << ": control " << c.id << " lies outside";
    const Fit fit = FitOf(dialog, c, QString::fromStdString(c.text));
    EXPECT_LE(fit.needed, fit.room) << t.title << ": '" << c.text << "' (" << c.id << ")";
    if (c.kind == ControlKind::Static) {
      // One line of the font fits the label's height.
      EXPECT_LE(QFontMetrics(dialog.font()).height(), w->height()) << c.text;
    }
  }
  // Texts the procedure puts into controls later.
  for (auto [id, text] : otherTexts) {
    const Fit fit = FitOf(dialog, *t.Find(id), text);
    EXPECT_LE(fit.needed, fit.room) << t.title << ": '" << text << "' (" << id << ")";
  }
}

TEST(EditorLayout, WallAndSectorEditorFitsTheScreenWithEveryLabelWhole) { ExpectFits(WallSectorEditorTemplate(), {}); }

// The sector type legend shows every line whole: its widest line in the
// box's own font fits between the frame, the margins and the scroll bar, and
// the box has nothing to scroll sideways.
TEST(EditorLayout, TheSectorTypeLegendShowsItsLongestLineWithoutScrollingSideways) {
  auto map = std::make_unique<MapState>();
  map->document.numsectors = 1;
  map->document.numwalls = 1;
  LoadedFlags loaded;
  QtHost host;
  int widest = 0, room = 0, sideways = -1;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* legend = qobject_cast<QPlainTextEdit*>(dialog->Control(WsSectorTypeLegend));
    ASSERT_NE(legend, nullptr);
    ASSERT_FALSE(legend->toPlainText().isEmpty());
    QApplication::processEvents();
    const QFontMetrics fm(legend->font());
    for (const QString& line : legend->toPlainText().split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    room = legend->viewport()->width() - 2 * static_cast<int>(legend->document()->documentMargin());
    sideways = legend->horizontalScrollBar()->maximum();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  RunWallSectorEditor(*map, loaded, NoTiles().context, host, NoOwner);
  EXPECT_GT(widest, 0);
  EXPECT_LE(widest, room);
  EXPECT_EQ(sideways, 0);
}

TEST(EditorLayout, SpriteEditorFitsTheScreenWithEveryLabelWhole) {
  ExpectFits(SpriteEditorTemplate(),
             {{SpTcInfo, DisableTcInfoText}, {SpTcInfo, EnableTcInfoText}, {SpAutoUpdate, EnableAutoUpdateText}});
}

TEST(EditorLayout, TheTileChooserFitsTheScreenWithEveryLabelWhole) {
  ExpectFits(TileChooserTemplate(), {{TcInfo, "Tile 6143  256x256  offset -128, -128  oscillate 63 frames, speed 15"}});
}

TEST(EditorLayout, NoTwoControlsOverlapOutsideTheirFrames) {
  for (const DialogTemplate* t : {&WallSectorEditorTemplate(), &SpriteEditorTemplate(), &TileChooserTemplate()}) {
    const auto& cs = t->controls;
    for (std::size_t i = 0; i < cs.size(); ++i)
      for (std::size_t j = i + 1; j < cs.size(); ++j) {
        const ControlTemplate& a = cs[i];
        const ControlTemplate& b = cs[j];
        if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) continue;
        const QRect ra(a.x, a.y, a.width, a.height);
        const QRect rb(b.x, b.y, b.width, b.height);
        EXPECT_FALSE(ra.intersects(rb)) << t->title << ": " << a.id << " and " << b.id;
      }
  }
}

TEST(EditorLayout, DigitOnlyBoxesRefuseOtherKeysAndKeepTheDialogsMinus) {
  auto map = std::make_unique<MapState>();
  map->document.numsectors = 1;
  map->document.numwalls = 1;
  map->document.walls[0].pal = -56;
  LoadedFlags loaded;
  QtHost host;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* pal = qobject_cast<QLineEdit*>(dialog->Control(WsWallPalette));
    ASSERT_NE(pal, nullptr);
    pal->setFocus();
    pal->end(false);
    QTest::keyClicks(pal, "7a-");
    EXPECT_EQ(pal->text().toStdString(), "-567");
    EXPECT_EQ(dialog->runtime().GetDlgItemText(WsWallPalette), "-567");
    auto* panning = qobject_cast<QLineEdit*>(dialog->Control(WsWallXPanning));
    panning->setFocus();
    panning->end(false);
    QTest::keyClicks(panning, "x-");
    EXPECT_EQ(panning->text().toStdString(), "0x-");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  RunWallSectorEditor(*map, loaded, NoTiles().context, host, NoOwner);
  EXPECT_EQ(map->document.walls[0].pal, -56);  // Escape stored nothing
}

// The patch dialog's name boxes: typed letters become capitals where they
// stand, in the box and in what the procedure reads.
TEST(EditorLayout, UpperCaseBoxesTurnTypedLettersToCapitals) {
  QtHost host;
  Dialog runtime(PatchTemplate(), {}, host, 100, NoOwner);
  QtDialog dialog(PatchTemplate(), runtime, nullptr);
  auto* name = qobject_cast<QLineEdit*>(dialog.Control(PatchFileField));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "my-file");
  EXPECT_EQ(name->text().toStdString(), "MY-FILE");
  EXPECT_EQ(runtime.GetDlgItemText(PatchFileField), "MY-FILE");
  name->setCursorPosition(2);
  QTest::keyClicks(name, "x");
  EXPECT_EQ(name->text().toStdString(), "MYX-FILE");
  EXPECT_EQ(name->cursorPosition(), 3);
  auto* episode = qobject_cast<QLineEdit*>(dialog.Control(PatchEpisode1));
  episode->setFocus();
  episode->end(false);
  QTest::keyClicks(episode, "x");
  EXPECT_EQ(runtime.GetDlgItemText(PatchEpisode1), "L.A. MELTDOWNx");  // episode names keep their case
}

TEST(EditorLayout, TheLogBoxHasItsTextOnTheLeft) {
  QtHost host;
  Dialog runtime(ConOptimiserTemplate(), {}, host, 100, NoOwner);
  QtDialog dialog(ConOptimiserTemplate(), runtime, nullptr);
  auto* log = qobject_cast<QCheckBox*>(dialog.Control(ConLogBox));
  auto* verbose = qobject_cast<QCheckBox*>(dialog.Control(ConVerboseBox));
  ASSERT_NE(log, nullptr);
  ASSERT_NE(verbose, nullptr);
  EXPECT_EQ(log->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(verbose->layoutDirection(), Qt::LeftToRight);
}

TEST(EditorLayout, TheOrientationBoxStepsThroughItsThreeStates) {
  auto map = std::make_unique<MapState>();
  map->document.numsprites = 1;
  EditorFlags flags;
  QtHost host;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* box = qobject_cast<QCheckBox*>(dialog->Control(SpOrientation));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->runtime().IsDlgButtonChecked(SpOrientation), ButtonIndeterminate);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  RunSpriteEditor(*map, flags, NoTiles().context, host, NoOwner);
  EXPECT_EQ(map->document.sprites[0].cstat, 32);
}

// On real widgets: the sprite editor's picture shows the sprite's tile in
// the palette's colours; a double click in the Image box opens the chooser
// on the box's number, whose grid shows the tiles; the arrow key and Return
// there put the next number into the box, and OK stores it.
TEST(EditorLayout, TheSpritesTileShowsAndADoubleClickInTheImageBoxChoosesAnother) {
  test::TileFolder folder;
  auto map = std::make_unique<MapState>();
  map->document.numsprites = 1;
  map->document.sprites[0].picnum = 8;
  EditorFlags flags;
  QtHost host;
  const TileSet tiles = TileSet::Open(folder.context.source);
  const TileColourMap colours = Palette0Colours(*test::DistinctColours());
  QColor shown, expected, cell, cellExpected;
  std::string opened, inBox;
  test::WhenModal([&](QWidget* w) {
    auto* editor = dynamic_cast<QtDialog*>(w);
    ASSERT_NE(editor, nullptr);
    QWidget* picture = editor->Control(SpTilePicture);
    ASSERT_NE(picture, nullptr);
    const RgbaImage image = TilePicture(tiles, 8, colours, {picture->width(), picture->height()});
    ASSERT_FALSE(image.pixels.empty());
    const QPoint origin((picture->width() - image.width) / 2, (picture->height() - image.height) / 2);
    const std::size_t at = 4 * (static_cast<std::size_t>(image.height / 2) * static_cast<std::size_t>(image.width) +
                                static_cast<std::size_t>(image.width / 2));
    expected = QColor(image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]);
    shown = picture->grab().toImage().pixelColor(origin + QPoint(image.width / 2, image.height / 2));

    test::WhenModal(
        [&](QWidget* c) {
          auto* chooser = dynamic_cast<QtDialog*>(c);
          opened = qobject_cast<QLineEdit*>(chooser->Control(TcNumber))->text().toStdString();
          QWidget* grid = chooser->Control(TcGrid);
          // Tile 8 (20 x 32, doubled to 40 x 64) in its cell of the page, whose
          // first row is the tile's own as far as the grid allows.
          const PixelSize area = chooser->runtime().GetDlgItemPixelSize(TcGrid);
          const TileGrid layout = FitTileGrid(area, ChooserCell, test::FolderTileCount);
          const int row = 8 / layout.columns - std::min(8 / layout.columns, layout.LastTopRow());
          const QPoint page((grid->width() - layout.area.width) / 2, (grid->height() - layout.area.height) / 2);
          const QPoint inTile8 =
              page + QPoint(layout.left + (8 % layout.columns) * ChooserCell + (ChooserCell - 40) / 2 + 5,
                            row * layout.CellHeight() + 7);
          cell = grid->grab().toImage().pixelColor(inTile8);
          const TileRgba c8 = test::TileFolder::Shown(8, 2, 3);
          cellExpected = QColor(c8.r, c8.g, c8.b);
          QTest::keyClick(grid, Qt::Key_Right);
          QTest::keyClick(grid, Qt::Key_Return);
        },
        [](QWidget* c) {
          auto* d = dynamic_cast<QtDialog*>(c);
          return d && d->runtime().Template().id == TileChooserTemplateId;
        });
    auto* image_box = qobject_cast<QLineEdit*>(editor->Control(SpImage));
    ASSERT_NE(image_box, nullptr);
    QTest::mouseDClick(image_box, Qt::LeftButton);
    inBox = image_box->text().toStdString();
    QTest::keyClick(editor, Qt::Key_Return);
  });
  RunSpriteEditor(*map, flags, folder.context, host, NoOwner);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(opened, "8");
  EXPECT_EQ(cell, cellExpected);
  EXPECT_EQ(inBox, "9");
  EXPECT_EQ(map->document.sprites[0].picnum, 9);
}

}  // namespace
}  // namespace tamsorix

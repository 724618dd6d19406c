// The help topic on moving around states what the navigation does: each of
// its drag and key statements is the row of the tables the navigation acts
// by, in the paragraph of the view the row belongs to, and every row is stated.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/NavigationTable.h"
#include "platform/HelpFile.h"

namespace tamsorix {
namespace {

constexpr const char* NavigationTopic = "Moving around in the views";

struct Statement {
  std::uint8_t view;
  std::string text;
};

// The view a paragraph is about, from the words it opens with.
std::optional<std::uint8_t> ViewOf(const std::string& paragraph) {
  const std::pair<const char*, std::uint8_t> views[] = {{"Test window:", TestWindow},
                                                        {"Map window:", MapWindow},
                                                        {"3D map window:", Map3DWindow},
                                                        {"3D map window with textures:", TexturedMap3DDrags},
                                                        {"Palette window:", PaletteWindow}};
  for (const auto& [opening, view] : views)
    if (paragraph.rfind(opening, 0) == 0) return view;
  return std::nullopt;
}

// The statements of the view paragraphs: their text split at semicolons and
// full stops, except those inside quotation marks (the "." key).
std::vector<Statement> StatementsOf(const std::string& text) {
  std::vector<Statement> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\n\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string paragraph = text.substr(start, end - start);
    start = end + 2;
    const std::optional<std::uint8_t> view = ViewOf(paragraph);
    if (!view) continue;
    std::string current;
    bool quoted = false;
    for (char c : paragraph) {
      if (c == '"') quoted = !quoted;
      if (!quoted && (c == ';' || c == '.')) {
        out.push_back({*view, current});
        current.clear();
        continue;
      }
      current += c == '\n' ? ' ' : c;
    }
    out.push_back({*view, current});
  }
  for (Statement& s : out) {
    const std::size_t first = s.text.find_first_not_of(' ');
    s.text = first == std::string::npos ? "" : s.text.substr(first);
  }
  return out;
}

std::int32_t ButtonsNamed(const std::string& words) {
  if (words == "the left button") return DragLeft;
  if (words == "the right button") return DragRight;
  return DragLeft | DragRight;  // "both buttons"
}

unsigned KeyNamed(const std::string& name) { return name == "space" ? ' ' : static_cast<unsigned char>(name[1]); }

class NavigationHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<HelpFile> file = LoadHelpFile(TAMSORIX_BUILT_HELP_FILE);
    ASSERT_TRUE(file.ok()) << file.error().message;
    for (const HelpTopic& t : file->topics)
      if (t.title == NavigationTopic) statements = StatementsOf(t.text);
    ASSERT_FALSE(statements.empty()) << "no topic \"" << NavigationTopic << "\"";
  }
  std::vector<Statement> statements;
};

TEST_F(NavigationHelpTest, EveryStatementIsTheRowOfTheTablesTheNavigationUses) {
  const std::regex drag(R"(^(?:.*\s)?with (the left button|the right button|both buttons) to (.+)$)",
                        std::regex::icase);
  const std::regex keys(R"(^(?:Keys: |[A-Za-z0-9 ]+: )?((?:"."|space)(?: or (?:"."|space))*) (.+)$)");
  const std::regex key(R"("."|space)");
  std::set<std::pair<std::uint8_t, std::int32_t>> dragsStated;
  std::set<unsigned> keysStated;
  for (const Statement& s : statements) {
    SCOPED_TRACE(s.text);
    std::smatch m;
    if (std::regex_match(s.text, m, drag)) {
      const std::int32_t buttons = ButtonsNamed(m[1].str());
      const DragBinding* row = FindDragBinding(s.view, buttons);
      ASSERT_NE(row, nullptr) << "a drag the view does not have";
      EXPECT_EQ(m[2].str(), row->says);
      EXPECT_TRUE(dragsStated.insert({s.view, buttons}).second) << "stated twice";
    } else if (std::regex_match(s.text, m, keys)) {
      const std::string names = m[1].str();
      for (std::sregex_iterator k(names.begin(), names.end(), key), e; k != e; ++k) {
        const unsigned character = KeyNamed(k->str());
        const KeyBinding* row = FindKeyBinding(character);
        ASSERT_NE(row, nullptr) << "a key that does nothing: " << k->str();
        EXPECT_EQ(m[2].str(), row->says) << k->str();
        EXPECT_EQ(s.view, row->shownIn) << k->str() << " stated in another view's paragraph";
        EXPECT_TRUE(keysStated.insert(character).second) << k->str() << " stated twice";
      }
    } else {
      // Anything else is description: it names neither a button nor a key.
      EXPECT_EQ(s.text.find(" button"), std::string::npos) << "a button statement the test cannot read";
      EXPECT_FALSE(std::regex_search(s.text, key)) << "a key statement the test cannot read";
    }
  }
  for (const DragBinding& row : DragBindings)
    EXPECT_TRUE(dragsStated.count({row.windowMode, row.buttons})) << "not stated: " << row.says;
  for (const KeyBinding& row : KeyBindings)
    EXPECT_TRUE(keysStated.count(row.character)) << "not stated: key " << static_cast<char>(row.character);
}

// The statements the topic once made the other way round are caught: a
// statement that swaps two rows' effects fails against the tables.
TEST(NavigationHelpStatementsTest, ASwappedStatementIsCaught) {
  const std::string swapped =
      "Test window: drag with the left button to turn the camera (its tilt stays between level and 80 degrees).\n\n"
      "Palette window: \",\" shows the previous base palette.";
  const std::vector<Statement> statements = StatementsOf(swapped);
  ASSERT_EQ(statements.size(), 4u);
  const std::regex drag(R"(^(?:.*\s)?with (the left button|the right button|both buttons) to (.+)$)",
                        std::regex::icase);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(statements[0].text, m, drag));
  EXPECT_NE(m[2].str(), FindDragBinding(TestWindow, ButtonsNamed(m[1].str()))->says);
  EXPECT_EQ(statements[2].view, PaletteWindow);
  EXPECT_EQ(statements[2].text, "Palette window: \",\" shows the previous base palette");
  EXPECT_NE(std::string("shows the previous base palette"), FindKeyBinding(',')->says);
}

}  // namespace
}  // namespace tamsorix

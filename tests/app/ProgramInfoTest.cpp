// What the programs say about themselves: --help and --version.
#include "app/ProgramInfo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tamsorix {
namespace {

// Comparing with the build's macro means a version typed by hand into ProgramVersion() fails here
// once the two differ.
TEST(ProgramInfoTest, VersionIsTheProjects) { EXPECT_EQ(ProgramVersion(), TAMSORIX_PROJECT_VERSION); }

TEST(ProgramInfoTest, VersionTextNamesProgramVersionAndLicence) {
  const std::string text = VersionText("tamsorix-cli");
  // The newline belongs to the expected prefix, so nothing may follow the version on the first
  // line.
  const std::string first = "tamsorix-cli " + std::string(ProgramVersion()) + "\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_NE(text.find("\nCopyright the Tamsorix authors.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("MIT licence"), std::string::npos) << text;
}

// The help is read on terminals and turned into the manual page: a usage
// line first, both options, and no line wider than 79 columns.
TEST(ProgramInfoTest, WindowHelpIsAUsageWithBothOptions) {
  const std::string text = WindowHelpText();
  EXPECT_EQ(text.substr(0, 27), "Usage: tamsorix [OPTION]...");
  EXPECT_NE(text.find("\n  -h, --help "), std::string::npos) << text;
  // Six spaces take the width of "  -h, ", which puts --version directly under --help.
  EXPECT_NE(text.find("\n      --version "), std::string::npos) << text;
  std::istringstream lines(text);
  // getline drops the newline, so 79 characters of text pass and 80 fail.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  // getline also accepts an unterminated last line, so the loop above would not notice a missing
  // final newline.
  EXPECT_EQ(text.back(), '\n');
}

TEST(ProgramInfoTest, FindsTheFirstInfoOption) {
  struct Case {
    std::vector<const char*> args;
    InfoRequest request;
  };
  // The order on the command line decides: "--version --help" gives Version, the reverse gives
  // Help. Other arguments are passed over, as "-platform xcb" shows, and near misses such as
  // "-help" or "--versions" count as nothing. The vectors carry no null after the last argument,
  // so the search has to stop at the count.
  for (const Case& c : {
           Case{{"tamsorix"}, InfoRequest::None},
           Case{{"tamsorix", "--help"}, InfoRequest::Help},
           Case{{"tamsorix", "-h"}, InfoRequest::Help},
           Case{{"tamsorix", "--version"}, InfoRequest::Version},
           Case{{"tamsorix", "-platform", "xcb", "--version"}, InfoRequest::Version},
           Case{{"tamsorix", "--version", "--help"}, InfoRequest::Version},
           Case{{"tamsorix", "--help", "--version"}, InfoRequest::Help},
           Case{{"tamsorix", "-help", "--versions", "help"}, InfoRequest::None},
       })
    EXPECT_EQ(FindInfoRequest(static_cast<int>(c.args.size()), c.args.data()), c.request) << c.args.size();
}

}  // namespace
}  // namespace tamsorix

// All five passes on arbitrary text: nothing may read past the text or
// write past a buffer, and the one-scan definition pass must agree with the
// direct one byte for byte (text, offsets, status texts and messages).
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "con/ConPasses.h"

namespace {

using namespace tamsorix;

struct Log : StatusFeedback {
  std::vector<std::string> lines;
  void SetStatus(std::string_view text) override { lines.emplace_back(text); }
  void ShowMessage(std::string_view text, std::string_view title) override {
    lines.push_back(std::string(title) + ": " + std::string(text));
  }
};

// A folder with a few include files, made at the start of the run and
// removed at its end: a plain one, a nested one, one with definitions, one
// that includes itself and one that grows too large.
struct IncludeFolder {
  static constexpr const char* Names[] = {"A.CON", "b.con", "SELF.CON", "GROW.CON", "BIG.CON"};
  std::string path;

  IncludeFolder() {
    const std::string pattern = (std::filesystem::temp_directory_path() / "tamsorix-fuzz-con-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) std::abort();
    path = std::string(buffer.data()) + "/";
    Put("A.CON", "define A 1 // a\r\nA define quote\r\n");
    Put("b.con", "include A.CON\nstate B ends\n/* x */define B A\r\n");
    Put("SELF.CON", "x include SELF.CON y\r\n");
    Put("GROW.CON", "include BIG.CON\r\ninclude BIG.CON\r\ninclude BIG.CON\r\n");
    Put("BIG.CON", std::string(400 * 1024, 'b'));
  }
  ~IncludeFolder() {
    for (const char* name : Names) std::filesystem::remove(path + name);
    std::filesystem::remove(path);
  }
  void Put(const char* name, const std::string& text) const {
    std::FILE* f = std::fopen((path + name).c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
};

// Half the inputs are read as raw text; the other half as a list of picks
// from words and separators that make the passes' corner cases meet often.
std::string Decode(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || (data[0] & 1) == 0) return std::string(reinterpret_cast<const char*>(data), size);
  static const char* const Pieces[] = {
      "define",      "A",    "B",    "5",       "9",     "x",     "definequote", "definelevelname",
      "definesound", "enda", "ends", "include", "A.CON", "b.con", "SELF.CON",    "GROW.CON",
      "//",          "/*",   "*/",   "\t",      "\r",    "Q",     "de",          "end",
      " ",           " ",    " ",    "  ",      "\r\n",  "\r\n",  "\n",          "\n",
      "\r",          "\t",   "/",    "*"};
  std::string out;
  for (std::size_t i = 1; i < size; ++i) out += Pieces[data[i] % (sizeof Pieces / sizeof *Pieces)];
  return out;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const IncludeFolder includes;
  std::string text = Decode(data, size);
  if (text.size() > static_cast<std::size_t>(ConBufferSize)) text.resize(ConBufferSize);
  // The buffers are made once for the whole run, as the program does.
  static ConState* const states = new ConState[2];
  ConState* direct = &states[0];
  ConState* fast = &states[1];
  Log before;
  direct->SetText(text);
  direct->MainFolder = includes.path;

  RemoveComments(*direct, before);
  int included = ConApplied;
  for (int n = 0; n < 64 && included == ConApplied; ++n) {
    included = IncludeFiles(*direct, before);
    if (included == ConApplied) RemoveComments(*direct, before);
  }
  if (included != ConNoneLeft) return 0;

  fast->SetText(direct->Text());
  Log directLog, fastLog;
  const bool directOk = ReplaceAllDefinitionsDirect(*direct, directLog);
  const bool fastOk = ReplaceAllDefinitions(*fast, fastLog);
  Check(directOk == fastOk);
  Check(directLog.lines == fastLog.lines);
  if (!directOk) return 0;
  Check(direct->Text() == fast->Text());
  Check(direct->DefineResume == fast->DefineResume);

  if (CleanPhase1(*fast, fastLog)) CleanPhase2(*fast, fastLog);
  return 0;
}

#pragma once
// A fresh folder per test, removed afterwards; optionally made the current
// folder for the test's duration. When the current folder is in it at the
// end (entered, or gone into by the code under test), the folder current
// when it was made becomes current again.
#include <string>

namespace tamsorix::test {

class TempDir {
 public:
  explicit TempDir(bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;  // the current folder when it was made
  bool entered_ = false;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace tamsorix::test

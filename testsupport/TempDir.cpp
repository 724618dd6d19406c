/*
 * Makes a uniquely named folder, remembers where the process was, and on destruction goes back
 * there if needed before deleting the folder with its contents. The current folder is shared by
 * the whole process, so objects that enter their folders should be destroyed in reverse order of
 * creation.
 */
#include "testsupport/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tamsorix::test {

TempDir::TempDir(bool enter) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tamsorix-test-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a writable, zero-terminated
  // copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
  std::error_code ec;
  // If the current folder cannot be determined, previous_ stays empty and the destructor does not
  // try to go back.
  previous_ = std::filesystem::current_path(ec).string();
  entered_ = enter;
  if (enter) std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // The folder is left before it is removed, also when the test went into
  // it (a file dialog enters the folder of the file chosen): a later test
  // must not start in a removed folder.
  std::error_code ec;
  const std::string now = std::filesystem::current_path(ec).string();
  // The current path comes with links resolved, so path_ is resolved too before comparing.
  const std::string real = std::filesystem::weakly_canonical(path_, ec).string();
  // The added slash keeps a sibling such as /tmp/ab2 from counting as inside /tmp/ab.
  const bool inside = !now.empty() && (now == real || now.starts_with(real + "/"));
  if ((entered_ || inside) && !previous_.empty()) std::filesystem::current_path(previous_, ec);
  // Deleting entries needs write and search permission on the folder, which a test may have taken
  // away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const { WriteFileBytes(*this / name, bytes); }
std::string TempDir::Read(const std::string& name) const { return ReadFileBytes(*this / name); }
bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(*this / name); }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tamsorix::test

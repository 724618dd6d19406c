// tamsorix-cli grp on a made group of about 64 MB with a few hundred
// entries of mixed sizes (some larger than the copy block), beside cp of
// the same bytes in the same run: extract all, add by each method, delete a
// few entries. Prints the ratios and the peak resident memory of the CLI.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tamsorix::bench::Outcome;
using tamsorix::bench::Run;

namespace {

void PutInt32(std::string& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

std::string Bytes(std::size_t size, std::mt19937& rng) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const std::uint32_t v = rng();
    s[i] = static_cast<char>(v);
    s[i + 1] = static_cast<char>(v >> 8);
    s[i + 2] = static_cast<char>(v >> 16);
    s[i + 3] = static_cast<char>(v >> 24);
  }
  return s;
}

struct Pair {
  Outcome tool, cp, cat;  // cat: a plain read/write copy through one 7 MiB buffer
};

// A plain user-space copy of whole files through one buffer of the tool's
// block size: what any copy that streams through a buffer costs.
struct CopyJob {
  std::vector<std::pair<std::string, std::string>> files;
};

Outcome CopyThroughBuffer(const CopyJob& job) {
  static std::vector<char> buffer(7340032);
  const auto start = Clock::now();
  for (const auto& [from, to] : job.files) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) std::exit(1);
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0) std::exit(1);
      if (n == 0) break;
      if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::exit(1);
    }
    ::close(in);
    ::close(out);
  }
  Outcome o;
  o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return o;
}

// Best of `rounds` for each side, run alternately; `prepare` (untimed)
// resets the files before each run.
template <class Prepare>
Pair Measure(int rounds, const std::vector<std::string>& tool, const std::vector<std::string>& cp, const CopyJob& cat,
             Prepare prepare) {
  Pair best{{1e9, 0}, {1e9, 0}, {1e9, 0}};
  auto keep = [](Outcome& b, const Outcome& o) {
    b.seconds = std::min(b.seconds, o.seconds);
    b.maxRssKiB = std::max(b.maxRssKiB, o.maxRssKiB);
  };
  // Each run starts with no dirty data waiting to be written, so no run
  // pays for the writeback of another.
  auto ready = [&] {
    prepare();
    ::sync();
  };
  for (int r = 0; r < rounds; ++r) {
    ready();
    keep(best.tool, Run(tool));
    ready();
    keep(best.cp, Run(cp));
    ready();
    keep(best.cat, CopyThroughBuffer(cat));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cli = argc > 1 ? argv[1] : TAMSORIX_CLI_PATH;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string dir = (fs::temp_directory_path() / ("tamsorix-grp-bench-" + std::to_string(::getpid()))).string();
  fs::create_directories(dir + "/entries");
  fs::create_directories(dir + "/out-tool");
  fs::create_directories(dir + "/out-cp");

  // About 64 MB: 300 entries, mostly small and medium, a few above 7 MiB.
  std::mt19937 rng(5);
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 292; ++i) sizes.push_back(i % 10 == 0 ? 200000 + rng() % 300000 : rng() % 60000);
  for (std::size_t big : {7340032u + 1u, 7600000u, 8000000u, 9500000u}) sizes.push_back(big);
  for (int i = 0; i < 4; ++i) sizes.push_back(0);
  std::size_t total = 0;
  for (std::size_t s : sizes) total += s;
  if (total < 64000000) sizes.push_back(64000000 - total);
  std::shuffle(sizes.begin(), sizes.end(), rng);

  std::string group = "Zorbelthwick";
  PutInt32(group, static_cast<std::int32_t>(sizes.size()));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    char name[13] = {};
    std::snprintf(name, sizeof name, "E%04u.DAT", static_cast<unsigned>(i % 10000));
    names.push_back(name);
    group.append(name, 12);
    PutInt32(group, static_cast<std::int32_t>(sizes[i]));
  }
  std::vector<std::string> entryFiles;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string data = Bytes(sizes[i], rng);
    group += data;
    entryFiles.push_back(dir + "/entries/" + names[i]);
    WriteFile(entryFiles.back(), data);
  }
  const std::string pristine = dir + "/pristine.grp", work = dir + "/work.grp", copy = dir + "/copy.grp";
  WriteFile(pristine, group);
  const std::size_t groupSize = group.size();
  // The bench's own memory must not show in the children's peak (a forked
  // child starts with its parent's pages).
  std::string().swap(group);
  const std::string added = dir + "/ADDED.DAT", addedCopy = dir + "/added-copy.dat";
  WriteFile(added, Bytes(8000000, rng));
  const std::size_t addedSize = 8000000;

  // An add or a delete puts new bytes in the place of the group, whose old
  // data the file system then frees; cp and the plain copy likewise write
  // over an existing copy of the group (and of the added file).
  auto reset = [&] {
    fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
    fs::copy_file(pristine, copy, fs::copy_options::overwrite_existing);
    fs::copy_file(added, addedCopy, fs::copy_options::overwrite_existing);
  };

  std::printf("cp: coreutils cp of the same bytes; rw: a plain read/write copy of them through one 7 MiB buffer\n");
  std::printf("group of %zu bytes, %zu entries (largest %zu bytes), added file of %zu bytes, best of %d runs\n",
              groupSize, sizes.size(), *std::max_element(sizes.begin(), sizes.end()), addedSize, rounds);
  std::printf("%-18s %9s %9s %9s %9s %9s %12s\n", "operation", "tool ms", "cp ms", "ratio", "rw ms", "ratio",
              "tool peak");

  long peak = 0;
  auto print = [&](const char* what, const Pair& p) {
    std::printf("%-18s %9.1f %9.1f %9.2f %9.1f %9.2f %8.1f MiB\n", what, p.tool.seconds * 1e3, p.cp.seconds * 1e3,
                p.tool.seconds / p.cp.seconds, p.cat.seconds * 1e3, p.tool.seconds / p.cat.seconds,
                p.tool.maxRssKiB / 1024.0);
    peak = std::max(peak, p.tool.maxRssKiB);
  };

  // Extract all: every entry into a folder, beside cp of the same files.
  std::vector<std::string> cpEntries{"cp"};
  for (const std::string& f : entryFiles) cpEntries.push_back(f);
  cpEntries.push_back(dir + "/out-cp/");
  CopyJob catEntries;
  for (std::size_t i = 0; i < entryFiles.size(); ++i)
    catEntries.files.push_back({entryFiles[i], dir + "/out-cp/" + names[i]});
  fs::copy_file(pristine, work, fs::copy_options::overwrite_existing);
  // Each extraction goes into empty folders.
  auto emptyOutputs = [&] {
    for (const char* out : {"/out-tool", "/out-cp"}) {
      fs::remove_all(dir + out);
      fs::create_directories(dir + out);
    }
  };
  print("extract all",
        Measure(rounds, {cli, "grp", "extract", work, dir + "/out-tool"}, cpEntries, catEntries, emptyOutputs));
  // Again over the files of the last run: the tool writes each entry to a
  // temporary file and renames it over the old one, cp overwrites in place.
  print("extract, replacing",
        Measure(rounds, {cli, "grp", "extract", work, dir + "/out-tool"}, cpEntries, catEntries, [] {}));

  // Adds rewrite (method 2) or move (method 1) the group's data and append
  // the file: beside cp of the group and of the file.
  const std::vector<std::string> cpGroupAndFile{"sh",  "-c",     "cp \"$0\" \"$1\" && cp \"$2\" \"$3\"", work, copy,
                                                added, addedCopy};
  const CopyJob catGroupAndFile{{{work, copy}, {added, addedCopy}}};
  print("add, method 1",
        Measure(rounds, {cli, "grp", "add", work, added, "--method", "1"}, cpGroupAndFile, catGroupAndFile, reset));
  print("add, method 2",
        Measure(rounds, {cli, "grp", "add", work, added, "--method", "2"}, cpGroupAndFile, catGroupAndFile, reset));

  // Deleting writes a copy of the group without the entries: beside cp of the group.
  std::vector<std::string> deleting{cli, "grp", "delete", work};
  for (std::size_t i : {3u, 50u, 120u, 200u, 290u}) deleting.push_back(names[i]);
  const CopyJob catGroup{{{work, copy}}};
  print("delete 5 entries", Measure(rounds, deleting, {"cp", work, copy}, catGroup, reset));

  std::printf("peak resident memory of tamsorix-cli: %.1f MiB (goal below 16 MiB)\n", peak / 1024.0);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

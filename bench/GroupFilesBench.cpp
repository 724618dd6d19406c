// tamsorix-cli grp beside the system's own copying tools in the same run,
// on a made group of 300 entries (0 to 7 MiB, 35 MB in all):
//   extract all into an empty folder        beside cp -r of the same files
//   extract again over those files          beside cp -r over its own copies
//   add an 8 MiB file by method 2 (and 1)   beside cat GROUP FILE > OUT
//   delete 10 entries                       beside cat of the kept bytes > OUT
// Each round runs both sides, in turn first, from the same state with no
// dirty data waiting; the figures are the medians over the rounds of each
// side's time and of the pair's ratio. Then the peak resident memory of
// every operation on a group of 640 MB.
//
// bench_group_files [CLI [ROUNDS]]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"

namespace fs = std::filesystem;
using tamsorix::bench::Outcome;
using tamsorix::bench::Run;

namespace {

constexpr std::size_t MiB = 1 << 20;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

// Output opened for the whole of a made file, written in pieces so the
// benchmark's own memory stays small (a child it starts begins with it).
class Writer {
 public:
  explicit Writer(const std::string& path) : path_(path), f_(std::fopen(path.c_str(), "wb")) {
    if (!f_) Fail("cannot write " + path);
  }
  ~Writer() {
    if (std::fclose(f_) != 0) Fail("cannot write " + path_);
  }
  void Put(const void* data, std::size_t size) {
    if (std::fwrite(data, 1, size, f_) != size) Fail("cannot write " + path_);
  }
  void PutInt32(std::int32_t v) {
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
    Put(b, 4);
  }

 private:
  std::string path_;
  std::FILE* f_;
};

// Entry data: bytes that differ from entry to entry, made a piece at a time.
void PutData(std::size_t size, std::uint32_t seed, const std::vector<Writer*>& outs) {
  std::mt19937 rng(seed);
  std::vector<unsigned char> piece(std::min(size, MiB));
  while (size > 0) {
    const std::size_t n = std::min(size, piece.size());
    for (std::size_t i = 0; i < n; i += 4) {
      const std::uint32_t v = rng();
      for (std::size_t k = 0; k < 4 && i + k < n; ++k) piece[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    for (Writer* w : outs) w->Put(piece.data(), n);
    size -= n;
  }
}

struct Entry {
  std::string name;
  std::size_t size;
  std::uint32_t seed;
};

// `count` sizes up to `largest` that add up to `total`: fixed ones first,
// the rest drawn and then scaled to the total.
std::vector<std::size_t> Sizes(int count, std::size_t total, std::size_t largest, std::vector<std::size_t> fixed,
                               std::size_t drawnLargest, std::mt19937& rng) {
  std::vector<std::size_t> sizes = fixed;
  std::size_t fixedTotal = 0;
  for (std::size_t s : fixed) fixedTotal += s;
  std::vector<double> drawn;
  double drawnTotal = 0;
  for (int i = static_cast<int>(fixed.size()); i < count; ++i) {
    drawn.push_back(static_cast<double>(rng() % drawnLargest));
    drawnTotal += drawn.back();
  }
  std::size_t sum = fixedTotal;
  for (double d : drawn) {
    sizes.push_back(static_cast<std::size_t>(d * static_cast<double>(total - fixedTotal) / drawnTotal));
    sum += sizes.back();
  }
  sizes.back() += total - sum;  // what rounding left over
  for (std::size_t s : sizes)
    if (s > largest) Fail("a made entry is larger than wanted");
  std::shuffle(sizes.begin(), sizes.end(), rng);
  return sizes;
}

std::vector<Entry> MakeEntries(const std::vector<std::size_t>& sizes, std::uint32_t seedBase) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    char name[13] = {};
    std::snprintf(name, sizeof name, "E%04u.DAT", static_cast<unsigned>(i));
    entries.push_back({name, sizes[i], seedBase + static_cast<std::uint32_t>(i)});
  }
  return entries;
}

// A group of `entries` (and, given a folder, each entry as a file there).
void WriteGroup(const std::string& path, const std::vector<Entry>& entries, const std::string& entryFolder = "") {
  Writer group(path);
  group.Put("Zorbelthwick", 12);
  group.PutInt32(static_cast<std::int32_t>(entries.size()));
  for (const Entry& e : entries) {
    char name[12] = {};
    e.name.copy(name, sizeof name);
    group.Put(name, sizeof name);
    group.PutInt32(static_cast<std::int32_t>(e.size));
  }
  for (const Entry& e : entries) {
    if (entryFolder.empty()) {
      PutData(e.size, e.seed, {&group});
    } else {
      Writer file(entryFolder + "/" + e.name);
      PutData(e.size, e.seed, {&group, &file});
    }
  }
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  std::vector<char> pa(MiB), pb(MiB);
  while (same) {
    const std::size_t na = std::fread(pa.data(), 1, pa.size(), fa), nb = std::fread(pb.data(), 1, pb.size(), fb);
    same = na == nb && std::equal(pa.begin(), pa.begin() + static_cast<long>(na), pb.begin());
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

// A program and where its standard output goes ("" for nowhere).
struct Command {
  std::vector<std::string> argv;
  std::string output;
};

Outcome RunCommand(const Command& c) { return Run(c.argv, c.output); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  double toolSeconds, otherSeconds, ratio;
  long toolPeakKiB;
};

// A side of a pair: what runs, and what is put in place (untimed) first.
struct Side {
  Command command;
  std::function<void()> prepare;
};

// `rounds` pairs, each side started from its prepared state with every
// dirty page written first, so no run pays for another's writeback.
Figures Measure(int rounds, const Side& tool, const Side& other) {
  std::vector<double> toolTimes, otherTimes, ratios;
  long peak = 0;
  auto timed = [](const Side& side) {
    side.prepare();
    ::sync();
    return RunCommand(side.command);
  };
  for (int r = 0; r < rounds; ++r) {
    Outcome t, o;
    if (r % 2 == 0) {
      t = timed(tool);
      o = timed(other);
    } else {
      o = timed(other);
      t = timed(tool);
    }
    toolTimes.push_back(t.seconds);
    otherTimes.push_back(o.seconds);
    ratios.push_back(t.seconds / o.seconds);
    peak = std::max(peak, t.maxRssKiB);
  }
  return {Median(toolTimes), Median(otherTimes), Median(ratios), peak};
}

void PrintRow(const char* what, const char* other, const Figures& f, const char* goal) {
  std::printf("%-26s %9.1f %-22s %9.1f %7.3f %7s %9.1f MiB\n", what, f.toolSeconds * 1e3, other, f.otherSeconds * 1e3,
              f.ratio, goal, f.toolPeakKiB / 1024.0);
}

void Reset(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void EmptyFolder(const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

// How one run of bytes goes from one file to another, for the comparison
// of the ways the tool could copy an entry.
enum class Way { KernelFromGroup, SmallBuffer, WholeBlockBuffer, KernelFromFiles };

void CopyOneWay(Way way, int group, std::int64_t offset, const std::string& source, const std::string& target,
                std::size_t size, std::vector<unsigned char>& buffer) {
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) Fail("cannot write " + target);
  std::size_t done = 0;
  if (way == Way::KernelFromGroup || way == Way::KernelFromFiles) {
    const int in = way == Way::KernelFromFiles ? ::open(source.c_str(), O_RDONLY | O_CLOEXEC) : group;
    if (in < 0) Fail("cannot read " + source);
    off64_t from = way == Way::KernelFromFiles ? 0 : offset;
    while (done < size) {
      const ssize_t n = ::copy_file_range(in, &from, out, nullptr, std::min(size - done, 7 * MiB), 0);
      if (n <= 0) Fail("copy_file_range failed on " + target);
      done += static_cast<std::size_t>(n);
    }
    if (in != group) ::close(in);
  } else {
    const std::size_t part = way == Way::SmallBuffer ? 256 * 1024 : 7 * MiB;
    if (buffer.size() < part) buffer.resize(part);
    while (done < size) {
      const std::size_t n = std::min(size - done, part);
      if (::pread(group, buffer.data(), n, offset + static_cast<std::int64_t>(done)) != static_cast<ssize_t>(n) ||
          ::pwrite(out, buffer.data(), n, static_cast<std::int64_t>(done)) != static_cast<ssize_t>(n))
        Fail("buffer copy failed on " + target);
      done += n;
    }
  }
  if (::close(out) != 0) Fail("cannot write " + target);
}

// Every entry of the group copied to a file of its own, in this process,
// each way in turn per round: the kernel's copy from the entries' own
// offsets (which mostly do not line up with a page of the new file), a
// buffer of 256 KiB (what the tool uses there), a buffer of a whole 7 MiB
// block, and the kernel's copy of the same bytes from the loose files
// (lined-up pages, as cp copies). Medians of each way's time.
void CompareCopyWays(int rounds, const std::string& groupPath, const std::vector<Entry>& entries,
                     const std::string& entryFolder, const std::string& outFolder) {
  const int group = ::open(groupPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (group < 0) Fail("cannot read " + groupPath);
  std::vector<std::int64_t> offsets;
  std::int64_t at = 16 + 16 * static_cast<std::int64_t>(entries.size());
  for (const Entry& e : entries) {
    offsets.push_back(at);
    at += static_cast<std::int64_t>(e.size);
  }
  const Way ways[] = {Way::KernelFromGroup, Way::SmallBuffer, Way::WholeBlockBuffer, Way::KernelFromFiles};
  const char* names[] = {"kernel, from the group", "buffer of 256 KiB", "buffer of 7 MiB", "kernel, from the files"};
  std::vector<std::vector<double>> times(4);
  std::vector<unsigned char> buffer;
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < 4; ++k) {
      const int w = (k + r) % 4;
      EmptyFolder(outFolder);
      ::sync();
      const auto start = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i < entries.size(); ++i)
        CopyOneWay(ways[w], group, offsets[i], entryFolder + "/" + entries[i].name, outFolder + "/" + entries[i].name,
                   entries[i].size, buffer);
      times[w].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  ::close(group);
  const double small = Median(times[1]);
  std::printf("copying every entry to a file of its own, in one process (medians of %d rounds):\n", rounds);
  for (int w = 0; w < 4; ++w)
    std::printf("  %-24s %9.1f ms %7.3f of the 256 KiB buffer\n", names[w], Median(times[w]) * 1e3,
                Median(times[w]) / small);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cli = argc > 1 ? argv[1] : TAMSORIX_CLI_PATH;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
  if (rounds < 1) Fail("usage: bench_group_files [CLI [ROUNDS]]");
  const std::string dir = (fs::temp_directory_path() / ("tamsorix-grp-bench-" + std::to_string(::getpid()))).string();
  for (const char* sub : {"/entries", "/out-tool", "/out-cp"}) fs::create_directories(dir + sub);

  // 300 entries from 0 to 7 MiB, 35,000,000 bytes in all: mostly small, a
  // few large, one of exactly 7 MiB and some empty.
  std::mt19937 rng(5);
  const std::vector<Entry> entries =
      MakeEntries(Sizes(300, 35000000, 7 * MiB, {0, 0, 0, 7 * MiB, 6000000, 4500000, 3000000, 1500000}, 80000, rng), 1);
  const std::string pristine = dir + "/pristine.grp", work = dir + "/work.grp", out = dir + "/out.bin";
  WriteGroup(pristine, entries, dir + "/entries");
  // What deleting 10 entries keeps, made independently of the tool.
  std::vector<std::string> deleted;
  std::vector<Entry> kept;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % 30 == 7)
      deleted.push_back(entries[i].name);
    else
      kept.push_back(entries[i]);
  }
  const std::string keptGroup = dir + "/kept.grp";
  WriteGroup(keptGroup, kept);
  const std::string added = dir + "/ADDED.DAT";
  {
    Writer w(added);
    PutData(8 * MiB, 99, {&w});
  }

  std::size_t total = 0, largest = 0;
  for (const Entry& e : entries) {
    total += e.size;
    largest = std::max(largest, e.size);
  }
  std::printf("group of %zu entries, %zu bytes of data (largest %zu); added file of %zu bytes\n", entries.size(), total,
              largest, 8 * MiB);
  std::printf("medians of %d paired rounds (each side first in turn); ratio: median of tool/other per round\n", rounds);
  std::printf("%-26s %9s %-22s %9s %7s %7s %13s\n", "operation", "tool ms", "beside", "ms", "ratio", "goal",
              "tool peak");

  std::vector<std::string> cpEntries{"cp", "-r"};
  for (const Entry& e : entries) cpEntries.push_back(dir + "/entries/" + e.name);
  cpEntries.push_back(dir + "/out-cp/");
  const Command extract{{cli, "grp", "extract", work, dir + "/out-tool"}, ""};
  const Command cp{cpEntries, ""};
  Reset(pristine, work);
  PrintRow(
      "extract all", "cp -r into empty",
      Measure(rounds, {extract, [&] { EmptyFolder(dir + "/out-tool"); }}, {cp, [&] { EmptyFolder(dir + "/out-cp"); }}),
      "1.05");
  for (const Entry& e : entries)
    if (!SameBytes(dir + "/out-tool/" + e.name, dir + "/entries/" + e.name)) Fail("extracted wrong bytes: " + e.name);
  // Over the files the last round left: the tool writes each entry to a
  // temporary file and renames it over the old one, cp writes over it.
  const auto nothing = [] {};
  PrintRow("extract over the files", "cp -r over the files", Measure(rounds, {extract, nothing}, {cp, nothing}),
           "1.05");

  const Command groupAndFile{{"cat", work, added}, out};
  const auto resetWork = [&] { Reset(pristine, work); };
  const Side cat{groupAndFile, resetWork};
  PrintRow("add 8 MiB by method 2", "cat GROUP FILE > OUT",
           Measure(rounds, {{{cli, "grp", "add", work, added, "--method", "2"}, ""}, resetWork}, cat), "1.05");
  PrintRow("add 8 MiB by method 1", "cat GROUP FILE > OUT",
           Measure(rounds, {{{cli, "grp", "add", work, added, "--method", "1"}, ""}, resetWork}, cat), "-");
  std::vector<std::string> deleting{cli, "grp", "delete", work};
  deleting.insert(deleting.end(), deleted.begin(), deleted.end());
  resetWork();
  Run(deleting);
  if (!SameBytes(work, keptGroup)) Fail("delete left wrong bytes");
  PrintRow("delete 10 entries", "cat KEPT > OUT",
           Measure(rounds, {{deleting, ""}, resetWork}, {{{"cat", keptGroup}, out}, resetWork}), "1.05");

  CompareCopyWays(rounds, pristine, entries, dir + "/entries", dir + "/out-cp");

  // Memory on a group of 640 MB: each operation once.
  fs::remove_all(dir + "/entries");
  EmptyFolder(dir + "/out-tool");
  EmptyFolder(dir + "/out-cp");
  fs::remove(keptGroup);
  const std::vector<Entry> large = MakeEntries(Sizes(300, 640000000, 7 * MiB, {0, 7 * MiB}, 4200000, rng), 1000);
  WriteGroup(pristine, large);
  Reset(pristine, work);
  std::vector<std::string> deletingLarge{cli, "grp", "delete", work};
  for (std::size_t i = 7; i < large.size(); i += 30) deletingLarge.push_back(large[i].name);
  struct Step {
    const char* what;
    std::vector<std::string> argv;
    bool fromPristine;
  };
  const Step steps[] = {
      {"extract all", extract.argv, false},
      {"extract over the files", extract.argv, false},
      {"add by method 1", {cli, "grp", "add", work, added, "--method", "1"}, true},
      {"add by method 2", {cli, "grp", "add", work, added, "--method", "2"}, true},
      {"delete 10 entries", deletingLarge, true},
  };
  std::printf(
      "group of %zu entries, 640000000 bytes of data: peak resident memory of tamsorix-cli (goal below 16 MiB)\n",
      large.size());
  long peak = 0;
  for (const Step& s : steps) {
    if (s.fromPristine) Reset(pristine, work);
    ::sync();
    const Outcome o = Run(s.argv);
    std::printf("%-26s %9.1f ms %9.1f MiB\n", s.what, o.seconds * 1e3, o.maxRssKiB / 1024.0);
    peak = std::max(peak, o.maxRssKiB);
  }
  std::printf("peak resident memory of tamsorix-cli: %.1f MiB (goal below 16 MiB)\n", peak / 1024.0);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}

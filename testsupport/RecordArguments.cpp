// A program for tests of the programs that start others: it writes the
// arguments it got, each followed by a zero byte, to the file named by
// RECORD_ARGUMENTS_TO, prints "out" on standard output and "err" on standard
// error, and ends with the exit code in RECORD_ARGUMENTS_EXIT (default 0),
// or by the signal in RECORD_ARGUMENTS_SIGNAL.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (const char* to = std::getenv("RECORD_ARGUMENTS_TO")) {
    std::FILE* f = std::fopen(to, "wb");
    if (!f) return 120;
    for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    if (std::fclose(f) != 0) return 121;
  }
  std::fputs("out\n", stdout);
  std::fflush(stdout);
  std::fputs("err\n", stderr);
  if (const char* sig = std::getenv("RECORD_ARGUMENTS_SIGNAL")) std::raise(std::atoi(sig));
  const char* code = std::getenv("RECORD_ARGUMENTS_EXIT");
  return code ? std::atoi(code) : 0;
}

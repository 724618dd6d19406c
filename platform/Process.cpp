/*
 * Runs other programs and looks them up. RunProcess turns a request into C arrays, optional
 * redirections and spawn attributes, spawns the program and blocks until it has ended.
 * WithTimeLimit only rewrites a request, so its result still has to go through RunProcess.
 * FindOnPath is a lookup that starts nothing. An error from RunProcess concerns starting or
 * waiting; a program that ran and ended badly is a success whose ProcessExit holds the code or
 * signal.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace tamsorix {
namespace {

// Our environment with the request's variables set over it.
std::vector<std::string> Environment(const ProcessRequest& request) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    // The '=' must follow the name directly, so a request that sets PATH drops "PATH=/bin" but
    // keeps "PATHEXT=x".
    for (const auto& [name, value] : request.environment)
      if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
        replaced = true;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : request.environment) env.push_back(name + "=" + value);
  return env;
}

// Builds the null-ended array that exec-style calls expect. The pointers lead into `words`, which
// must outlive the array and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> p;
  p.reserve(words.size() + 1);
  for (std::string& w : words) p.push_back(w.data());
  p.push_back(nullptr);
  return p;
}

Error CannotStart(const std::string& program, int error) {
  return MakeError(Error::Code::CannotStart, "Cannot start " + program + ": " + std::strerror(error));
}

// The file actions of a request, freed on every path out.
class FileActions {
 public:
  FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

// Spawn attributes: the program starts with every signal at its default
// action and none blocked, whatever this process ignores or holds.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ok_ = ::posix_spawnattr_init(&attributes_) == 0;
    if (!ok_) return;
    sigset_t all, none;
    sigfillset(&all);
    // The actions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set to
    // reset.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    // Ignored and blocked signals survive an exec, so without this a child would inherit the
    // SIGXFSZ that IgnoreFileSizeSignal ignores and the mask of an InterruptHold. The two sets
    // take effect only through the flags set last.
    ok_ = ::posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
          ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
          ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  bool ok() const { return ok_; }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
  bool ok_ = false;
};

// Directories usually pass the X_OK test too, hence the check for a regular file; stat follows
// symbolic links.
bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

Result<ProcessExit> RunProcess(const ProcessRequest& request) {
  if (request.program.empty()) return MakeError(Error::Code::CannotStart, "Cannot start a program without a name.");
  std::vector<std::string> argv{request.program};
  argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
  std::vector<std::string> env = Environment(request);
  std::vector<char*> argvp = Pointers(argv);
  std::vector<char*> envp = Pointers(env);

  FileActions actions;
  if (!actions.ok()) return CannotStart(request.program, ENOMEM);
  if (!request.outputFile.empty()) {
    // The actions run in the child in the order added: descriptor 1 must be open on the file
    // before 2 is made its duplicate. Sharing one open file also shares the offset, so output and
    // errors do not overwrite each other.
    if (::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), 1, request.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0644) != 0 ||
        ::posix_spawn_file_actions_adddup2(actions.get(), 1, 2) != 0)
      return CannotStart(request.program, ENOMEM);
  }

  SpawnAttributes attributes;
  if (!attributes.ok()) return CannotStart(request.program, ENOMEM);

  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so `started` and not errno goes into the
  // message.
  const int started =
      ::posix_spawnp(&pid, request.program.c_str(), actions.get(), attributes.get(), argvp.data(), envp.data());
  if (started != 0) return CannotStart(request.program, started);

  int status = 0;
  pid_t waited;
  // A signal handled here can break off the wait with EINTR while the child still runs, so the
  // wait is repeated.
  do waited = ::waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited < 0)
    return MakeError(Error::Code::Failed, "Lost track of " + request.program + ": " + std::strerror(errno));

  ProcessExit exit;
  if (WIFEXITED(status)) {
    exit.code = WEXITSTATUS(status);
  } else {
    exit.exited = false;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return exit;
}

ProcessRequest WithTimeLimit(ProcessRequest request, int seconds) {
  // Built before request.program is overwritten, since it reads the old name: "prog" with argument
  // "a" and 5 seconds becomes timeout -s KILL 5 prog a. RunProcess then sees timeout as the
  // program, so a missing "prog" shows up as exit code 127 and not as CannotStart. With 0 seconds
  // timeout sets no limit.
  std::vector<std::string> arguments{"-s", "KILL", std::to_string(seconds), request.program};
  arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
  request.program = "timeout";
  request.arguments = std::move(arguments);
  return request;
}

std::string FindOnPath(const std::string& name, const std::string& path, bool ignoreCase) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::size_t start = 0;
  // `<=` lets an empty last entry count: for "/bin:" the second round starts at 5, the length, and
  // searches the current folder. An empty path gives that one round too.
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::filesystem::path folder =
        end == start ? std::filesystem::path(".") : std::filesystem::path(path.substr(start, end - start));
    // The exact name is tried first within a folder, but folder order weighs more: with
    // ignoreCase, a differently cased match in an earlier folder wins over an exact one in a later
    // folder.
    if (IsExecutableFile(folder / name)) return (folder / name).string();
    if (ignoreCase) {
      // A folder that is missing or cannot be listed sets `ec`, which ends its loop quietly, and
      // the search goes on with the next entry.
      std::error_code ec;
      for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (::strcasecmp(entry.c_str(), name.c_str()) == 0 && IsExecutableFile(it->path())) return it->path().string();
      }
    }
    start = end + 1;
  }
  return {};
}

}  // namespace tamsorix

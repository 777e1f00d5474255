/*
 * Runs the built quellon binary for the CLI tests, each test in a fresh folder under the system
 * temporary directory. SetUp creates root_/work, and TearDown removes root_ again. quellon() runs
 * one command through the shell and waits for it, then reads back the stdout and stderr files kept
 * in root_. start() forks the binary and leaves it running, so wait() must follow to reap it and
 * collect its output. running_ and terminal_ carry that child from start() to wait(), and to
 * TearDown when wait() is never called.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ostra::test {
namespace {

// Wraps text in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen), so an argument with spaces, '#' or '=' reaches quellon as one word; it's
// becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void CliTest::SetUp() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    // Parameterised test names contain '/', which would otherwise make nested folders.
    if (c == '/') c = '_';
  }
  root_ = std::filesystem::temp_directory_path() / ("quellon_cli_" + name);
  // Clears anything left by an earlier run of the same test, so the work folder starts empty.
  std::filesystem::remove_all(root_);
  // The stdout and stderr files sit in root_, outside work_, so files() lists only what quellon
  // itself wrote.
  work_ = root_ / "work";
  std::filesystem::create_directories(work_);
}

void CliTest::TearDown() {
  // A child that start() began but wait() never reaped is killed and reaped here, so it cannot
  // outlive the test.
  if (running_ > 0) {
    kill(running_, SIGKILL);
    waitpid(running_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

QuellonRun CliTest::quellon(const std::vector<std::string>& args) const {
  // The shell changes into the work folder first, so relative names in the arguments resolve
  // there.
  std::string command = "cd " + quoted(work_.string()) + " && " + quoted(QUELLON_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " >" + quoted((root_ / "stdout").string()) + " 2>" +
             quoted((root_ / "stderr").string()) + " </dev/null";
  const int raw = std::system(command.c_str());
  QuellonRun run;
  // An exit status is given only for a normal exit; a failed system() or a signal gives -1.
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(root_ / "stdout");
  run.err = slurp(root_ / "stderr");
  return run;
}

int CliTest::start(const std::vector<std::string>& args, bool terminal) {
  std::vector<std::string> argv = {QUELLON_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // execv needs non-const, null-terminated pointers; they are built before the fork, so the child
  // only has to call exec, and they point into argv, which lives until then.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  const std::string out = (root_ / "stdout").string();
  const std::string err = (root_ / "stderr").string();
  // forkpty makes the pseudo-terminal the child's standard streams and stores the controlling side
  // in terminal_.
  const pid_t pid = terminal ? forkpty(&terminal_, nullptr, nullptr, nullptr) : fork();
  if (pid == 0) {
    // In the child: only calls that are safe between fork and exec.
    if (chdir(work_.c_str()) != 0) _exit(127);
    if (!terminal) {
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int nothing = open("/dev/null", O_RDONLY);
      if (o < 0 || e < 0 || nothing < 0) _exit(127);
      // Only without a terminal: with one, forkpty has already attached all three streams to it.
      dup2(o, 1);
      dup2(e, 2);
      dup2(nothing, 0);
    }
    execv(QUELLON_PATH, pointers.data());
    _exit(127);
  }
  running_ = pid;
  return pid;
}

CliTest::Ended CliTest::wait() {
  Ended ended;
  std::string screen;
  if (terminal_ >= 0) {
    // Read until the child's side closes, so that it never blocks on a full terminal.
    char buffer[4096];
    // The loop ends when read returns 0 or an error, which happens once the child's side of the
    // terminal is closed.
    for (ssize_t n; (n = read(terminal_, buffer, sizeof(buffer))) > 0;) screen.append(buffer, n);
    close(terminal_);
    terminal_ = -1;
  }
  int raw = 0;
  if (running_ > 0 && waitpid(running_, &raw, 0) == running_) {
    ended.run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ended.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  }
  running_ = -1;
  // On a terminal both streams arrive merged, so everything goes into err and out stays empty.
  if (!screen.empty()) {
    ended.run.err = screen;
  } else {
    ended.run.out = slurp(root_ / "stdout");
    ended.run.err = slurp(root_ / "stderr");
  }
  return ended;
}

std::set<std::string> CliTest::files() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // rfind from position 0 only matches at the start of the line; an empty prefix matches every
    // line.
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace ostra::test

// The program's answers to --help and --version: printed and ended without
// a display, while every other argument is ignored as ever.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

// The program under test: the build's, or another copy of it (the one a
// package installs) named by VELMOR_PROGRAM.
std::string ProgramPath() {
  const char* path = std::getenv("VELMOR_PROGRAM");
  return path && *path ? path : VELMOR_PROGRAM;
}

struct Outcome {
  std::optional<int> status;  // none: still running at the deadline (then killed)
  std::string out, err;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with `args` and no display or platform of Qt's in its
// environment, plus `extra` ("NAME=value"); its standard output goes to
// `out_path` when one is named.
Outcome RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra = {},
                   const char* out_path = nullptr) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("velmor-command-line-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = out_path ? out_path : (dir / "out").string(), err = dir / "err";
  std::vector<std::string> env(extra);
  for (char** e = environ; *e; ++e) {
    const std::string var(*e);
    if (!var.starts_with("DISPLAY=") && !var.starts_with("WAYLAND_DISPLAY=") &&
        !var.starts_with("QT_QPA_PLATFORM=")) {
      env.push_back(var);
    }
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = ProgramPath();
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                   O_WRONLY | O_CREAT | (out_path ? 0 : O_TRUNC), 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  Outcome run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!run.status && std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    if (!run.status) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  if (!out_path) run.out = ReadAll(out);
  run.err = ReadAll(err);
  std::filesystem::remove_all(dir);
  return run;
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> env;
  bool help;  // else the version
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class Answers : public ::testing::TestWithParam<AnswerCase> {};

// A display named but never there: the answer must not try to reach it.
TEST_P(Answers, PrintedAndEndedWithoutTheDisplay) {
  const Outcome run = RunProgram(GetParam().args, GetParam().env);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  if (!GetParam().help) {
    EXPECT_EQ(run.out, "velmor " VELMOR_VERSION "\n");
    return;
  }
  EXPECT_TRUE(run.out.starts_with("Использование: velmor [--help | --version]\n")) << run.out;
  for (const char* part : {"Backspace", "Ctrl+N", "Ctrl+Q", "F2", "QT_SCALE_FACTOR=2 velmor",
                           "velmor.dic", "UTF-8 или Windows-1251", "--version"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Answers,
    ::testing::Values(
        AnswerCase{"Version", {"--version"}, {}, false}, AnswerCase{"Help", {"--help"}, {}, true},
        AnswerCase{"VersionWithADisplayNamed", {"--version"}, {"DISPLAY=:9999"}, false},
        AnswerCase{"HelpWithADisplayNamed", {"--help"}, {"WAYLAND_DISPLAY=none"}, true},
        AnswerCase{"OtherArgumentsIgnored", {"-x", "game", "--version"}, {}, false},
        AnswerCase{"TheFirstQuestionIsAnswered", {"--help", "--version"}, {}, true}),
    [](const auto& test) { return std::string(test.param.name); });

// An answer that cannot be written is not reported as a success.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const char* question : {"--version", "--help"}) {
    const Outcome run = RunProgram({question}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1) << question;
    EXPECT_NE(run.err.find("velmor: "), std::string::npos) << run.err;
  }
}

// Anything else starts the game, as before: here, without a display, the
// game says so and ends with status 1.
TEST(CommandLine, OtherArgumentsStartTheGame) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"-h"}, {"--Help"}, {"--version=2"}, {"help"}}) {
    const Outcome run = RunProgram(args);
    EXPECT_EQ(run.status, 1) << (args.empty() ? "" : args[0]);
    EXPECT_NE(run.err.find("no graphical display found"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace velmor::testing

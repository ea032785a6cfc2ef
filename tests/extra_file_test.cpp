#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ExtraFile.h"
#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

using Lines = std::vector<std::string>;

Lines Load(const char* path = kExtraFileName) {
  vcl::TStrings list;
  LoadExtraFile(list, path);
  Lines out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

struct LineCase {
  const char* name;
  std::string bytes;
  Lines entries;
};

// Parameterised tests print the case by its name.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, FileGivesEntries) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, GetParam().bytes);
  EXPECT_EQ(Load(), GetParam().entries);
}

const std::string kLong(100000, '\xCA');

INSTANTIATE_TEST_SUITE_P(
    ExtraFile, LineRules,
    ::testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"SingleLineBreak", "\n", {""}},
        LineCase{"NoFinalBreak", "\xCA\xCE\xD2\n\xD2\xCE\xCA", {"\xCA\xCE\xD2", "\xD2\xCE\xCA"}},
        LineCase{"FinalBreakGivesNoEntry", "a\nb\n", {"a", "b"}},
        LineCase{"TwoFinalBreaksGiveAnEmptyEntry", "a\n\n", {"a", ""}},
        LineCase{"EmptyLineBetween", "a\n\nb", {"a", "", "b"}},
        LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"StrayCrDropped", "a\rb\r\r\nc\r", {"ab", "c"}},
        LineCase{"LoneCrLineIsEmptyEntry", "a\n\r", {"a", ""}},
        LineCase{"CtrlZAtStartEndsFile",
                 "a\n\x1A"
                 "b\nc\n",
                 {"a"}},
        LineCase{"CtrlZFirstByte",
                 "\x1A"
                 "abc",
                 {}},
        LineCase{"CtrlZInsideLineKept",
                 "a\x1A"
                 "b\n\x1A",
                 {"a\x1A"
                  "b"}},
        LineCase{"CtrlZAfterCrIsInsideTheLine", "\r\x1A\n", {"\x1A"}},
        LineCase{
            "LowerCaseAndRepeatsKept", "abc\nabc\n\xEA\xEE\xF2", {"abc", "abc", "\xEA\xEE\xF2"}},
        LineCase{"NoEncodingRecognised", "\xEF\xBB\xBFx\n", {"\xEF\xBB\xBFx"}},
        LineCase{"NulKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        LineCase{"VeryLongLine", kLong + "\nx", {kLong, "x"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ExtraFile, MissingFileAddsNothing) {
  TempWorkingDirectory dir;
  EXPECT_TRUE(Load().empty());
}

TEST(ExtraFile, UnreadableFileAddsNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "a\n");
  chmod(kExtraFileName, 0);
  EXPECT_TRUE(Load().empty());
}

// Anything but a regular file is treated as unopenable, so that start-up can
// neither block nor read without end.
TEST(ExtraFile, NotARegularFileAddsNothing) {
  TempWorkingDirectory dir;
  std::filesystem::create_directory(kExtraFileName);
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

  ASSERT_EQ(mkfifo(kExtraFileName, 0600), 0);  // no writer: opening must not wait
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

  std::filesystem::create_symlink("/dev/zero", kExtraFileName);
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

  std::filesystem::create_symlink("/dev/null", kExtraFileName);
  EXPECT_TRUE(Load().empty());
}

TEST(ExtraFile, SymlinkToARegularFileIsRead) {
  TempWorkingDirectory dir;
  dir.Write("words", "a\nb");
  std::filesystem::create_symlink("words", kExtraFileName);
  EXPECT_EQ(Load(), (Lines{"a", "b"}));
}

TEST(ExtraFile, EntriesFollowThoseAlreadyInTheList) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "b\nc");
  vcl::TStrings list;
  list.Add("a");
  LoadExtraFile(list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), "a");
  EXPECT_EQ(list.Get(2), "c");
}

// The file is looked up in the working directory, not beside the program:
// a file next to the program is ignored when it is started elsewhere.
TEST(ExtraFile, ReadFromTheWorkingDirectoryOnly) {
  const auto beside_program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / kExtraFileName;
  ASSERT_FALSE(std::filesystem::exists(beside_program));
  { std::ofstream(beside_program) << "beside the program\n"; }
  {
    TempWorkingDirectory elsewhere;
    EXPECT_EQ(MakeFormHere()->M1->Lines.Count(), 20207);
  }
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(beside_program.parent_path());
  const auto form = MakeFormHere();
  std::filesystem::current_path(previous);
  std::filesystem::remove(beside_program);
  ASSERT_EQ(form->M1->Lines.Count(), 20208);
  EXPECT_EQ(form->M1->Lines.Get(20207), "beside the program");
}

// The files of /proc report a size of 0 but have content: read to the end.
TEST(ExtraFile, AFileThatReportsNoSizeIsReadToItsEnd) {
  TempWorkingDirectory dir;
  std::ifstream version("/proc/version");
  std::string line;
  ASSERT_TRUE(std::getline(version, line));
  std::filesystem::create_symlink("/proc/version", kExtraFileName);
  EXPECT_EQ(Load(), (Lines{line}));
}

// A file that another program holds open for writing is still being
// written: it adds nothing, and is read once that program has closed it.
TEST(ExtraFile, AFileHeldOpenForWritingAddsNothing) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "a\nb\n");
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {  // holds the file open for writing until told to stop
    const int fd = open(kExtraFileName, O_WRONLY | O_APPEND);
    char c = fd >= 0 ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_TRUE(Load().empty());
  (void)!write(done[1], &c, 1);
  ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
  EXPECT_EQ(Load(), (Lines{"a", "b"}));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

// The file is read as long as it was when opened: if another program cuts
// it short meanwhile, the lines read so far stay and none is torn beyond
// the end; if it grows, what was added is not read.
TEST(ExtraFile, AFileThatChangesSizeWhileReadKeepsTheLineRules) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "abc\ndef\nghi\n");
  {
    const int fd = open(kExtraFileName, O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(truncate(kExtraFileName, 6), 0);  // "abc\nde"
    vcl::TStrings list;
    ReadExtraFile(list, fd, 12);
    close(fd);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), "abc");
    EXPECT_EQ(list.Get(1), "de");
  }
  {
    dir.Write(kExtraFileName, "abc\nde");
    const int fd = open(kExtraFileName, O_RDONLY);
    ASSERT_GE(fd, 0);
    { std::ofstream(kExtraFileName, std::ios::app) << "f\nghi\n"; }
    vcl::TStrings list;
    list.Add("before");
    ReadExtraFile(list, fd, 6);
    close(fd);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1), "abc");
    EXPECT_EQ(list.Get(2), "de");
    list.Add("after");  // the list goes on cleanly after the last line
    EXPECT_EQ(list.Get(3), "after");
  }
}

}  // namespace
}  // namespace velmor::testing

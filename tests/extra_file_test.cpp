#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ExtraFile.h"
#include "game/WordFileReader.h"
#include "tests/support/TestSupport.h"

// After the game's headers: windows.h defines their message names
// (WM_NCHITTEST, HTCAPTION) as macros.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#endif

namespace velmor::testing {
namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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
        LineCase{"NulKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        LineCase{"VeryLongLine", kLong + "\nx", {kLong, "x"}}),
    [](const auto& test) { return std::string(test.param.name); });

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

const std::string kMark = "\xEF\xBB\xBF";
// Long enough for the wide steps of the reader, at every alignment.
const std::string kLongUtf8 = Repeat("КОЛОСёЁ«»\r", 301);
const std::string kLongUtf8AsRead = W(Repeat("КОЛОСёЁ«»", 301));
// Windows-1251 letters that happen to be valid UTF-8: "Рљ" is D0 9A, as
// the UTF-8 of К.
const std::string kUtf8Lookalike = Repeat("\xD0\x9A\xD0\x9E\xD0\xA2", 40);

// Files an editor writes in UTF-8, with or without the byte-order mark,
// read as the same words in Windows-1251; and Windows-1251 files that are
// not valid UTF-8 with a multi-byte character, read byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Utf8, LineRules,
    ::testing::Values(
        LineCase{"Words", "КОТ\nток\n", {W("КОТ"), W("ток")}},
        LineCase{"LettersThatWereDealtAsTwoTiles", "ЪЫЮЩЬЭ", {W("ЪЫЮЩЬЭ")}},
        LineCase{"LettersThatWereDealtAsTwoTilesMarked", kMark + "ЪЫЮЩЬЭ", {W("ЪЫЮЩЬЭ")}},
        LineCase{"MarkDroppedFromAsciiText", kMark + "x\n", {"x"}}, LineCase{"MarkOnly", kMark, {}},
        LineCase{"MarkAndOneLineBreak", kMark + "\n", {""}},
        LineCase{"MarkThenCtrlZEndsFile", kMark + "\x1A" + "КОТ", {}},
        LineCase{"OtherCharactersOfTheCodePage", "«ёж» №1 – €\n", {W("«ёж» №1 – €")}},
        LineCase{
            "LineWithACharacterTheCodePageLacksSkipped", "КОТ\nТ猫К\n😀\nТОК", {W("КОТ"), W("ТОК")}},
        LineCase{"SkippedLastLineWithoutBreak", "КОТ\nТОК😀", {W("КОТ")}},
        LineCase{"SkippedLineKeepsTheEmptyLineAfterIt", "猫\n\nК", {"", W("К")}},
        LineCase{"CrLf", "КОТ\r\nТОК\r\n", {W("КОТ"), W("ТОК")}},
        LineCase{"StrayCrDropped", "К\rОТ\r\r\nА\r", {W("КОТ"), W("А")}},
        LineCase{"LoneCrLineIsEmptyEntry", "К\n\r", {W("К"), ""}},
        LineCase{"EmptyLinesKept", "К\n\nТ\n\n", {W("К"), "", W("Т"), ""}},
        LineCase{"CtrlZAtStartEndsFile",
                 "КОТ\n\x1A"
                 "ТОК\n",
                 {W("КОТ")}},
        // What follows the end is no part of the text: not looked at.
        LineCase{"BytesAfterTheEndDoNotCount", "КОТ\n\x1A\xCA\xCE\xD2", {W("КОТ")}},
        LineCase{"CtrlZInsideLineKept", "К\x1AОТ\n\r\x1A", {W("К\x1AОТ"), "\x1A"}},
        LineCase{"NulKept", std::string("К\0Т", 5), {W(std::string_view("К\0Т", 5))}},
        LineCase{"MarkThenLinesNotUtf8Skipped",
                 kMark + "КОТ\n\xD2\xCE\xCA\n\xC0\xAF\nТОК",
                 {W("КОТ"), W("ТОК")}},
        LineCase{"LongLines", kLongUtf8 + "\n" + kLongUtf8, {kLongUtf8AsRead, kLongUtf8AsRead}},
        LineCase{
            "LongLinesThenCtrlZ", kLongUtf8 + "\nК\n\x1A" + kLongUtf8, {kLongUtf8AsRead, W("К")}},
        LineCase{"ALineLongerThanTheFirstPiece",
                 Repeat("КОТ", 10000) + "\nёж",
                 {W(Repeat("КОТ", 10000)), W("ёж")}},
        LineCase{"LongLinesOneSkipped",
                 kLongUtf8 + "\n" + kLongUtf8 + "猫\n" + kLongUtf8,
                 {kLongUtf8AsRead, kLongUtf8AsRead}},
        // Not valid UTF-8 anywhere, or not everywhere: byte for byte.
        LineCase{"OverlongIsWindows1251", "\xC0\xAF\n", {"\xC0\xAF"}},
        LineCase{"SurrogateIsWindows1251", "\xED\xA0\x80", {"\xED\xA0\x80"}},
        LineCase{"BeyondUnicodeIsWindows1251", "\xF4\x90\x80\x80", {"\xF4\x90\x80\x80"}},
        LineCase{"CutShortIsWindows1251", "КОТ\n\xD0", {"\xD0\x9A\xD0\x9E\xD0\xA2", "\xD0"}},
        LineCase{"Windows1251ValidUtf8ButAtTheEnd",
                 kUtf8Lookalike + "\n" + kUtf8Lookalike + "\n\xCA\xCE\xD2",
                 {kUtf8Lookalike, kUtf8Lookalike, "\xCA\xCE\xD2"}},
        LineCase{"Windows1251ValidUtf8ButAtTheStart",
                 "\xCA\n" + kUtf8Lookalike,
                 {"\xCA", kUtf8Lookalike}},
        LineCase{"Windows1251ValidUtf8ButInsideALongLine",
                 kUtf8Lookalike + "\xCA" + kUtf8Lookalike,
                 {kUtf8Lookalike + "\xCA" + kUtf8Lookalike}},
        // Read a long way as UTF-8 first, then turned back.
        LineCase{"Windows1251ValidUtf8OfEveryKindButAtTheEnd",
                 Repeat("«Ёж» №1 – € КОТ\n", 20) + "\xCA",
                 Lines(20, "«Ёж» №1 – € КОТ") + Lines{"\xCA"}},
        LineCase{"Windows1251WithCrValidUtf8ButAtTheEnd", Repeat("КОТ\r\n", 20) + "\xCA",
                 Lines(20, "КОТ") + Lines{"\xCA"}},
        LineCase{"Windows1251MarkedIsUtf8",
                 kMark + kUtf8Lookalike + "\n\xCA\xCE\xD2",
                 {W(Repeat("КОТ", 40))}}),
    [](const auto& test) { return std::string(test.param.name); });

// Many words of one to thirteen letters, so that their line ends fall at
// every place of the line index's 32-byte steps, and a CR, a Ctrl+Z and
// the index's first growth come well past its first steps. The scan that
// runs is the processor's (AVX2 where it has it); the tests run again
// with VELMOR_VECTORS set for the narrower ones.
Lines ManyWords(int count) {
  Lines words;
  for (int i = 0; i < count; ++i) {
    words.push_back(std::string(static_cast<size_t>(1 + i % 13), static_cast<char>(0xC0 + i % 32)));
  }
  return words;
}

std::string Joined(const Lines& lines, std::string_view end) {
  std::string out;
  for (const std::string& line : lines) out += line + std::string(end);
  return out;
}

const Lines kWords = ManyWords(2000);
const Lines kFewWords(kWords.begin(), kWords.begin() + 150);

INSTANTIATE_TEST_SUITE_P(
    LongWindows1251, LineRules,
    ::testing::Values(
        LineCase{"Lines", Joined(kWords, "\n"), kWords},
        LineCase{"LastLineWithoutBreak", Joined(kWords, "\n") + "\xCA", kWords + Lines{"\xCA"}},
        LineCase{"CrLf", Joined(kWords, "\r\n"), kWords},
        LineCase{"OneCrFarIn", Joined(kFewWords, "\n") + "\r" + Joined(kFewWords, "\n"),
                 kFewWords + kFewWords},
        LineCase{"CtrlZFarInEndsFile", Joined(kFewWords, "\n") + "\x1A" + Joined(kWords, "\n"),
                 kFewWords},
        LineCase{"CtrlZInsideALineFarInKept",
                 Joined(kFewWords, "\n") + "\xCA\x1A\n" + Joined(kFewWords, "\n"),
                 kFewWords + Lines{"\xCA\x1A"} + kFewWords},
        LineCase{"EmptyLines", std::string(1000, '\n'), Lines(1000, "")},
        // Big enough for the index's size to be guessed from samples: a
        // line in every byte (64 a step of the wide scan), and guesses that
        // fall short (long lines sampled, short ones after) or far over.
        LineCase{"EmptyLinesBeyondTheSamples", std::string(70000, '\n'), Lines(70000, "")},
        LineCase{"LongLinesThenManyShortOnes",
                 Joined(Lines(40, std::string(1500, '\xCA')), "\n") + Joined(kWords, "\n") +
                     std::string(30000, '\n'),
                 Lines(40, std::string(1500, '\xCA')) + kWords + Lines(30000, "")},
        LineCase{"ShortLinesThenOneLongOne", std::string(40000, '\n') + std::string(200000, 'a'),
                 Lines(40000, "") + Lines{std::string(200000, 'a')}}),
    [](const auto& test) { return std::string(test.param.name); });

// A file that reports no size is read in growing blocks: a letter whose
// bytes fall on both sides of a block's end is one letter.
TEST(ExtraFile, AUtf8LetterAcrossTheReadBlocksIsOneLetter) {
  TempWorkingDirectory dir;
  for (const size_t before : {size_t{65535}, size_t{65534}, size_t{131071}}) {
    const std::string ascii(before, 'a');
    dir.Write(kExtraFileName, ascii + "Ж\nЁж");
    const int fd = open(kExtraFileName, O_RDONLY);
    ASSERT_GE(fd, 0);
    vcl::TStrings list;
    ReadExtraFile(list, fd, 0);
    close(fd);
    ASSERT_EQ(list.Count(), 2) << before;
    EXPECT_EQ(list.Get(0), ascii + W("Ж")) << before;
    EXPECT_EQ(list.Get(1), W("Ёж")) << before;
  }
}

// A UTF-8 file of known size is read a piece of 256 KiB at a time, whole
// lines each; what crosses from one piece into the next. (The sanitizer
// build reads smaller pieces, so there these cross many edges.)
TEST(ExtraFile, AUtf8FileBiggerThanAPieceKeepsItsLines) {
  constexpr size_t kPiece = 256 * 1024;
  const std::string word = "СЛОВО";             // 10 bytes in UTF-8, 11 a line
  const size_t lines_before = kPiece / 11 - 1;  // the last of them ends the first piece's last line
  std::string before;
  for (size_t i = 0; i < lines_before; ++i) before += word + "\n";
  const Lines words_before(lines_before, W(word));
  struct Case {
    const char* name;
    std::string bytes;
    Lines entries;
  };
  const std::string long_line(kPiece + 5, 'z');
  const std::string raw = before + "ab\xC0\n" + word + "\n";  // 0xC0 never stands in UTF-8
  const Case cases[] = {
      {"a word across the pieces", before + "ЖЖЖЖЖЖЖЖЖЖЖЖ\nЁж",
       words_before + Lines{W("ЖЖЖЖЖЖЖЖЖЖЖЖ"), W("Ёж")}},
      {"a line longer than a piece", before + long_line + "\n" + word,
       words_before + Lines{long_line, W(word)}},
      {"a character the code page lacks in the next piece", before + "Ж😀\n" + word,
       words_before + Lines{W(word)}},
      {"Ctrl+Z starting a line of the next piece",
       before + "Ж\n\x1A" + word + "\n" + before + before, words_before + Lines{W("Ж")}},
      {"CRs in both pieces", "Ж\r\n" + before + "Ж\r\n",
       Lines{W("Ж")} + words_before + Lines{W("Ж")}},
      {"no UTF-8 after the first piece: all of it Windows-1251", raw,
       Lines(lines_before, word) + Lines{"ab\xC0", word}},
      {"bytes not UTF-8 in a line skipped for its character: all Windows-1251",
       "ȕ\xCE\xCA\n" + before, Lines{"\xC8\x95\xCE\xCA"} + Lines(lines_before, word)},
      {"the same after a byte-order mark: that line skipped", "\xEF\xBB\xBF" + raw,
       words_before + Lines{W(word)}},
  };
  TempWorkingDirectory dir;
  for (const Case& c : cases) {
    dir.Write(kExtraFileName, c.bytes);
    EXPECT_EQ(Load(), c.entries) << c.name;
  }
}

TEST(ExtraFile, MissingFileAddsNothing) {
  TempWorkingDirectory dir;
  EXPECT_TRUE(Load().empty());
}

#ifndef _WIN32
TEST(ExtraFile, UnreadableFileAddsNothing) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "a\n");
  chmod(kExtraFileName, 0);
  if (geteuid() != 0) {
    EXPECT_TRUE(Load().empty());
    return;
  }
  // Root reads any file, and the tests often run as root (in CI, say): the
  // file is loaded by a child that has given up root for nobody's rights,
  // in a directory that nobody may enter, so that only the file's own mode
  // keeps it out.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(Load().empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "root here cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file added words";
}
#endif

// A file name is UTF-8, as on Linux; on Windows it must reach the wide API
// as the same characters.
TEST(ExtraFile, AFileNamedInUtf8IsRead) {
  TempWorkingDirectory dir;
  std::ofstream(std::filesystem::path(u8"слова.dic"), std::ios::binary) << "a\nb";
  EXPECT_EQ(Load("слова.dic"), (Lines{"a", "b"}));
}

// Anything but a regular file is treated as unopenable, so that start-up can
// neither block nor read without end.
TEST(ExtraFile, NotARegularFileAddsNothing) {
  TempWorkingDirectory dir;
  std::filesystem::create_directory(kExtraFileName);
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

#ifdef _WIN32
  // A device, and a pipe whose server waits for a client but never writes.
  EXPECT_TRUE(Load("NUL").empty());
  const std::wstring pipe_name =
      L"\\\\.\\pipe\\velmor-test-" + std::to_wstring(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0,
                                   0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const std::string pipe_path(pipe_name.begin(), pipe_name.end());
  EXPECT_TRUE(Load(pipe_path.c_str()).empty());
  CloseHandle(server);
#else
  ASSERT_EQ(mkfifo(kExtraFileName, 0600), 0);  // no writer: opening must not wait
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

  std::filesystem::create_symlink("/dev/zero", kExtraFileName);
  EXPECT_TRUE(Load().empty());
  std::filesystem::remove(kExtraFileName);

  std::filesystem::create_symlink("/dev/null", kExtraFileName);
  EXPECT_TRUE(Load().empty());
#endif
}

// (Windows lets only a privileged account make a symbolic link.)
#ifndef _WIN32
TEST(ExtraFile, SymlinkToARegularFileIsRead) {
  TempWorkingDirectory dir;
  dir.Write("words", "a\nb");
  std::filesystem::create_symlink("words", kExtraFileName);
  EXPECT_EQ(Load(), (Lines{"a", "b"}));
}
#endif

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
std::filesystem::path ThisProgram() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);
  }
#else
  return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

TEST(ExtraFile, ReadFromTheWorkingDirectoryOnly) {
  const auto beside_program = ThisProgram().parent_path() / kExtraFileName;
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

#ifndef _WIN32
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
#else
// A file that a program holds open for writing is still being written: it
// adds nothing, and is read once that program has closed it. One that is
// only read elsewhere is read, unless its reader shares it with nobody.
TEST(ExtraFile, AFileHeldOpenForWritingAddsNothing) {
  struct Holder {
    const char* name;
    DWORD access;
    DWORD share;
    bool read;
  };
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const Holder holders[] = {
      {"a writer sharing all", GENERIC_WRITE, kShareAll, false},
      {"a writer sharing with readers", GENERIC_WRITE, FILE_SHARE_READ, false},
      {"an appender", FILE_APPEND_DATA, kShareAll, false},
      {"a reader and writer", GENERIC_READ | GENERIC_WRITE, kShareAll, false},
      {"a reader sharing with readers", GENERIC_READ, FILE_SHARE_READ, true},
      {"a reader sharing all", GENERIC_READ, kShareAll, true},
      {"a reader sharing nothing", GENERIC_READ, 0, false},
  };
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "a\nb\n");
  const Lines entries{"a", "b"};
  for (const Holder& h : holders) {
    HANDLE held = CreateFileW(L"velmor.dic", h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << h.name;
    EXPECT_EQ(Load(), h.read ? entries : Lines{}) << h.name;
    CloseHandle(held);
    EXPECT_EQ(Load(), entries) << h.name << ", once closed";
  }
}

// While the game reads the file, no program can write it, cut it or delete
// it; other readers can still open it.
TEST(ExtraFile, NoProgramChangesTheFileWhileItIsRead) {
  struct Opener {
    const char* name;
    DWORD access;
    DWORD disposition;
  };
  const Opener writers[] = {
      {"a writer", GENERIC_WRITE, OPEN_EXISTING},
      {"an appender", FILE_APPEND_DATA, OPEN_EXISTING},
      {"a reader and writer", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING},
      {"one that cuts it", GENERIC_WRITE, TRUNCATE_EXISTING},
      {"one that deletes or renames it", DELETE, OPEN_EXISTING},
  };
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "a\nb\n");
  for (const Opener& w : writers) {
    {
      WordFileReader reading(kExtraFileName);
      ASSERT_TRUE(reading.IsOpen());
      HANDLE writer =
          CreateFileW(L"velmor.dic", w.access, kShareAll, nullptr, w.disposition, 0, nullptr);
      const DWORD error = GetLastError();
      EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << w.name;
      if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
      EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << w.name;
      HANDLE reader =
          CreateFileW(L"velmor.dic", GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
      EXPECT_NE(reader, INVALID_HANDLE_VALUE) << w.name;
      if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
      char bytes[8] = {};
      EXPECT_EQ(reading.ReadUpTo(bytes, sizeof bytes), 4u) << w.name;
      EXPECT_EQ(std::string(bytes, 4), "a\nb\n") << w.name;
    }
    // Once the game is done with it, the same opener can.
    HANDLE writer =
        CreateFileW(L"velmor.dic", w.access, kShareAll, nullptr, w.disposition, 0, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE) << w.name << ", once read";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    dir.Write(kExtraFileName, "a\nb\n");  // the cut emptied it
  }
}
#endif

// The file is read as long as it was when opened: if another program cuts
// it short meanwhile, the lines read so far stay and none is torn beyond
// the end; if it grows, what was added is not read.
TEST(ExtraFile, AFileThatChangesSizeWhileReadKeepsTheLineRules) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "abc\ndef\nghi\n");
  {
    const int fd = open(kExtraFileName, O_RDONLY);
    ASSERT_GE(fd, 0);
    std::filesystem::resize_file(kExtraFileName, 6);  // "abc\nde"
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

#include "game/ExtraFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "game/CyrillicRuns.h"
#include "game/WordFileReader.h"
#include "vcl/Cp1251.h"

namespace velmor {
namespace {

constexpr char kEndOfFile = 0x1A;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = 3;

// Reads up to `room` bytes of a file of unknown size (the files of /proc
// report none) into a block at the end of the list's text, growing the
// block as it fills; returns the bytes read. The block has one byte to
// spare after them.
size_t ReadToEnd(vcl::TStrings& list, WordFileReader& file, size_t room) {
  size_t capacity = std::min<size_t>(64 * 1024, room);
  list.AppendBlock(capacity + 1);
  size_t got = 0;
  while (true) {
    got += file.ReadUpTo(list.Block() + got, capacity - got);
    if (got < capacity || capacity == room) break;
    const size_t more = std::min(capacity, room - capacity);
    list.AppendBlock(more);
    capacity += more;
  }
  list.ShrinkBlock(capacity - got);
  return got;
}

// ---- Telling UTF-8 from Windows-1251 ----
//
// A file without the byte-order mark is read as UTF-8 when its text (up to
// a Ctrl+Z that starts a line, where the file ends) is valid UTF-8 and holds
// at least one multi-byte character. No file of Russian words in
// Windows-1251 is: its letters are the bytes 0xC0..0xFF, and Ё and ё are
// 0xA8 and 0xB8. In UTF-8, 0xC0, 0xC1 and 0xF5..0xFF (А, Б and х..я) never
// occur, and every other byte of 0xC0..0xFF starts a sequence that must go
// on with one to three bytes of 0x80..0xBF, of which Ё and ё are the only
// Russian letters. So each of В..Я would have to be followed by Ё or ё, each
// of а..п by two of them and each of р..ф by three, and a word's last
// letter, followed by a line break, could only be such an Ё or ё: no Russian
// word is made so. A file of ASCII alone holds no multi-byte character and
// is read as it always was. So every word file that worked before is read
// byte for byte as before.
//
// The file is read a piece at a time (see ReadUtf8InPieces), checked while
// it is converted, and read again the usual way when it turns out not to be
// UTF-8: a Windows-1251 file of words at its first Russian letter, in the
// first piece. A file of ASCII alone comes out as it went in.

// Whether the bytes are valid UTF-8.
bool IsUtf8(const char* p, const char* const end) {
  while (p < end) {
    const size_t length =
        vcl::cp1251::DecodeUtf8Char(std::string_view(p, static_cast<size_t>(end - p))).length;
    if (length == 0) return false;
    p += length;
  }
  return true;
}

// ---- UTF-8 into Windows-1251 ----

// Converts the rest of the text by the line rules: CR dropped, a Ctrl+Z
// that starts a line ends the file, and a line with a character that
// Windows-1251 does not hold, or that is not valid UTF-8, is skipped whole
// (with what was written of it; lines start after `out_begin`). When
// `strict`, bytes that are not UTF-8 stop it instead, and it returns false.
bool ConvertUtf8Lines(Cursor& at, char* const end, char* const out_begin, bool strict = false) {
  while (at.in < end) {
    // The careful path takes the bytes where the wide steps stopped.
    const size_t step = ConvertCyrillicRun(at, end);
    const char* const scalar_until =
        step && static_cast<size_t>(end - at.in) > step ? at.in + step : end;
    while (at.in < scalar_until && at.in < end) {
      const char c = *at.in;
      if (c == kEndOfFile && at.last_in == '\n') return true;
      if (c == '\r') {
        at.last_in = *at.in++;
        continue;
      }
      const vcl::cp1251::Utf8Char u =
          vcl::cp1251::DecodeUtf8Char(std::string_view(at.in, static_cast<size_t>(end - at.in)));
      if (strict && u.length == 0) return false;
      const auto byte = u.length ? vcl::cp1251::FromUnicode(u.code_point) : std::nullopt;
      if (byte) {
        *at.out++ = static_cast<char>(*byte);
        at.in += u.length;
        at.last_in = at.in[-1];
        continue;
      }
      char* line = at.out;
      while (line > out_begin && line[-1] != '\n') --line;
      at.out = line;
      char* const lf = static_cast<char*>(std::memchr(at.in, '\n', end - at.in));
      // What is skipped must be UTF-8 too.
      if (strict && !IsUtf8(at.in, lf ? lf : end)) return false;
      at.in = lf ? lf + 1 : end;
      at.last_in = '\n';
    }
  }
  return true;
}

// ---- A UTF-8 file read a piece at a time ----
//
// The list's memory must be cleared by the system before it is first
// written, and that costs as much as reading the bytes into it. Read whole
// into the list, a UTF-8 file of Russian words would have the list clear
// twice the memory its text needs (two bytes a letter, one once turned into
// Windows-1251). So the file is first read through a small buffer, whole
// lines at a time, as UTF-8, and only its text goes into the list. A file
// that turns out not to be UTF-8 is read again from the start the usual
// way: a Windows-1251 file of words is found out at its first Russian
// letter, in the first piece.

#ifdef VELMOR_EXTRA_FILE_PIECE
constexpr size_t kPiece = VELMOR_EXTRA_FILE_PIECE;
#else
constexpr size_t kPiece = 256 * 1024;
#endif
// The first piece is smaller: it is where a Windows-1251 file is found out,
// and all it read is read again.
constexpr size_t kFirstPiece = std::min<size_t>(kPiece, 16 * 1024);
constexpr size_t kBlockStep = size_t{2} << 20;
constexpr size_t kStoreSlack = kCyrillicRunStoreSlack;

// Just after the last LF of the bytes; null when there is none. (The last
// line of a piece is short: the search is too.)
char* LastLineEnd(char* begin, char* end) {
  for (char* p = end; p > begin; --p) {
    if (p[-1] == '\n') return p;
  }
  return nullptr;
}

// Reads the file from where it stands, as UTF-8, and adds its lines: the
// `size` bytes it had when opened, or, when it reported none (0), up to its
// end. True when done with the file. Returns false, having added nothing
// and put the file back where it stood, when the text is not UTF-8 (nor
// marked so) or the list has no room at all.
// Bytes left as they come, as the file fills them at once: what
// std::make_unique_for_overwrite makes, which the browser's C++ library
// (emscripten's libc++ 14) does not have yet.
std::unique_ptr<char[]> UnfilledBytes(size_t count) {
  return std::unique_ptr<char[]>(new char[count]);
}

bool ReadUtf8InPieces(vcl::TStrings& list, WordFileReader& file, size_t size_at_open) {
  const std::optional<uint64_t> start = file.Position();
  if (!start || list.RoomForText() < kStoreSlack + 2) return false;
  const size_t room = list.RoomForText() - kStoreSlack - 1;
  // The most to read: no more than the list can hold.
  const size_t size = size_at_open > 0 ? std::min(size_at_open, room) : room;
  size_t buffer_size = std::min(kFirstPiece, size);
  auto buffer = UnfilledBytes(buffer_size);
  if (size_at_open > 0) list.ReserveText(size + kStoreSlack + 1);
  list.AppendBlock(buffer_size + kStoreSlack + 1);
  size_t written = 0;  // into the list's block
  size_t held = 0;     // at the buffer's start: the unfinished line of the last piece
  size_t left = size;  // of the file, still to read
  bool first = true, marked = false;
  char last_in = '\n';
  while (true) {
    // Whole pieces once the first was UTF-8; twice the buffer for a line
    // longer than it.
    size_t bigger = first ? buffer_size : std::max(buffer_size, std::min(kPiece, size));
    if (held == buffer_size) bigger = std::max(bigger, std::min(buffer_size * 2, size));
    if (bigger > buffer_size) {
      auto grown = UnfilledBytes(bigger);
      std::memcpy(grown.get(), buffer.get(), held);
      buffer = std::move(grown);
      buffer_size = bigger;
    }
    const size_t want = std::min(buffer_size - held, left);
    const size_t got = file.ReadUpTo(buffer.get() + held, want);
    left -= got;
    const bool at_end = got < want || left == 0;
    char* begin = buffer.get();
    char* const end = begin + held + got;
    if (first) {
      first = false;
      marked = end - begin >= static_cast<ptrdiff_t>(kByteOrderMarkSize) &&
               std::memcmp(begin, kByteOrderMark, kByteOrderMarkSize) == 0;
      if (marked) begin += kByteOrderMarkSize;
    }
    // Whole lines, so that no character and no skipped line is cut in two;
    // the rest waits for the next piece.
    char* upto = end;
    if (!at_end) {
      upto = LastLineEnd(begin, end);
    }
    if (upto) {
      const size_t needed = written + static_cast<size_t>(upto - begin) + kStoreSlack + 1;
      if (needed > list.BlockBytes()) {
        // In steps of a huge page: what the block gets, the system clears.
        list.AppendBlock(std::min(std::max(needed - list.BlockBytes(), kBlockStep),
                                  size + kStoreSlack + 1 - list.BlockBytes()));
      }
      char* const block = list.Block();
      Cursor at{begin, block + written, last_in};
      // The mark says UTF-8 whatever follows; without it, bytes that are
      // not UTF-8 say Windows-1251.
      if (!ConvertUtf8Lines(at, upto, block, !marked)) {
        list.EndBlock();
        // Read again from the start, the usual way; a file that cannot go
        // back adds nothing, as a file that cannot be read.
        return !file.SeekTo(*start);
      }
      written = static_cast<size_t>(at.out - block);
      last_in = at.last_in;
      if (at.in < upto) break;  // a Ctrl+Z that starts a line ends the file
    }
    if (at_end) break;
    char* const rest = upto ? upto : begin;
    held = static_cast<size_t>(end - rest);
    std::memmove(buffer.get(), rest, held);
  }
  // A last line without LF gets one; a file of ASCII alone comes out as it
  // went in, as it would have been read anyway.
  if (last_in != '\n') list.Block()[written++] = '\n';
  list.ShrinkBlock(list.BlockBytes() - written);
  list.AddLinesOfBlock(list.RoomForLines());
  return true;
}

// Adds the lines of the `size` bytes just read into the block at the end of
// the list's text (with one byte to spare after them), in place: a line's
// LF becomes its separator. The list stops taking lines when it holds as
// many as it can count, as if the file ended there.
void AddLines(vcl::TStrings& list, size_t size) {
  char* const block = list.Block();
  // Most files have neither CR nor Ctrl+Z: their lines are taken as they
  // stand, in one pass. Text after the last LF is a last line.
  if (size > 0 && block[size - 1] != '\n') {
    block[size] = '\n';  // into the spare byte
  } else {
    list.ShrinkBlock(1);
  }
  if (list.AddLinesOfBlockWithout('\r', kEndOfFile, list.RoomForLines())) return;

  // A line that starts with Ctrl+Z ends the file. (Ctrl+Z is rare in
  // text, so it is what is searched for.)
  for (const char* p = block;
       (p = static_cast<const char*>(std::memchr(p, kEndOfFile, size - (p - block)))); ++p) {
    if (p == block || p[-1] == '\n') {
      size = static_cast<size_t>(p - block);
      break;
    }
  }
  // Text after the last LF is a last line, even if it is only CRs.
  const bool last_line_unended = size > 0 && block[size - 1] != '\n';
  // CRs are never part of an entry: dropped wherever they stand, lines
  // move up over them.
  if (std::memchr(block, '\r', size)) {
    size = static_cast<size_t>(std::remove(block, block + size, '\r') - block);
  }
  if (last_line_unended) block[size++] = '\n';  // into the spare byte
  list.ShrinkBlock(list.BlockBytes() - size);
  list.AddLinesOfBlock(list.RoomForLines());
}

// Adds the lines of a file open for reading (LoadExtraFile's rules).
void Read(vcl::TStrings& list, WordFileReader& file) {
  const size_t size_at_open = file.SizeAtOpen();
  // One byte of room stays for the separator after a last line without LF.
  if (list.RoomForText() < 1) return;
  const size_t room = list.RoomForText() - 1;
  try {
    // Read as long as the file was when opened: what another program
    // appends meanwhile is not read, and a file cut short ends early.
    if (ReadUtf8InPieces(list, file, std::min(size_at_open, room))) return;
    size_t got;
    if (size_at_open > 0) {
      const size_t size = std::min(size_at_open, room);
      list.AppendBlock(size + 1);
      got = file.ReadUpTo(list.Block(), size);
      list.ShrinkBlock(size - got);
    } else {
      got = ReadToEnd(list, file, room);
    }
    AddLines(list, got);
  } catch (const std::bad_alloc&) {
    // No memory for the file: it adds nothing, like a file that cannot be
    // read. No memory for all of its index: the lines indexed so far stay,
    // as if the file ended there, and the rest of its bytes go.
    list.EndBlock();
  }
}

}  // namespace

void ReadExtraFile(vcl::TStrings& list, int fd, size_t size_at_open) {
  WordFileReader file(fd, size_at_open);
  if (file.IsOpen()) Read(list, file);
}

void LoadExtraFile(vcl::TStrings& list, const char* path) {
  WordFileReader file(path);
  if (file.IsOpen()) Read(list, file);
}

}  // namespace velmor

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two questions every command answers, whichever window system the
// game runs on, answered before any window is made. Compiled into each
// program entry, which is given the version.
namespace velmor {

enum class Question { None, Help, Version };

namespace command_line {

constexpr const char* kUsage =
    "Использование: velmor [--help | --version]\n"
    "Тарвилона — игра в слова: соберите слово из его перемешанных букв.\n"
    "(Tarvilona, a word puzzle: rebuild a Russian word from its shuffled letters.)\n"
    "\n"
    "Нажимайте плитки мышью или набирайте буквы: буква нажимает плитку с ней\n"
    "(на латинской раскладке — клавиша, где буква стоит на русской), Backspace\n"
    "забирает последнюю букву, Ctrl+N — новая игра, Ctrl+Q — выход,\n"
    "Page Down и Page Up листают меню, Tab и Shift+Tab ведут по кнопкам,\n"
    "пробел или Enter нажимает выбранную.\n";

// What only the Linux build has: the board said by a screen reader, and Qt's
// scaling of the whole window.
constexpr const char* kLinuxOnly =
    "F2 зачитывает доску через программу экранного доступа (например, Orca).\n"
    "\n"
    "Крупное окно, например при слабом зрении: QT_SCALE_FACTOR=2 velmor\n"
    "(вдвое больше; 3 — втрое).\n";

constexpr const char* kWordsAndOptions =
    "\n"
    "Свои слова: файл velmor.dic в каталоге, из которого запущена игра,\n"
    "по слову в строке, в UTF-8 или Windows-1251.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n";

}  // namespace command_line

// --help or --version, whichever comes first; every other argument is
// ignored. `arguments` leaves out the program's name.
inline Question AskedOnTheCommandLine(const std::vector<std::string_view>& arguments) {
  for (std::string_view argument : arguments) {
    if (argument == "--help") return Question::Help;
    if (argument == "--version") return Question::Version;
  }
  return Question::None;
}

// The answer, as UTF-8 text ending in a line break.
inline std::string Answer(Question question) {
  switch (question) {
    case Question::Help: {
      std::string help = command_line::kUsage;
#ifndef _WIN32
      help += command_line::kLinuxOnly;
#else
      static_cast<void>(command_line::kLinuxOnly);
#endif
      return help + command_line::kWordsAndOptions;
    }
    case Question::Version:
      return "velmor " VELMOR_VERSION "\n";
    case Question::None:
      break;
  }
  return {};
}

}  // namespace velmor

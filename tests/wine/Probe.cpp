/*
 * Runs msaa_probe once for each request and turns what it prints into controls keyed by record
 * name. A child's number and a record's name are matched purely by position in the form's creation
 * order, so both directions, listing and pressing, depend on the same name list. A failure leaves
 * its explanation in error_, which a later success does not clear.
 */
#include "tests/wine/Probe.h"

#include <algorithm>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

// The form's records in the order it creates them.
const std::vector<std::string>& RecordNames() {
  // Built on the first call and kept, so later calls make no further form.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    const auto form = MakeForm();
    for (const auto& control : form->Components()) all.push_back(control->Name());
    return all;
  }();
  return names;
}

}  // namespace

std::optional<std::string> Probe::Run(const std::string& command, const std::string& argument) {
  std::vector<std::string> arguments{command};
  if (!argument.empty()) arguments.push_back(argument);
  auto probe = session_.Start(Program(), arguments, directory_);
  if (!probe) {
    error_ = "msaa_probe did not start";
    return std::nullopt;
  }
  probe->CloseInput();
  std::string output;
  std::optional<int> status;
  // At most 300 waits of 100 ms, the 30 s named in the message below.
  for (int waited = 0; waited < 300 && !status; ++waited) {
    status = probe->WaitForExit(100ms);
    output += probe->TakeOutput();
  }
  output += probe->TakeOutput();
  // An empty status also differs from 0, so a timeout and a non-zero exit both fail here.
  if (status != 0) {
    error_ = "msaa_probe " + command + " " + argument + " ended with status " +
             (status ? std::to_string(*status) : std::string("none, in 30 s")) + ":\n" + output +
             probe->Errors();
    return std::nullopt;
  }
  return output;
}

std::optional<std::map<std::string, ProbedControl>> Probe::List() {
  const auto output = Run("list");
  if (!output) return std::nullopt;
  std::map<std::string, ProbedControl> controls;
  std::istringstream lines(*output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    size_t start = 0;
    // Keeps empty fields: a line ending in a tab still yields a last, empty value.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    ProbedControl c;
    std::istringstream place(fields.size() > 3 ? fields[3] : "");
    if (fields.size() != 6 || !(place >> c.x >> c.y >> c.width >> c.height)) {
      error_ = "a line msaa_probe list should not write: " + line;
      return std::nullopt;
    }
    c.id = fields[0];
    c.role = fields[1];
    c.state = std::stoul(fields[2], nullptr, 16);
    c.name = fields[4];
    c.value = fields[5];
    const size_t number = std::stoul(c.id);
    // Checked before the number is used as an index. With 40 records, 1 to 40 map to entries 0 to
    // 39, and 41 is the announcer.
    if (number < 1 || number > RecordNames().size() + 1) {
      error_ = "a child the form has no record for: " + line;
      return std::nullopt;
    }
    c.control = number > RecordNames().size() ? kAnnouncer : RecordNames()[number - 1];
    controls[c.control] = c;
  }
  // A repeated number overwrites its map entry, so this count exposes duplicates as well as absent
  // children.
  if (controls.size() != RecordNames().size() + 1) {
    error_ = "msaa_probe listed " + std::to_string(controls.size()) + " children for the form's " +
             std::to_string(RecordNames().size()) + " records and the announcer";
    return std::nullopt;
  }
  return controls;
}

bool Probe::Press(const std::string& control) {
  const auto& names = RecordNames();
  const auto it = std::find(names.begin(), names.end(), control);
  if (it == names.end()) {
    error_ = "the form has no record " + control;
    return false;
  }
  // Turns the zero-based position into the child number List reads: the first record is "1".
  return Run("press", std::to_string(it - names.begin() + 1)).has_value();
}

}  // namespace velmor::testing

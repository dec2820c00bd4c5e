#pragma once
// The game's console: status lines on standard output, error reports on standard error.
// Every service prints through here, so tests can read the exact lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace burrow {

// A status line ("✅ Game saved.").
void console_print(std::string_view line);
// An error report ("Invalid padding"), kept apart from the status lines.
void console_error(std::string_view line);

// While alive, collects every console line instead of printing it (tests).
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  void clear();

 private:
  friend void console_print(std::string_view line);
  friend void console_error(std::string_view line);

  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  ConsoleCapture* previous_;
};

}  // namespace burrow

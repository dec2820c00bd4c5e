/*
 * Routes each console line either to the innermost live ConsoleCapture or to its standard stream,
 * flushed line by line. Captures form a stack through previous_, so they must be destroyed in
 * reverse order of construction.
 */
#include "CODE/core/console.h"

#include <cstdio>

namespace burrow {

namespace {

ConsoleCapture*& active_capture() {
  static ConsoleCapture* capture = nullptr;
  return capture;
}

void write_line(std::FILE* stream, std::string_view line) {
  // The view need not be NUL-terminated, so its length is passed explicitly.
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

ConsoleCapture::ConsoleCapture() : previous_(active_capture()) { active_capture() = this; }

ConsoleCapture::~ConsoleCapture() { active_capture() = previous_; }

void ConsoleCapture::clear() {
  lines_.clear();
  errors_.clear();
}

void console_print(std::string_view line) {
  if (ConsoleCapture* c = active_capture()) {
    c->lines_.emplace_back(line);
    return;
  }
  write_line(stdout, line);
}

void console_error(std::string_view line) {
  if (ConsoleCapture* c = active_capture()) {
    c->errors_.emplace_back(line);
    return;
  }
  write_line(stderr, line);
}

}  // namespace burrow

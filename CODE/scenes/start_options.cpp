/*
 * Turns the argument list into a StartOptions, then decides whether the program ends before a
 * window opens. Parsing stops at the first refusal and keeps it as text in `error`; nothing is
 * printed until exit_before_start, which looks at `help` before `error`.
 */
#include "CODE/scenes/start_options.h"

#include <charconv>

#include "CODE/scenes/game_scenes.h"

namespace burrow {

namespace {

constexpr int SCREENSHOT_FRAMES = 30;

bool parse_frames(const std::string& text, int& frames) {
  const char* end = text.data() + text.size();
  // from_chars skips no spaces, and the test on `stop` refuses trailing text: "30x" reads 30 but
  // stops at the x. A number too large for int comes back as a fault.
  const auto [stop, fault] = std::from_chars(text.data(), end, frames);
  return fault == std::errc{} && stop == end && frames > 0;
}

}  // namespace

StartOptions parse_start_options(const std::vector<std::string>& args) {
  StartOptions options;
  options.scene = FIRST_SCENE;
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string& option = args[i];
    if (option == "--help" || option == "-h") {
      // Returning here skips the scene check below, so an unknown scene named earlier does not
      // hide the help. An earlier refusal has already ended the loop.
      options.help = true;
      return options;
    }
    const bool is_option = option == "--scene" || option == "--screenshot" || option == "--frames";
    if (!is_option) {
      options.error = "unknown option " + option;
    } else if (i + 1 >= args.size()) {
      options.error = option + " needs a value";
    } else if (const std::string& value = args[++i]; option == "--scene") {
      options.scene = value;
    } else if (option == "--screenshot") {
      options.run.screenshot_path = value;
    } else if (!parse_frames(value, options.run.max_frames)) {
      options.error = "--frames needs a whole number above 0, not " + value;
    }
  }
  if (options.error.empty() && !game_scene_exists(options.scene))
    options.error = "unknown scene " + options.scene + " (a level such as SCENES/level_1_15, or " +
                    FIRST_SCENE + ")";
  if (!options.run.screenshot_path.empty() && options.run.max_frames <= 0) options.run.max_frames = SCREENSHOT_FRAMES;
  return options;
}

std::optional<int> exit_before_start(const StartOptions& options, std::FILE* out, std::FILE* err) {
  if (options.help) {
    std::fprintf(out,
                 "%s\n\n"
                 "Burrow, a puzzle game: lead every rabbit into the hole within the turn budget.\n\n"
                 "  --scene PATH      open this scene in place of the world map\n"
                 "                    (a level such as SCENES/level_1_15, or %s)\n"
                 "  --frames N        stop after N frames\n"
                 "  --screenshot PNG  write the last frame as a PNG (after 30 frames unless --frames)\n"
                 "  --help, -h        print this and exit\n",
                 START_USAGE, FIRST_SCENE);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(err, "burrow: %s\n%s\n", options.error.c_str(), START_USAGE);
    return 2;
  }
  return std::nullopt;
}

}  // namespace burrow

#pragma once
// The settings screen's nodes: four rows of options (`on/on_hole`, `off/off_hole`,
// `m_volume/m`..`m5`, `sfx_volume/sfx`..`sfx5`, `difficulty/d1`..`d3`), their labels and
// the back button `Back_button_settings`, with each option's hover wired to the screen.
#include <memory>

#include "CODE/settings/settings_screen.h"

namespace burrow {

// The screen as it stands at its station; its top-left corner is the view's.
std::unique_ptr<settings_screen> build_settings_screen();

}  // namespace burrow

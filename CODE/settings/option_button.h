#pragma once
// One option of the settings screen: at the fixed rate, a "click" just pressed while its
// `Rotator` highlight is shown fires its one signal. `carrot` is its selection mark.
// The fifteen options differ only in the signal's name and in what the screen does with
// it, so one class serves them all and carries the name.
#include <string>

#include "engine/control.h"
#include "engine/signal.h"

namespace burrow {

class OptionButton : public engine::Control {
 public:
  OptionButton(std::string name, std::string signal_name)
      : engine::Control(std::move(name)), signal_name(std::move(signal_name)) {}

  // "fullscreen_on", "m_2", "d1", ...
  const std::string signal_name;
  engine::Signal<> signal;

  void physics_process(double delta) override;
};

}  // namespace burrow

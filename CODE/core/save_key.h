#pragma once
// The AES-256 key of the progress files: the 32 bytes of the SAVE_KEY build setting.
// Never print or log it.
#include <string>

namespace burrow {

std::string build_save_key();

}  // namespace burrow

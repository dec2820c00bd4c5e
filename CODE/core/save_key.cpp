#include "CODE/core/save_key.h"

// Generated into the build folder by CODE/CMakeLists.txt.
#include "save_key_bytes.h"

namespace burrow {

std::string build_save_key() {
  const auto* bytes = generated::SAVE_KEY_BYTES;
  return std::string(reinterpret_cast<const char*>(bytes), sizeof generated::SAVE_KEY_BYTES);
}

}  // namespace burrow

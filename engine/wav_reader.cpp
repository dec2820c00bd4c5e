/*
 * Opening walks the chunks from byte 12 until it meets a "data" chunk, keeping the fields of the
 * "fmt " chunk met on the way, and returns a reader that owns the still open file. Each mono read
 * then seeks from the stored data offset, so ranges can be asked for in any order. The file
 * position and the byte buffer are shared by all reads of one reader, so two reads must not
 * overlap in time.
 */
#include "engine/wav_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t read_u32(const char* b) {
  const auto* u = reinterpret_cast<const unsigned char*>(b);
  return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24;
}
std::uint16_t read_u16(const char* b) {
  const auto* u = reinterpret_cast<const unsigned char*>(b);
  return std::uint16_t(u[0] | u[1] << 8);
}

bool read_at(std::FILE* file, long at, char* out, std::size_t size) {
  return std::fseek(file, at, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::unique_ptr<WavReader> WavReader::open(const std::string& path, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  long size = -1;
  if (file && std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
  if (size < 0) {
    error = "file missing or unreadable";
    return nullptr;
  }
  char head[16];
  // The RIFF size in bytes 4 to 7 is not checked; chunks are measured against the real file size
  // instead.
  if (size < 12 || !read_at(file.get(), 0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  for (long at = 12; at + 8 <= size;) {
    if (!read_at(file.get(), at, head, 8)) break;
    const std::string id(head, 4);
    const long chunk = static_cast<long>(read_u32(head + 4));
    const long body = at + 8;
    // The loop condition keeps `body` within `size`, so the subtraction can't go negative.
    if (chunk > size - body) {
      error = "chunk \"" + id + "\" runs past the end of the file";
      return nullptr;
    }
    if (id == "fmt ") {
      if (chunk < 16 || !read_at(file.get(), body, head, 16)) {
        error = "\"fmt \" chunk too short";
        return nullptr;
      }
      format = read_u16(head);
      channels = read_u16(head + 2);
      rate = static_cast<int>(read_u32(head + 4));
      bits = read_u16(head + 14);
    } else if (id == "data") {
      if (channels == 0) error = "\"data\" chunk before \"fmt \" chunk";
      else if (format != 1 || bits != 16) error = "not 16-bit PCM";
      else if (channels > 8 || rate <= 0) error = "bad channel count or sample rate";
      if (!error.empty()) return nullptr;
      std::unique_ptr<WavReader> reader(new WavReader());
      // Until this release each early return closes the file through FileCloser; from here the
      // destructor does it.
      reader->file_ = file.release();
      reader->data_offset_ = body;
      // Two bytes per sample, rounded down: 1003 bytes of stereo give 250 frames and the odd 3
      // bytes are ignored.
      reader->frames_ = static_cast<std::size_t>(chunk) / (2 * static_cast<std::size_t>(channels));
      reader->channels_ = channels;
      reader->rate_ = rate;
      return reader;
    }
    at = body + chunk + (chunk & 1);  // chunks are padded to an even size
  }
  error = "no \"data\" chunk";
  return nullptr;
}

WavReader::~WavReader() {
  if (file_) std::fclose(file_);
}

std::size_t WavReader::read_mono(std::size_t first, std::size_t count, float* out) {
  if (first >= frames_) return 0;
  count = std::min(count, frames_ - first);
  const std::size_t frame_bytes = 2 * static_cast<std::size_t>(channels_);
  bytes_.resize(count * frame_bytes);
  const long at = data_offset_ + static_cast<long>(first * frame_bytes);
  if (std::fseek(file_, at, SEEK_SET) != 0) return 0;
  // A short read keeps whole frames only: 10 bytes of stereo count as 2.
  count = std::fread(bytes_.data(), 1, bytes_.size(), file_) / frame_bytes;
  for (std::size_t f = 0; f < count; ++f) {
    float sum = 0;
    for (int c = 0; c < channels_; ++c) {
      // The cast restores the sign: 0xFFFF becomes -1, and 0x8000 becomes -32768, which scales to
      // exactly -1.0.
      const auto v = static_cast<std::int16_t>(read_u16(bytes_.data() + (f * channels_ + c) * 2));
      sum += static_cast<float>(v) / 32768.0f;
    }
    out[f] = sum / static_cast<float>(channels_);
  }
  return count;
}

}  // namespace engine

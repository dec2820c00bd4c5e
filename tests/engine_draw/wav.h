/*
 * Assembles a WAV image in a string, with two writers that append integers low byte first whatever
 * the host's byte order. The fmt and data bodies are built before the output, because their sizes
 * go into headers that precede them.
 */
#pragma once
// Builds WAV files in memory for the loader tests.
#include <cstdint>
#include <string>
#include <vector>

inline void put_u32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void put_u16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV of interleaved samples.
inline std::string make_wav(const std::vector<std::int16_t>& samples, int channels = 1, int rate = 44100,
                            int bits = 16, int format = 1) {
  std::string fmt;
  put_u16(fmt, static_cast<std::uint16_t>(format));
  put_u16(fmt, static_cast<std::uint16_t>(channels));
  put_u32(fmt, static_cast<std::uint32_t>(rate));
  put_u32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put_u16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
  put_u16(fmt, static_cast<std::uint16_t>(bits));
  std::string data;
  // Each sample takes two bytes whatever bits says; bits changes only the header fields.
  for (auto v : samples) put_u16(data, static_cast<std::uint16_t>(v));
  std::string out = "RIFF";
  // Counts "WAVE" (4) and two chunk headers (8 each) besides the bodies: two samples give 4 + 8 +
  // 16 + 8 + 4 = 40.
  put_u32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  out += "WAVEfmt ";
  put_u32(out, static_cast<std::uint32_t>(fmt.size()));
  out += fmt;
  out += "data";
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  return out;
}

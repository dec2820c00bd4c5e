#pragma once
// Reads 16-bit PCM WAV files: the header is checked once, then samples are decoded a range
// at a time, mixed down to mono. Effects are read whole; music is read a block at a time
// while it plays, so a long track never sits in memory.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

class WavReader {
 public:
  // Opens `path` and checks its chunks. Null on failure, with `error` saying what is wrong
  // ("not a RIFF/WAVE file", "not 16-bit PCM", ...).
  static std::unique_ptr<WavReader> open(const std::string& path, std::string& error);
  ~WavReader();
  WavReader(const WavReader&) = delete;
  WavReader& operator=(const WavReader&) = delete;

  int rate() const { return rate_; }
  std::size_t frames() const { return frames_; }

  // Decodes frames [first, first + count) (clipped to the track) as mono floats into `out`;
  // returns how many were written. A failed read gives fewer.
  std::size_t read_mono(std::size_t first, std::size_t count, float* out);

 private:
  WavReader() = default;

  std::FILE* file_ = nullptr;
  long data_offset_ = 0;
  std::size_t frames_ = 0;
  int channels_ = 0;
  int rate_ = 0;
  std::string bytes_;  // the raw samples of the last read
};

}  // namespace engine

#pragma once
// The progress files' envelope: 16 random IV bytes, then the AES-256-CBC ciphertext of the
// PKCS#7-padded text. No header, no checksum: a file is known only by opening it.
// Byte strings are held in std::string (binary-safe).
#include <string>
#include <string_view>

namespace burrow::envelope {

inline constexpr std::size_t IV_SIZE = 16;
inline constexpr std::size_t BLOCK_SIZE = 16;
inline constexpr std::size_t KEY_SIZE = 32;

// Appends block_size - (size % block_size) bytes, each holding that count (1..block_size).
std::string pkcs7_pad(const std::string& data, int block_size);
// Drops as many trailing bytes as the last byte says. A last byte outside 1..16, or larger
// than the data, is reported as "Invalid padding" and the data comes back unchanged.
std::string pkcs7_unpad(const std::string& data);

// 16 cryptographically random bytes; empty if the system cannot supply them.
std::string random_iv();

// AES-256-CBC over whole blocks, no padding of its own. Empty when the key is not 32 bytes,
// the IV not 16, the input empty or not whole blocks, or the cipher fails.
std::string aes_encrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string aes_decrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace burrow::envelope

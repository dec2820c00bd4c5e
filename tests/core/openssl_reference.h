#pragma once
// Decrypts a progress file with OpenSSL's own PKCS#7 handling, independently of the game's
// padding code: what any standard AES-256-CBC tool would read from the file.
#include <openssl/evp.h>

#include <optional>
#include <string>

namespace core_test {

inline std::optional<std::string> reference_decrypt(const std::string& file,
                                                    const std::string& key) {
  if (file.size() < 16 || key.size() != 32) return std::nullopt;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* iv = reinterpret_cast<const unsigned char*>(file.data());
  std::string out(file.size(), '\0');
  int n = 0, tail = 0;
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, iv) == 1 &&
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                              reinterpret_cast<const unsigned char*>(file.data()) + 16,
                              static_cast<int>(file.size() - 16)) == 1 &&
            EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  out.resize(static_cast<std::size_t>(n + tail));
  return out;
}

// Encrypts like any standard tool would (OpenSSL's padding), for files the game must read.
inline std::string reference_encrypt(const std::string& plain, const std::string& key,
                                     const std::string& iv) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::string out(plain.size() + 32, '\0');
  int n = 0, tail = 0;
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                     reinterpret_cast<const unsigned char*>(key.data()),
                     reinterpret_cast<const unsigned char*>(iv.data()));
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(n + tail));
  return iv + out;
}

}  // namespace core_test

/*
 * Provides the steps that build and open an encrypted progress file: PKCS#7 padding, a random IV
 * and AES-256-CBC through OpenSSL. Padding is separate from the cipher, so a writer pads and then
 * encrypts, while a reader decrypts and then unpads. Cipher and IV failures come back as empty
 * strings, which callers must test for.
 */
#include "CODE/core/save_envelope.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "CODE/core/console.h"

namespace burrow::envelope {

namespace {

// The padding bound is fixed at one AES block, whatever block size padded the data.
constexpr unsigned MAX_PADDING = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string run_cipher(std::string_view in, std::string_view key, std::string_view iv,
                       bool encrypt) {
  // Empty input is refused, so an empty result can only mean failure.
  if (key.size() != KEY_SIZE || iv.size() != IV_SIZE || in.empty() || in.size() % BLOCK_SIZE != 0)
    return {};
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return {};
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    return {};
  // The text is padded (and unpadded) by our own PKCS#7 steps.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // OpenSSL may ask for up to one block more than the input, so the buffer has that spare; resize
  // trims it to the bytes written.
  std::string out(in.size() + BLOCK_SIZE, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int tail = 0;
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return {};
  if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1) return {};
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

std::string pkcs7_pad(const std::string& data, int block_size) {
  if (block_size < 1 || block_size > 255) return data;
  const auto size = static_cast<std::size_t>(block_size);
  // Data that already fills its blocks still gains a full one: at block size 16, 32 bytes get 16
  // more, while 30 get 2. So there is a count byte at the end for pkcs7_unpad to read.
  const std::size_t count = size - data.size() % size;
  std::string out = data;
  out.append(count, static_cast<char>(count));
  return out;
}

std::string pkcs7_unpad(const std::string& data) {
  if (data.empty()) return data;
  // Goes through unsigned char because plain char may be signed, and a byte of 200 would then read
  // as negative.
  const unsigned count = static_cast<unsigned char>(data.back());
  if (count < 1 || count > MAX_PADDING || count > data.size()) {
    console_error("Invalid padding");
    return data;
  }
  return data.substr(0, data.size() - count);
}

std::string random_iv() {
  std::string iv(IV_SIZE, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), static_cast<int>(iv.size())) != 1)
    return {};
  return iv;
}

std::string aes_encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return run_cipher(plain, key, iv, true);
}

std::string aes_decrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return run_cipher(cipher, key, iv, false);
}

}  // namespace burrow::envelope

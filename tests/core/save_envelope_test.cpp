// The progress files' envelope: PKCS#7 padding and the AES-256-CBC steps around it.
#include "CODE/core/save_envelope.h"

#include <gtest/gtest.h>

#include "CODE/core/console.h"
#include "CODE/core/save_manager.h"
#include "openssl_reference.h"

namespace env = burrow::envelope;

namespace {
// AES-256 takes a 32-byte key and CBC a 16-byte IV, and these two strings have exactly those
// lengths; the rejection test below swaps in shorter ones.
const std::string KEY = "0123456789abcdefghijklmnopqrstuv";
const std::string IV = "fedcba9876543210";
}  // namespace

TEST(SaveEnvelope, PaddingAddsOneToSixteenBytesOfItsOwnCount) {
  struct Case {
    std::size_t size, padded;
  };
  // The pad length is 16 - size % 16. Data that already fills its blocks therefore gains a whole
  // extra block (16 becomes 32, 48 becomes 64), so the last byte is a pad count for whole blocks
  // too.
  for (Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{47, 48}, Case{48, 64},
                 Case{100, 112}}) {
    const std::string data(c.size, 'x');
    const std::string padded = burrow::SaveManager::pkcs7_pad(data, 16);
    ASSERT_EQ(padded.size(), c.padded) << c.size;
    EXPECT_EQ(padded.substr(0, c.size), data);
    // Each pad byte holds the pad length: 47 bytes gain one byte of value 1, 100 bytes gain twelve
    // bytes of value 12.
    EXPECT_EQ(padded.substr(c.size),
              std::string(c.padded - c.size, static_cast<char>(c.padded - c.size)));
    EXPECT_EQ(burrow::SaveManager::pkcs7_unpad(padded), data) << c.size;
  }
}

TEST(SaveEnvelope, UnpadTrustsTheLastByteWithinOneToSixteen) {
  struct Case {
    std::string in, out;
    bool invalid;
  };
  // A count that is 0, above 16 or larger than the data returns the input unchanged and reports
  // one error. Empty input is returned silently.
  const Case cases[] = {
      {"", "", false},
      {"abc\x03\x03\x03", "abc", false},
      {"abc\x07\x01", "abc\x07", false},                         // only the last byte is read
      {std::string("abc\0", 4), std::string("abc\0", 4), true},  // 0
      {"abcdefghijklmnopq\x11", "abcdefghijklmnopq\x11", true},  // 17
      {"ab\x05", "ab\x05", true},                                // longer than the data
      {std::string(16, '\x10'), "", false},
  };
  for (const Case& c : cases) {
    burrow::ConsoleCapture console;
    EXPECT_EQ(env::pkcs7_unpad(c.in), c.out);
    EXPECT_EQ(console.errors(),
              c.invalid ? std::vector<std::string>{"Invalid padding"} : std::vector<std::string>{});
    EXPECT_TRUE(console.lines().empty());
  }
}

TEST(SaveEnvelope, CipherMatchesStandardAesCbcWithPkcs7) {
  const std::string text = R"({"1":{"access":true}})";
  // The text is 21 bytes, so padding adds 11 and the cipher covers two blocks.
  const std::string cipher = env::aes_encrypt(env::pkcs7_pad(text, 16), KEY, IV);
  ASSERT_EQ(cipher.size(), 32u);
  // The reference helpers work on the IV followed by the ciphertext, so the IV is put in front
  // here.
  EXPECT_EQ(core_test::reference_decrypt(IV + cipher, KEY), text);
  EXPECT_EQ(core_test::reference_encrypt(text, KEY, IV), IV + cipher);
  EXPECT_EQ(env::pkcs7_unpad(env::aes_decrypt(cipher, KEY, IV)), text);
}

TEST(SaveEnvelope, CipherYieldsNothingForUnusableInput) {
  const std::string block(16, 'b');
  EXPECT_TRUE(env::aes_encrypt(block, "short key", IV).empty());
  EXPECT_TRUE(env::aes_encrypt(block, KEY, "short iv").empty());
  EXPECT_TRUE(env::aes_encrypt("", KEY, IV).empty());
  EXPECT_TRUE(env::aes_decrypt(std::string(15, 'c'), KEY, IV).empty());
  EXPECT_TRUE(env::aes_decrypt(std::string(33, 'c'), KEY, IV).empty());
  // Decryption does not look at padding, so any whole block under a usable key and IV gives back a
  // block of the same size; judging the padding is left to pkcs7_unpad.
  EXPECT_EQ(env::aes_decrypt(block, KEY, IV).size(), 16u);
  const std::string a = env::random_iv(), b = env::random_iv();
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}

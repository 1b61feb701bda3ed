#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "containers/SeededHash.h"
#include "platform/Spawn.h"
#include "support/TestSupport.h"

namespace {

namespace field = containers::field;
using containers::seededHash;

__extension__ typedef unsigned __int128 Wide;

std::uint64_t reference(Wide value) { return static_cast<std::uint64_t>(value % field::kPrime); }

// The field's elements at its edges and a spread of others, and the largest value the text
// hash multiplies (a sum of an element and a 7-byte piece).
std::vector<std::uint64_t> operands() {
  std::vector<std::uint64_t> values = {0,
                                       1,
                                       2,
                                       field::kPrime - 1,
                                       field::kPrime - 2,
                                       field::kPrime / 2,
                                       std::uint64_t{1} << 32,
                                       (std::uint64_t{1} << 32) - 1,
                                       std::uint64_t{1} << 60,
                                       field::kPrime - 1 + (std::uint64_t{1} << 56)};
  std::mt19937_64 random(2024);
  for (int i = 0; i < 60; ++i) values.push_back(random() % field::kPrime);
  return values;
}

TEST(SeededHashTest, FieldArithmeticIsModuloItsPrime) {
  const std::vector<std::uint64_t> values = operands();
  for (std::uint64_t a : values)
    for (std::uint64_t b : values) {
      SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
      ASSERT_EQ(field::mul(a, b), reference(Wide{a} * b));
      if (a < field::kPrime && b < field::kPrime) {
        ASSERT_EQ(field::add(a, b), reference(Wide{a} + b));
      }
    }
}

TEST(SeededHashTest, TheKeyIsFixedWithinAProcess) {
  const std::uint64_t point = field::point();
  EXPECT_EQ(field::point(), point);
  EXPECT_GE(point, 512u);  // neither 0 nor 1 nor near the prime
  EXPECT_LT(point, field::kPrime - 512);
  const std::string text = "Shop::com::acme::Order";
  const std::uint64_t hash = seededHash(text);
  EXPECT_EQ(seededHash(text), hash);
  EXPECT_EQ(seededHash(std::string(text)), hash);  // of the text, not of where it is
}

// Read from a file that a child run of this test names: its key and a hash.
const char* const kChildOutput = "DEPLOY_SEEDED_HASH_OUT";

TEST(SeededHashTest, TheKeyIsDrawnAnewForEachProcess) {
  const std::string text = "Shop::com::acme::Order";
  if (const char* out = std::getenv(kChildOutput)) {  // the child's part: tell what it drew
    std::ofstream(out) << field::point() << ' ' << seededHash(text) << '\n';
    return;
  }
  testsupport::ScopedTempDir dir;
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  std::vector<std::string> drawn = {std::to_string(field::point()) + ' ' + std::to_string(seededHash(text))};
  for (int child = 0; child < 2; ++child) {
    const std::string out = (dir.path() / ("child" + std::to_string(child))).string();
    testsupport::ScopedVariable variable(kChildOutput, out.c_str());
    const spawn::Outcome run =
        spawn::run({self, "--gtest_filter=SeededHashTest.TheKeyIsDrawnAnewForEachProcess"}, "");
    ASSERT_TRUE(run.succeeded()) << run.describe() << "\n" << run.output;
    std::string point, hash;
    std::ifstream(out) >> point >> hash;
    drawn.push_back(point + ' ' + hash);
  }
  EXPECT_NE(drawn[1], drawn[0]);
  EXPECT_NE(drawn[2], drawn[0]);
  EXPECT_NE(drawn[2], drawn[1]);
}

// Each byte of a text counts wherever it stands, in whole pieces and in the last; texts that
// differ only in trailing zeros differ; and no byte after the text is read (each text below
// ends where its heap block does, so a read past it would be caught by the sanitizers).
TEST(SeededHashTest, EveryByteAndTheLengthCountAndNothingPastTheTextIsRead) {
  for (std::size_t length = 0; length <= 40; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::unique_ptr<char[]> text(new char[length]);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
    const std::uint64_t hash = seededHash({text.get(), length});
    for (std::size_t i = 0; i < length; ++i) {
      const char was = text[i];
      text[i] = static_cast<char>(was ^ 0x01);
      ASSERT_NE(seededHash({text.get(), length}), hash) << "byte " << i;
      text[i] = was;
    }
  }
  std::vector<std::uint64_t> zeros;
  for (std::size_t length = 0; length <= 24; ++length) zeros.push_back(seededHash(std::string(length, '\0')));
  for (std::size_t i = 0; i < zeros.size(); ++i)
    for (std::size_t j = i + 1; j < zeros.size(); ++j)
      ASSERT_NE(zeros[i], zeros[j]) << i << " and " << j << " zeros";
}

}  // namespace

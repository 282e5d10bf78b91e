// Damaged copies of input files for the tests that read them: a fixed-seed generator, and byte
// flips, truncations, deleted and repeated lines (byte runs for binary input) and inserted
// garbage, each described so that a failing case can be made again.
#ifndef QZ_TESTS_CHEM_FORMATS_DISPATCH_QZMUTATIONTESTING_H
#define QZ_TESTS_CHEM_FORMATS_DISPATCH_QZMUTATIONTESTING_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t
#include <string>   // for std::string

namespace QZMutationTesting {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; 0 for n 0.
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_;
};

enum class MutationKind { FlipByte, Truncate, DeleteLine, DuplicateLine, InsertGarbage };

// What was done, for the failure message, and the byte range it touched in the original.
struct Mutation {
  MutationKind kind = MutationKind::FlipByte;
  size_t at = 0;
  size_t length = 0;
  std::string description;
};

namespace Detail {

// The line around position (with its line end), or for binary input a run of 1 to 64 bytes there.
inline void SpanAt(const std::string& text, size_t position, bool binary, Random& random,
                   size_t& begin, size_t& end) {
  if (binary) {
    begin = position;
    end = begin + 1 + random.Below(64);
    if (end > text.size()) end = text.size();
    return;
  }
  begin = text.rfind('\n', position == 0 ? 0 : position - 1);
  begin = begin == std::string::npos || position == 0 ? 0 : begin + 1;
  end = text.find('\n', position);
  end = end == std::string::npos ? text.size() : end + 1;
}

// Bytes that parsers of these formats look for, and now and then any byte at all.
inline std::string Garbage(Random& random) {
  static const char kTokens[] = "0123456789 .-+\n\r\t$><M{}[]\",:AZaz*#";
  std::string bytes(1 + random.Below(16), ' ');
  for (char& c : bytes) {
    const size_t pick = random.Below(4);
    if (pick == 0) {
      c = static_cast<char>(random.Below(256));
    } else {
      c = kTokens[random.Below(sizeof kTokens - 1)];
    }
  }
  return bytes;
}

inline std::string Printable(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace Detail

// One random mutation of a non-empty original.
inline std::string Mutate(const std::string& original, bool binary, Random& random,
                          Mutation& made) {
  std::string text = original;
  made = Mutation();
  made.kind = static_cast<MutationKind>(random.Below(5));
  made.at = random.Below(text.size());
  size_t begin = 0;
  size_t end = 0;
  switch (made.kind) {
    case MutationKind::FlipByte: {
      const unsigned char old = static_cast<unsigned char>(text[made.at]);
      text[made.at] = static_cast<char>(old ^ (1 + random.Below(255)));
      made.length = 1;
      made.description = "byte " + std::to_string(made.at) + " " +
                         Detail::Printable(std::string(1, static_cast<char>(old))) + " -> " +
                         Detail::Printable(text.substr(made.at, 1));
      break;
    }
    case MutationKind::Truncate:
      made.length = text.size() - made.at;
      text.resize(made.at);
      made.description = "cut at byte " + std::to_string(made.at);
      break;
    case MutationKind::DeleteLine:
    case MutationKind::DuplicateLine: {
      Detail::SpanAt(text, made.at, binary, random, begin, end);
      const std::string span = text.substr(begin, end - begin);
      made.at = begin;
      made.length = end - begin;
      const bool deleted = made.kind == MutationKind::DeleteLine;
      if (deleted) {
        text.erase(begin, end - begin);
      } else {
        text.insert(end, span);
      }
      made.description = std::string(deleted ? "deleted" : "repeated") + " bytes " +
                         std::to_string(begin) + "-" + std::to_string(end) + " \"" +
                         Detail::Printable(span.substr(0, 60)) + "\"";
      break;
    }
    case MutationKind::InsertGarbage: {
      const std::string garbage = Detail::Garbage(random);
      text.insert(made.at, garbage);
      made.description =
          "inserted \"" + Detail::Printable(garbage) + "\" at byte " + std::to_string(made.at);
      break;
    }
  }
  return text;
}

}  // namespace QZMutationTesting

#endif

#include "maestro/qzmaestronestinglimit.h"

#include <algorithm>  // for std::min
#include <string>     // for std::to_string

#if defined(__SSE2__)
#include <emmintrin.h>  // for _mm_loadu_si128, _mm_cmpeq_epi8, _mm_movemask_epi8
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>  // for _mm256_loadu_si256, _mm256_cmpeq_epi8, _mm256_movemask_epi8
#endif

#include "foundation/qzcharclass.h"   // for QZSystem::QZIsDigit, QZIsBlankTabOrLineEnd
#include "maestro/qzmaestroerrors.h"  // for MaestroParseError

namespace QZMaestro {

namespace {

using QZSystem::QZIsDigit;

// maeparser's whitespace; anything else is part of a token.
constexpr bool IsSpace(char c) { return QZSystem::QZIsBlankTabOrLineEnd(c); }

uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
  return b != 0 && a > ~uint64_t{0} / b ? ~uint64_t{0} : a * b;
}

}  // namespace

void MaestroNestingScan::Scan(const char* text, size_t size) { ScanUntil(text, size, false); }

size_t MaestroNestingScan::ScanToBlockEnd(const char* text, size_t size) {
  return ScanUntil(text, size, true);
}

namespace {

// The bytes that end a run: maeparser's whitespace when kSpaces, and each of kChars. Names,
// comments and quoted values are passed over 16 bytes at a time: a property name is mostly longer
// than the few instructions a block costs.
template <bool kSpaces, char... kChars>
struct RunEnders {
  // Whitespace takes in the newline: a run that ends at it lies within a line.
  static constexpr bool kCrossesLines = !kSpaces;
  static constexpr bool Ends(char c) { return (kSpaces && IsSpace(c)) || ((c == kChars) || ...); }
  // Bit k for byte k of the 16 bytes at text.
  static uint32_t Ends16(const char* text) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i ends = _mm_setzero_si128();
    if constexpr (kSpaces) {
      // A byte that reads '\r' once its bit 2 is set was '\t' or '\r'.
      ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                          _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
      ends = _mm_or_si128(
          ends, _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(4)), _mm_set1_epi8('\r')));
    }
    ((ends = _mm_or_si128(ends, _mm_cmpeq_epi8(v, _mm_set1_epi8(kChars)))), ...);
    return static_cast<uint32_t>(_mm_movemask_epi8(ends));
#else
    uint32_t bits = 0;
    for (int k = 0; k < 16; ++k) bits |= static_cast<uint32_t>(Ends(text[k])) << k;
    return bits;
#endif
  }
};

using Newlines = RunEnders<false, '\n'>;

// The end of the run of text[from, size) before the first byte that Enders ends it with;
// newlines counted.
template <typename Enders>
size_t RunEnd(const char* text, size_t from, size_t size, size_t& line) {
  size_t i = from;
  for (; size - i >= 16; i += 16) {
    const uint32_t ends = Enders::Ends16(text + i);
    if constexpr (Enders::kCrossesLines) {
      uint32_t newlines = Newlines::Ends16(text + i);
      if (ends) newlines &= (ends & (0u - ends)) - 1;  // those before the first end
      for (; newlines != 0; newlines &= newlines - 1) ++line;
    }
    if (ends) return i + static_cast<size_t>(__builtin_ctz(ends));
  }
  for (; i < size && !Enders::Ends(text[i]); ++i) {
    if constexpr (Enders::kCrossesLines) line += text[i] == '\n';
  }
  return i;
}

// The end of the whitespace of text[from, size) that starts at from; newlines counted. An indent
// takes a few bytes, a blank line more: 16 bytes at a time where they are there. In line in the
// scan's loops, which pass here between nearly every two tokens of a block's head.
__attribute__((always_inline)) inline size_t SpaceRunEnd(const char* text, size_t from, size_t size,
                                                         size_t& line) {
  size_t i = from;
  for (; size - i >= 16; i += 16) {
    const uint32_t tokens = ~RunEnders<true>::Ends16(text + i) & 0xFFFFu;
    uint32_t newlines = Newlines::Ends16(text + i);
    if (tokens) newlines &= (tokens & (0u - tokens)) - 1;  // those before the first token byte
    for (; newlines != 0; newlines &= newlines - 1) ++line;
    if (tokens) return i + static_cast<size_t>(__builtin_ctz(tokens));
  }
  for (; i < size && IsSpace(text[i]); ++i) line += text[i] == '\n';
  return i;
}

}  // namespace

// Most bytes leave the state as it is, and are passed over here in runs: whitespace between
// tokens, the body of a bare token or a name, a quoted value up to its next quote or backslash, a
// comment up to its end. Returns `from` when the next byte is to be stepped through.
// Inlined into the scan's loop, which calls it for every run.
__attribute__((always_inline)) inline size_t MaestroNestingScan::SkipRun(const char* text,
                                                                      size_t from, size_t size) {
  size_t end = from;
  if (in_comment_) {
    end = RunEnd<RunEnders<false, '#'>>(text, from, size, line_);
  } else {
    switch (state_) {
      case State::BareValue:
        end = RunEnd<RunEnders<true>>(text, from, size, line_);
        break;
      case State::BlockName:
        end = RunEnd<RunEnders<true, '{', '[', ':'>>(text, from, size, line_);
        break;
      case State::PropertyName:
        end = RunEnd<RunEnders<true, ':', '{'>>(text, from, size, line_);
        break;
      case State::BlockString:
      case State::TableString:
        end = RunEnd<RunEnders<false, '"', '\\'>>(text, from, size, line_);
        break;
      case State::Stopped:
        end = size;
        break;
      case State::RowsDigits:
      case State::PropertyColons:
      case State::TableEndColons:
      case State::BlockStringEscape:
      case State::TableStringBackslash:
        return from;
      default:  // between tokens
        end = SpaceRunEnd(text, from, size, line_);
        if (end > from) {
          at_space_ = true;
          space_offset_ = end;
        }
        return end;
    }
  }
  if (end > from) at_space_ = false;
  return end;
}

// A block's property names stand one to a line: each name is passed here with the whitespace after
// it, as stepping through the name's first and last bytes would pass them. Stops at a byte that
// ends the names (":::"), opens a comment or would stop the scan ('{'), and after a name that
// another byte ends; returns `from` when the next byte is to be stepped through.
size_t MaestroNestingScan::SkipPropertyNames(const char* text, size_t from, size_t size) {
  size_t i = from;
  while (i < size) {
    const char c = text[i];
    if (IsSpace(c)) {
      i = SpaceRunEnd(text, i, size, line_);
      at_space_ = true;
      space_offset_ = i;
      continue;
    }
    if (c == ':' || c == '#' || c == '{') break;
    ++names_;
    const size_t end = RunEnd<RunEnders<true, ':', '{'>>(text, i + 1, size, line_);
    if (end == size || !IsSpace(text[end])) {
      state_ = State::PropertyName;
      at_space_ = false;
      return end;
    }
    line_ += text[end] == '\n';
    i = end + 1;
    at_space_ = true;
    space_offset_ = i;
  }
  return i;
}

size_t MaestroNestingScan::ScanUntil(const char* text, size_t size, bool stop_at_block_end) {
  space_offset_ = at_space_ ? 0 : kNoSpace;
  closed_block_ = false;
  size_t i = 0;
  while (i < size) {
    if (!in_comment_ && (state_ == State::Value || state_ == State::BareValue)) {
      const size_t values_end = SkipBareValues(text, i, size);
      if (values_end > i) {
        i = values_end;
        continue;
      }
    } else if (!in_comment_ && state_ == State::Property) {
      const size_t names_end = SkipPropertyNames(text, i, size);
      if (names_end > i) {
        i = names_end;
        continue;
      }
    }
    const size_t run_end = SkipRun(text, i, size);
    if (run_end > i) {
      i = run_end;
      continue;
    }
    const char c = text[i++];
    if (c == '\n') ++line_;
    if (in_comment_) {
      in_comment_ = c != '#';
    } else {
      Step(c);
    }
    at_space_ = IsSpace(c) && !in_comment_ && !InQuotedValue();
    if (at_space_) space_offset_ = i;
    if (closed_block_ && stop_at_block_end) return i;
    closed_block_ = false;
  }
  return size;
}

namespace {

// The classes of 64 bytes of text, bit k for byte k.
struct ByteClasses {
  uint64_t spaces = 0;     // maeparser's whitespace
  uint64_t newlines = 0;
  uint64_t openers = 0;    // '"' and '#', which open a quoted value or a comment at a token's start
};

// The quotes and backslashes of 64 bytes of text. Only a block with a quoted cell needs them, so
// they are found apart.
struct QuoteMarks {
  uint64_t quotes = 0;
  uint64_t backslashes = 0;
};
QuoteMarks FindQuoteMarks(const char* text);

#if defined(__SSE2__)
uint64_t Mask16(__m128i bytes) { return static_cast<uint16_t>(_mm_movemask_epi8(bytes)); }

// A byte that reads '\r' (0x0D) once its bit 2 is set was '\t' (0x09) or '\r', and one that reads
// '#' (0x23) once its bit 0 is set was '"' (0x22) or '#': one comparison finds each pair.
ByteClasses Classify(const char* text) {
  ByteClasses classes;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
    const __m128i newline = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    const __m128i tab_or_return =
        _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(4)), _mm_set1_epi8('\r'));
    const __m128i space =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), newline), tab_or_return);
    const __m128i opener = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(1)), _mm_set1_epi8('#'));
    const int shift = 16 * part;
    classes.spaces |= Mask16(space) << shift;
    classes.newlines |= Mask16(newline) << shift;
    classes.openers |= Mask16(opener) << shift;
  }
  return classes;
}

QuoteMarks FindQuoteMarks(const char* text) {
  QuoteMarks marks;
  for (int part = 0; part < 4; ++part) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
    marks.quotes |= Mask16(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))) << (16 * part);
    marks.backslashes |= Mask16(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))) << (16 * part);
  }
  return marks;
}
#else
ByteClasses Classify(const char* text) {
  ByteClasses classes;
  for (int k = 0; k < 64; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if (IsSpace(text[k])) classes.spaces |= bit;
    if (text[k] == '\n') classes.newlines |= bit;
    if (text[k] == '"' || text[k] == '#') classes.openers |= bit;
  }
  return classes;
}

QuoteMarks FindQuoteMarks(const char* text) {
  QuoteMarks marks;
  for (int k = 0; k < 64; ++k) {
    if (text[k] == '"') marks.quotes |= uint64_t{1} << k;
    if (text[k] == '\\') marks.backslashes |= uint64_t{1} << k;
  }
  return marks;
}
#endif

// The same classes from two 32-byte comparisons in place of four 16-byte ones: table cells are
// nearly all of a large entry's text, and the classes are found for each 64 bytes of them.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) uint64_t Mask32(__m256i bytes) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
}

__attribute__((target("avx2"))) ByteClasses ClassifyWide(const char* text) {
  ByteClasses classes;
  for (int part = 0; part < 2; ++part) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32 * part));
    const __m256i newline = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'));
    const __m256i tab_or_return =
        _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(4)), _mm256_set1_epi8('\r'));
    const __m256i space = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')), newline), tab_or_return);
    const __m256i opener =
        _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(1)), _mm256_set1_epi8('#'));
    const int shift = 32 * part;
    classes.spaces |= Mask32(space) << shift;
    classes.newlines |= Mask32(newline) << shift;
    classes.openers |= Mask32(opener) << shift;
  }
  return classes;
}

__attribute__((target("avx2"))) QuoteMarks FindQuoteMarksWide(const char* text) {
  QuoteMarks marks;
  for (int part = 0; part < 2; ++part) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32 * part));
    marks.quotes |= Mask32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"'))) << (32 * part);
    marks.backslashes |= Mask32(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\'))) << (32 * part);
  }
  return marks;
}
#endif

// The classes and marks of 64 bytes, with 32-byte comparisons when kWide: only the code built for
// those instructions asks for them.
template <bool kWide>
ByteClasses ClassifyBlock(const char* text) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if constexpr (kWide) return ClassifyWide(text);
#endif
  return Classify(text);
}

template <bool kWide>
QuoteMarks FindBlockQuoteMarks(const char* text) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if constexpr (kWide) return FindQuoteMarksWide(text);
#endif
  return FindQuoteMarks(text);
}

// The bytes of 64 bytes of text that end a quoted table cell: quotes that do not follow a
// backslash.
template <bool kWide>
uint64_t CellCloses(const char* text) {
  const QuoteMarks marks = FindBlockQuoteMarks<kWide>(text);
  return marks.quotes & ~(marks.backslashes << 1);
}

// The set bits of x. The compiler's builtin is one instruction only in code built for the popcnt
// instruction (kPopcnt), and a library call elsewhere on x86-64, which costs more than these few
// steps.
template <bool kPopcnt>
unsigned PopCount(uint64_t x) {
  if constexpr (kPopcnt) {
    return static_cast<unsigned>(__builtin_popcountll(x));
  } else {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
  }
}

// The position of the n-th set bit of bits (n from 1), or 64 when it has fewer.
template <bool kPopcnt>
unsigned NthSetBit(uint64_t bits, uint64_t n) {
  if (n > PopCount<kPopcnt>(bits)) return 64;
  for (; n > 1; --n) bits &= bits - 1;
  return static_cast<unsigned>(__builtin_ctzll(bits));
}

// Bit k set when bits 0 to k of x hold an odd number of set bits: of a block's quotes, the bytes
// from each opening quote up to, not including, the quote that closes it.
uint64_t PrefixXor(uint64_t x) {
  for (int shift = 1; shift < 64; shift *= 2) x ^= x << shift;
  return x;
}

// The bits of a 64-bit mask from bit `from` up to, not including, bit `to` (both at most 64).
uint64_t BitsBetween(unsigned from, unsigned to) {
  if (from >= 64) return 0;
  const uint64_t below_to = to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
  return below_to & (~uint64_t{0} << from);
}

}  // namespace

// Table cells 64 bytes at a time, from masks of the byte classes. A bare value ends at a space
// after a token byte; a table cell in quotes ends at the first quote not just after a backslash,
// and the next token may start right after it. A block is passed over up to a token that opens a
// comment or a block property's quoted value, a quoted cell that ends beyond the block or is the
// last value, or the end of the last value: the caller steps through those. Inlined into each of
// its two callers below, which are built for different instructions.
template <bool kPopcnt, bool kWide>
__attribute__((always_inline)) inline size_t MaestroNestingScan::SkipBareBlocksCounting(
    const char* text, size_t from, size_t size, bool& bare) {
  size_t i = from;
  while (size - i >= 64) {
    const ByteClasses classes = ClassifyBlock<kWide>(text + i);
    // Most blocks lie inside a run of cells that goes on past them: such a block passes whole, as
    // the steps below would pass it, with `spaces` the whitespace between its tokens and
    // `after_token` the bytes that follow a token byte. False when the run ends in it.
    const uint64_t newlines = classes.newlines;
    const auto pass_whole = [&](uint64_t spaces, uint64_t after_token) {
      const unsigned count = PopCount<kPopcnt>(spaces & after_token);
      if (count >= values_left_) return false;
      values_left_ -= count;
      line_ += PopCount<kPopcnt>(newlines);
      if (spaces) space_offset_ = i + 64 - static_cast<size_t>(__builtin_clzll(spaces));
      bare = (spaces >> 63) == 0;
      at_space_ = !bare;
      return true;
    };
    // Bare cells only: no quoted cell or comment starts in the block.
    const uint64_t after_token = (~classes.spaces << 1) | (bare ? 1u : 0u);
    if ((classes.openers & ~classes.spaces & ~after_token) == 0) {
      if (pass_whole(classes.spaces, after_token)) {
        i += 64;
        continue;
      }
    } else if (in_table_) {
      // Quoted cells too, as in a protein's names: with no comment sign or backslash in the block,
      // each quote that opens a cell stands at a token's start and is closed by the next quote,
      // which whitespace follows in the block. The whitespace inside the quotes is then the
      // cells' own.
      const QuoteMarks marks = FindBlockQuoteMarks<kWide>(text + i);
      const uint64_t inside = PrefixXor(marks.quotes);
      const uint64_t opens = marks.quotes & inside;
      const uint64_t closes = marks.quotes & ~inside;
      const uint64_t space_before = (classes.spaces << 1) | (bare ? 0u : 1u);
      const uint64_t spaces = classes.spaces & ~inside;
      if (marks.backslashes == 0 && (classes.openers & ~marks.quotes) == 0 && (inside >> 63) == 0 &&
          (opens & ~space_before) == 0 && (closes & ~(classes.spaces >> 1)) == 0 &&
          pass_whole(spaces, (~spaces << 1) | (bare ? 1u : 0u))) {
        i += 64;
        continue;
      }
    }
    unsigned at = 0;  // bytes of the block passed
    uint64_t cell_closes = 0;
    bool cell_closes_found = false;
    for (;;) {
      const uint64_t ahead = ~uint64_t{0} << at;
      // A byte follows a token byte when the byte before it is one; at the cursor, when the
      // cursor is in a bare token.
      const uint64_t after_token =
          ((~classes.spaces << 1) & ~(uint64_t{1} << at)) | (bare ? uint64_t{1} << at : 0);
      const uint64_t ends = classes.spaces & after_token & ahead;
      const uint64_t starts = ~classes.spaces & ~after_token & ahead;
      const uint64_t opened = classes.openers & starts;
      const unsigned opener = opened ? static_cast<unsigned>(__builtin_ctzll(opened)) : 64u;
      const unsigned last_end = NthSetBit<kPopcnt>(ends, values_left_);
      const unsigned limit = std::min(opener, last_end);
      if (limit > at) {
        const uint64_t passed = BitsBetween(at, limit);
        values_left_ -= PopCount<kPopcnt>(ends & passed);
        line_ += PopCount<kPopcnt>(classes.newlines & passed);
        const uint64_t spaces = classes.spaces & passed;
        if (spaces) space_offset_ = i + 64 - static_cast<size_t>(__builtin_clzll(spaces));
        bare = (classes.spaces >> (limit - 1) & 1) == 0;
        at_space_ = !bare;
        at = limit;
      }
      if (at == 64) break;
      if (at != opener || last_end <= opener || !in_table_ || text[i + at] != '"' ||
          values_left_ < 2)
        return i + at;
      // Found once for the block, which may hold several quoted cells.
      if (!cell_closes_found) {
        cell_closes = CellCloses<kWide>(text + i);
        cell_closes_found = true;
      }
      const uint64_t closes = cell_closes & BitsBetween(at + 1, 64);
      if (!closes) return i + at;
      const unsigned close = static_cast<unsigned>(__builtin_ctzll(closes));
      line_ += PopCount<kPopcnt>(classes.newlines & BitsBetween(at, close));
      --values_left_;
      bare = false;
      at_space_ = false;
      at = close + 1;
      if (at == 64) break;
    }
    i += 64;
  }
  return i;
}

// Bits are counted at every block; the popcnt instruction, which nearly every x86-64 processor has,
// does it in one step, and processors with AVX2 classify a block in half the comparisons.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("popcnt"))) size_t MaestroNestingScan::SkipBareBlocksWithPopcnt(
    const char* text, size_t from, size_t size, bool& bare) {
  return SkipBareBlocksCounting<true, false>(text, from, size, bare);
}

__attribute__((target("avx2,popcnt"))) size_t MaestroNestingScan::SkipBareBlocksWithAvx2(
    const char* text, size_t from, size_t size, bool& bare) {
  return SkipBareBlocksCounting<true, true>(text, from, size, bare);
}

size_t MaestroNestingScan::SkipBareBlocks(const char* text, size_t from, size_t size, bool& bare) {
  static const bool has_popcnt = __builtin_cpu_supports("popcnt");
  static const bool has_avx2 = has_popcnt && __builtin_cpu_supports("avx2");
  if (has_avx2) return SkipBareBlocksWithAvx2(text, from, size, bare);
  if (has_popcnt) return SkipBareBlocksWithPopcnt(text, from, size, bare);
  return SkipBareBlocksCounting<false, false>(text, from, size, bare);
}
#else
size_t MaestroNestingScan::SkipBareBlocks(const char* text, size_t from, size_t size, bool& bare) {
  return SkipBareBlocksCounting<false, false>(text, from, size, bare);
}
#endif

// Table cells are nearly all of a large entry's text and nearly all of them bare: they are
// passed over here, in blocks where they can be and else a value and the whitespace after it at
// a time, until a quoted value or a comment, the last value, or the end of the text. Returns
// `from` when the next byte is to be stepped through.
size_t MaestroNestingScan::SkipBareValues(const char* text, size_t from, size_t size) {
  bool bare = state_ == State::BareValue;
  size_t i = from;
  for (;;) {
    i = SkipBareBlocks(text, i, size, bare);
    if (bare) {
      while (i < size && !IsSpace(text[i])) ++i;
      if (i == size) break;
      line_ += text[i] == '\n';
      ++i;
      at_space_ = true;
      space_offset_ = i;
      bare = false;
      EndValue();
      if (state_ != State::Value) return i;
    }
    const size_t spaces = i;
    for (; i < size && IsSpace(text[i]); ++i) line_ += text[i] == '\n';
    if (i > spaces) {
      at_space_ = true;
      space_offset_ = i;
    }
    if (i == size || text[i] == '"' || text[i] == '#') break;
    bare = true;
    at_space_ = false;
    ++i;
  }
  state_ = bare ? State::BareValue : State::Value;
  return i;
}

bool MaestroNestingScan::InQuotedValue() const {
  return state_ == State::BlockString || state_ == State::BlockStringEscape ||
         state_ == State::TableString || state_ == State::TableStringBackslash;
}

void MaestroNestingScan::Step(char c) {
  switch (state_) {
    case State::BlockName:
      if (IsSpace(c)) {
        state_ = State::AfterName;
      } else if (c == '{') {
        Open();
      } else if (c == '[' && !outer_) {
        state_ = State::RowsStart;
      } else if (c == '[' || c == ':') {
        state_ = State::Stopped;  // "Missing '{'"
      }
      return;
    case State::RowsDigits:
      if (QZIsDigit(c)) {
        rows_ = rows_ * 10u + static_cast<uint32_t>(c - '0');
      } else if (c == '-' && !negative_rows_ && rows_ == 0) {
        negative_rows_ = true;  // maeparser takes a sign while the digits before it are zeros
      } else if (c == ']') {
        state_ = State::AfterRows;
      } else {
        state_ = IsSpace(c) ? State::RowsEnd : State::Stopped;
      }
      return;
    case State::PropertyName:
      if (IsSpace(c)) {
        state_ = State::Property;
      } else if (c == ':') {
        colons_ = 1;
        state_ = State::PropertyColons;
      } else if (c == '{') {
        state_ = State::Stopped;  // "Bad format for property"
      }
      return;
    case State::PropertyColons:
    case State::TableEndColons:
      if (c != ':') {
        state_ = State::Stopped;  // "Bad ':::' token"
      } else if (++colons_ == 3) {
        EndColons();
      }
      return;
    case State::BareValue:
      if (IsSpace(c)) EndValue();
      return;
    case State::BlockString:
      if (c == '\\') {
        state_ = State::BlockStringEscape;
        escaped_ = true;
      }
      if (c == '"') EndValue();
      return;
    case State::BlockStringEscape:
      state_ = State::BlockString;
      return;
    case State::TableString:
      if (c == '\\') state_ = State::TableStringBackslash;
      if (c == '"') EndValue();
      return;
    case State::TableStringBackslash:
      if (c != '\\') state_ = State::TableString;
      return;
    case State::Stopped:
      return;
    default:  // between tokens
      if (IsSpace(c)) return;
      if (c == '#') {
        in_comment_ = true;
        return;
      }
      StartToken(c);
      return;
  }
}

// The first byte of a token, outside comments and whitespace.
void MaestroNestingScan::StartToken(char c) {
  switch (state_) {
    case State::OuterName:
    case State::SubBlock:
      if (state_ == State::SubBlock && c == '}') {
        Close();
        return;
      }
      outer_ = state_ == State::OuterName;
      state_ = State::BlockName;
      Step(c);
      return;
    case State::AfterName:
      if (c == '{') {
        Open();
      } else {
        state_ = c == '[' && !outer_ ? State::RowsStart : State::Stopped;
      }
      return;
    case State::RowsStart:
      negative_rows_ = false;
      rows_ = 0;
      state_ = c == '-' || QZIsDigit(c) ? State::RowsDigits : State::Stopped;
      if (state_ == State::RowsDigits) Step(c);
      return;
    case State::RowsEnd:
      state_ = c == ']' ? State::AfterRows : State::Stopped;
      return;
    case State::AfterRows:
      if (c == '{') {
        OpenTable();
      } else {
        state_ = State::Stopped;
      }
      return;
    case State::Property:
      if (c == ':') {
        colons_ = 1;
        state_ = State::PropertyColons;
        return;
      }
      ++names_;
      state_ = State::PropertyName;
      Step(c);
      return;
    case State::Value:
      if (c == '"') {
        state_ = in_table_ ? State::TableString : State::BlockString;
      } else {
        state_ = State::BareValue;
      }
      return;
    case State::TableEnd:
      if (c == ':') {
        colons_ = 1;
        state_ = State::TableEndColons;
      } else {
        state_ = State::Stopped;  // "Bad ':::' token"
      }
      return;
    case State::TableClose:
      if (c == '}') {
        Close();
      } else {
        state_ = State::Stopped;  // "Missing closing '}' for indexed block"
      }
      return;
    default:
      return;
  }
}

void MaestroNestingScan::Open() {
  if (++depth_ > kMaxMaestroNesting) {
    throw MaestroParseError("Maestro text nested deeper than " +
                            std::to_string(kMaxMaestroNesting) + " levels at line " +
                            std::to_string(line_));
  }
  names_ = 0;
  in_table_ = false;
  state_ = State::Property;
}

// maeparser reads the count into an int: its digits wrap around 2^32, and a count of 0 makes a
// plain block.
void MaestroNestingScan::OpenTable() {
  table_rows_ = static_cast<int32_t>(negative_rows_ ? 0u - rows_ : rows_);
  Open();
  in_table_ = table_rows_ != 0;
}

void MaestroNestingScan::Close() {
  --depth_;
  closed_block_ = depth_ == 0;
  in_table_ = false;
  state_ = depth_ == 0 ? State::OuterName : State::SubBlock;
}

void MaestroNestingScan::EndColons() {
  if (state_ == State::TableEndColons) {
    state_ = State::TableClose;
    return;
  }
  if (in_table_ && table_rows_ < 0) {
    state_ = State::Stopped;  // a negative count fails the reservation of the cells
    return;
  }
  values_left_ = in_table_ ? SaturatingProduct(static_cast<uint64_t>(table_rows_), names_ + 1)
                           : names_;
  state_ = State::Value;
  if (values_left_ == 0) state_ = in_table_ ? State::TableEnd : State::SubBlock;
}

void MaestroNestingScan::EndValue() {
  state_ = --values_left_ > 0 ? State::Value : in_table_ ? State::TableEnd : State::SubBlock;
}

}  // namespace QZMaestro

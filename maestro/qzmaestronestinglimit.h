// A guard between a Maestro text and maeparser, which parses nested blocks by recursion: text nested
// deeper than any real file needs is refused before maeparser sees it, so a few kilobytes of braces
// cannot exhaust the stack.
#ifndef QZ_MAESTRO_QZMAESTRONESTINGLIMIT_H
#define QZ_MAESTRO_QZMAESTRONESTINGLIMIT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <utility>  // for std::exchange

namespace QZMaestro {

// Real files nest three levels (entry, table, nothing below); this leaves ample room.
constexpr int kMaxMaestroNesting = 64;

// Reads a Maestro text as it passes, the way maeparser 1.3.0's grammar reads it, and counts the
// blocks it opens. A brace counts only where maeparser takes it for one: a "}" or "{" that stands
// as a property value or a table cell is text, and so is everything in a quoted value or a
// "# ... #" comment. maeparser ends quoted values two ways: a block property's at the first quote
// not escaped by a backslash, a table cell's at the first quote that does not follow a backslash.
// Each block takes as many values as it names properties, each table as many cells as its
// declared rows (maeparser's int, so "[4294967297]" is one row and "[4294967296]" no table) times
// its columns plus the row number. Where the text leaves that grammar, maeparser raises its own
// error at that place and reads no further, so the scan stops counting there.
class MaestroNestingScan {
 public:
  MaestroNestingScan() = default;
  // For a text whose first byte stands on that line of a larger text.
  explicit MaestroNestingScan(size_t first_line) : line_(first_line) {}

  // MaestroParseError "Maestro text nested deeper than 64 levels at line <n>" once a block opens a
  // level beyond kMaxMaestroNesting.
  void Scan(const char* text, size_t size);
  // As Scan, stopping just past the "}" that closes a top-level block, if the text holds one: the
  // bytes scanned. SpaceOffset is left undefined.
  size_t ScanToBlockEnd(const char* text, size_t size);
  // Whether the last ScanToBlockEnd stopped past such a "}".
  bool ClosedBlock() const { return closed_block_; }
  // Whether the text has left maeparser's grammar, after which no block end is seen again.
  bool Stopped() const { return state_ == State::Stopped; }
  // Whether a backslash escaped a byte in a block property's quoted value since the last call
  // (see EscapesNext).
  bool TakeEscaped() { return std::exchange(escaped_, false); }

  // Whether a backslash read next would escape the byte after it in a block property's quoted
  // value; maeparser steps over that byte without loading it (see qzmaestroparserinput.h).
  bool EscapesNext() const { return state_ == State::BlockString; }
  // Whether the text so far ends between such a backslash and the byte that it escapes.
  bool EndsInEscape() const { return state_ == State::BlockStringEscape; }
  // The offset in the last Scan's text just past its last whitespace between tokens, where another
  // space changes nothing that maeparser reads; 0 also when only the text before the last Scan
  // ended so, kNoSpace when neither holds.
  size_t SpaceOffset() const { return space_offset_; }
  static constexpr size_t kNoSpace = ~size_t{0};
  // The line of the byte scanned last, from 1.
  size_t Line() const { return line_; }

 private:
  // Each state is the place in maeparser's grammar that the next byte falls in.
  enum class State : unsigned char {
    OuterName,             // between outer blocks: a name or "{"
    BlockName,             // in an outer or inner block's name
    AfterName,             // "{", or for an inner block "[" with its row count
    RowsStart,             // after "[": the row count, "-" or a digit first
    RowsDigits,            // in the row count
    RowsEnd,               // after the row count: "]"
    AfterRows,             // after "]": "{"
    Property,              // a property name, or ":::" after the last one
    PropertyName,          // in a property name, which ":" ends
    PropertyColons,        // in the ":::" after the property names
    Value,                 // a property value or a table cell
    BareValue,             // in a value without quotes, which whitespace ends
    BlockString,           // in a block property's quoted value
    BlockStringEscape,     // just after a backslash in it, which escapes this byte
    TableString,           // in a table cell's quoted value
    TableStringBackslash,  // just after a backslash in it: a quote here does not end it
    SubBlock,              // after a block's values: "}" or an inner block's name
    TableEnd,              // after a table's cells: ":::"
    TableEndColons,        // in that ":::"
    TableClose,            // after it: the table's "}"
    Stopped,               // past what maeparser reads before raising its error
  };

  size_t ScanUntil(const char* text, size_t size, bool stop_at_block_end);
  size_t SkipRun(const char* text, size_t from, size_t size);
  size_t SkipPropertyNames(const char* text, size_t from, size_t size);
  size_t SkipBareValues(const char* text, size_t from, size_t size);
  size_t SkipBareBlocks(const char* text, size_t from, size_t size, bool& bare);
  // SkipBareBlocks's steps, counting bits with the processor's popcnt instruction or without it
  // and classifying bytes 32 at a time (AVX2) or 16; the last two are built for those
  // instructions, on x86-64 only.
  template <bool kPopcnt, bool kWide>
  size_t SkipBareBlocksCounting(const char* text, size_t from, size_t size, bool& bare);
  size_t SkipBareBlocksWithPopcnt(const char* text, size_t from, size_t size, bool& bare);
  size_t SkipBareBlocksWithAvx2(const char* text, size_t from, size_t size, bool& bare);
  void Step(char c);
  void StartToken(char c);
  void Open();
  void OpenTable();
  void Close();
  void EndColons();
  void EndValue();
  bool InQuotedValue() const;

  State state_ = State::OuterName;
  bool in_comment_ = false;   // in a "# ... #" comment, which may stand wherever whitespace may
  bool outer_ = false;        // the block name read is an outer block's
  bool in_table_ = false;     // the block open innermost is a table
  bool negative_rows_ = false;
  bool at_space_ = false;     // the last byte was whitespace between tokens
  bool closed_block_ = false;  // the last byte stepped through closed a top-level block
  bool escaped_ = false;
  uint32_t rows_ = 0;         // the row count as maeparser's int accumulates it
  int32_t table_rows_ = 0;
  uint64_t names_ = 0;        // property names of the block open innermost
  uint64_t values_left_ = 0;  // values or cells still to come before what follows them
  int colons_ = 0;
  int depth_ = 0;
  size_t line_ = 1;
  size_t space_offset_ = kNoSpace;
};

}  // namespace QZMaestro

#endif

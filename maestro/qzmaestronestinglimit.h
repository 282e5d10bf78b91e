// A guard between a Maestro text and maeparser, which parses nested blocks by recursion: text nested
// deeper than any real file needs is refused before maeparser sees it, so a few kilobytes of braces
// cannot exhaust the stack.
#ifndef QZ_MAESTRO_QZMAESTRONESTINGLIMIT_H
#define QZ_MAESTRO_QZMAESTRONESTINGLIMIT_H

#include <cstddef>  // for size_t
#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr

namespace QZMaestro {

// Real files nest three levels (entry, table, nothing below); this leaves ample room.
constexpr int kMaxMaestroNesting = 64;

// Counts the braces of a Maestro text as it passes, outside quoted strings and "# ... #" comments.
// A quote or a comment mark opens one only where maeparser would see it, at the start of a token; a
// closing brace counts only there too, since inside a bare value such as "x}" it is text.
class MaestroNestingScan {
 public:
  // MaestroParseError "Maestro text nested deeper than 64 levels at line <n>" once a brace opens a
  // level beyond kMaxMaestroNesting.
  void Scan(const char* text, size_t size);
  // As Scan, stopping after the brace that closes a block of the top level: the number of bytes
  // scanned, which is size when no such brace is among them.
  size_t ScanToBlockEnd(const char* text, size_t size);
  // Whether the last ScanToBlockEnd stopped after such a brace.
  bool ClosedBlock() const { return closedBlock_; }

 private:
  enum class Place : unsigned char { Between, Bare, Quoted, QuotedEscape, Comment };

  // An opening brace: one level deeper, or the refusal.
  void OpenLevel();

  Place place_ = Place::Between;
  int depth_ = 0;
  size_t line_ = 1;
  bool closedBlock_ = false;
};

// The source's bytes unchanged, each block scanned before it is handed on, so that a refusal raises
// MaestroParseError from the read of the block that holds the refused brace (the entries earlier in
// that block are not handed on either). The returned stream shares the source.
std::shared_ptr<std::istream> MakeNestingLimitedStream(std::shared_ptr<std::istream> source);

}  // namespace QZMaestro

#endif

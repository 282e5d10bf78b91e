// String values that maeparser would write bare although they hold tabs or line breaks, carried
// through the block as placeholders and put back in quotes into the written text.
#ifndef QZ_MAESTRO_QZMAESTROQUOTEDVALUES_H
#define QZ_MAESTRO_QZMAESTROQUOTEDVALUES_H

#include <string>  // for std::string
#include <vector>  // for std::vector

namespace QZMaestro {

// maeparser quotes a string only when it holds a blank, a quote mark or a backslash, so "a<TAB>b"
// would be written bare and read back as two tokens; inside quotes it reads tabs and line breaks
// as they are. Such a value enters the block as a placeholder (marker, number, marker) that
// maeparser writes bare, and Restore puts the quoted value in its place.
class MaestroQuotedValues {
 public:
  // marker: a byte that no key or value of the entry holds (see FindUnusedMarker).
  explicit MaestroQuotedValues(char marker) : marker_(marker) {}

  // Whether maeparser would write the value bare although it holds control white space or starts
  // with '#'.
  static bool NeedsQuotes(const std::string& value);
  // The placeholder that stands for the value in the block.
  std::string Hold(const std::string& value);
  bool Empty() const { return values_.empty(); }
  // Every placeholder in text replaced by its value in quotes. False, with text unchanged, when
  // the marker occurs in text other than in whole placeholders (then some value holds it).
  bool Restore(std::string& text) const;

 private:
  char marker_;
  std::vector<std::string> values_;
};

// A control byte that the text does not hold, for a marker; '\0' when it holds every candidate.
char FindUnusedMarker(const std::string& text);

// The marker tried first: a byte that Maestro text hardly ever holds.
inline constexpr char kFirstQuoteMarker = '\x01';

}  // namespace QZMaestro

#endif

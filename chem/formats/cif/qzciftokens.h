// The tokens of a CIF text as gemmi's grammar reads them (cif.hpp: quotes end at a quote before a
// blank or '#', text fields at a ';' opening a line, reserved words taken whatever their case),
// kept as offsets into the text: enough to find where items and loops begin and end, and to read
// a loop's values without a string per value.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFTOKENS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFTOKENS_H

#include <cstddef>      // for size_t
#include <string_view>  // for std::string_view

namespace QZChem {

enum class QZCIFTokenKind { Tag, Value, Data, Loop, Save, SaveEnd, End };

// The token is text[begin, end), quotes and text field marks included.
struct QZCIFToken {
  QZCIFTokenKind kind = QZCIFTokenKind::End;
  size_t begin = 0;
  size_t end = 0;
};

// Reads the tokens of text from an offset that begins a token or the blanks before one; the text
// must outlive the scanner.
class QZCIFTokenScanner {
 public:
  explicit QZCIFTokenScanner(std::string_view text, size_t from = 0) : text_(text), at_(from) {}

  // The next token; false when the text holds something this scan does not follow as the parser
  // would (an unterminated quote or text field, a stray byte, "global_", "stop_", a '$' frame
  // reference, a tag without a name).
  bool Next(QZCIFToken& token);
  // Gives token back, to be the next one.
  void Hold(const QZCIFToken& token) {
    heldToken_ = token;
    held_ = true;
  }

 private:
  void SkipBlanks();
  bool EndsToken(size_t end) const;
  bool TextField(QZCIFToken& token) const;
  bool Quoted(char quote, QZCIFToken& token) const;
  bool Word(QZCIFToken& token) const;

  std::string_view text_;
  size_t at_ = 0;
  QZCIFToken heldToken_;
  bool held_ = false;
};

// Whether text begins with lowerPrefix, ASCII letters compared without case.
bool QZCIFStartsWithNoCase(std::string_view text, std::string_view lowerPrefix);

}  // namespace QZChem

#endif

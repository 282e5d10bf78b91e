// The element of a MOL2 or PDB style atom name (QZGetAtomicNumFromAtomName).
#include <cctype>   // for std::isdigit
#include <cstring>  // for std::strchr

#include "chem/formats/mol2/qzmol2reader.h"
#include "chem/model/qzelements.h"  // for QZChem::QZGetAtomicNumFromSymbol

namespace QZChem {

namespace {

// The second letters that make a two-letter element after these first letters; after any other
// second letter the name is read by its first letter alone ('CA' is a C-alpha carbon, 'Ca'
// calcium). First letters without a row keep both letters.
struct SecondLetters {
  char first;
  const char* kept;
};
constexpr SecondLetters kSecondLetters[] = {
    {'H', "efgos"}, {'h', "efgos"},      {'B', "Raehikr"}, {'C', "Ladeflmorsu"},
    {'F', "Eefm"},  {'I', "nr"},         {'K', "r"},       {'N', "abdeiop"},
    {'O', "s"},     {'P', "abdmortu"},   {'S', "bcegimnr"}, {'U', "u"},
    {'Y', "b"}};

}  // namespace

unsigned QZGetAtomicNumFromAtomName(const char* text) {
  if (!text || text[0] == '\0') return 0;
  char symbol[3] = {text[0], '\0', '\0'};
  const char second = text[1];
  if (second != '\0' && second != '.' && !std::isdigit(static_cast<unsigned char>(second))) {
    symbol[1] = second;
    for (const SecondLetters& row : kSecondLetters) {
      if (row.first == text[0] && !std::strchr(row.kept, second)) symbol[1] = '\0';
    }
  }
  return QZGetAtomicNumFromSymbol(symbol);
}

}  // namespace QZChem

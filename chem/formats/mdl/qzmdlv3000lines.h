// The physical and logical lines of V3000 tables: "M  V30 " lines joined over '-' continuations,
// and the numbered atom and bond lines split into their fields.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLV3000LINES_H
#define QZ_CHEM_FORMATS_MDL_QZMDLV3000LINES_H

#include <cstddef>  // for size_t
#include <string>   // for std::string

namespace QZChem {

class qzmolistream;

// One logical line; with keepPrefix the first physical line stays whole ("M  V30 " included),
// else only the text after "M  V30 " of each line is kept. False at the end of input or at a line
// without the prefix, which is then handed back in out when nothing had been collected.
bool QZReadV3000Line(qzmolistream& ims, std::string& out, bool keepPrefix);

struct QZV3000AtomLine {
  int number = 0;
  std::string type;
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  int mapping = 0;
  size_t properties = 0;  // offset of the property text, 0 when none
  bool problem = false;   // the first problem was reported
};

struct QZV3000BondLine {
  int number = 0;
  int type = 0;
  int first = 0;
  int second = 0;
  size_t properties = 0;
  bool problem = false;
};

// Both always true; problems are reported and flagged in the result.
bool QZParseV3000AtomLine(const std::string& line, QZV3000AtomLine& out);
bool QZParseV3000BondLine(const std::string& line, QZV3000BondLine& out);

// A decimal number of at most seven decimals from text at cursor (moved past it); false for any
// other text, with the cursor left where it was.
bool QZParseV3000Coordinate(const std::string& text, size_t& cursor, float& value);

// Digits with at most one '-' (which negates); false for anything else or an out-of-range value.
bool QZParseV3000StrictInt(const std::string& token, int& value);

}  // namespace QZChem

#endif

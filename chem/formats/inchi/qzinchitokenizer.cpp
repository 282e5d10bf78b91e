/*
 * Passes over lines, short or blank ones included, until one matches; null once the lines run out.
 */
#include "chem/formats/inchi/qzinchitokenizer.h"

#include "foundation/qzstream.h"

namespace QZChem {

std::unique_ptr<std::string> QZINCHITokenizer::ReadRecord(QZPlatform::qzistream& in) {
  while (NextLine(in)) {
    if (line_.compare(0, 6, "InChI=") != 0) continue;
    KeepLine();
    return TakeRecord();
  }
  return nullptr;
}

}  // namespace QZChem

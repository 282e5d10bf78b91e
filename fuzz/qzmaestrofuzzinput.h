// What the Maestro fuzz target does with one input, shared with the regression test of its
// findings: the bytes as a Maestro text, read entry by entry with MaestroReader over a string
// stream, each record converted into a molecule with every perception step. The library's errors
// are the expected answers to bad input and are caught here; anything else leaves the function.
#ifndef QZ_FUZZ_QZMAESTROFUZZINPUT_H
#define QZ_FUZZ_QZMAESTROFUZZINPUT_H

#include <memory>   // for std::make_shared
#include <sstream>  // for std::istringstream
#include <string>   // for std::string

#include "chem/model/qzgraphmol.h"         // for QZChem::QZGraphMol
#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"       // for QZMaestro::QZMaestroError
#include "maestro/qzmolconverter.h"        // for QZMaestro::MolConverter

namespace QZMaestroFuzz {

// The number of entries read; conversion errors lose only their entry, a parse error ends the text.
inline int ReadAndConvert(const std::string& text) {
  int entries = 0;
  try {
    QZMaestro::MaestroReader reader(std::make_shared<std::istringstream>(text));
    const QZMaestro::MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_ALL);
    QZMaestro::MaestroMol record;
    QZChem::QZGraphMol mol;
    while (reader.Read(record)) {
      ++entries;
      try {
        converter.ConvertToQZ(mol, record);
      } catch (const QZMaestro::MaestroConvertError&) {
      }
    }
  } catch (const QZMaestro::QZMaestroError&) {
  }
  return entries;
}

}  // namespace QZMaestroFuzz

#endif

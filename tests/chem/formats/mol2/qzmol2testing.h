// Helpers of the MOL2 tests: records built from atom and bond lines, and reading and writing
// through molecule streams on strings.
#ifndef QZ_TESTS_CHEM_FORMATS_MOL2_QZMOL2TESTING_H
#define QZ_TESTS_CHEM_FORMATS_MOL2_QZMOL2TESTING_H

#include <cstdint>  // for uint32_t
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase

namespace QZMOL2Testing {

// A record of the given atom and bond lines (counts from their numbers).
inline std::string Record(const std::string& title, const std::vector<std::string>& atoms,
                          const std::vector<std::string>& bonds) {
  std::string text = "@<TRIPOS>MOLECULE\n" + title + "\n" + std::to_string(atoms.size()) + " " +
                     std::to_string(bonds.size()) + "\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n";
  for (const std::string& line : atoms) text += line + "\n";
  text += "@<TRIPOS>BOND\n";
  for (const std::string& line : bonds) text += line + "\n";
  return text;
}

// A stream over text in format (MOL2 or MOL2H) with the input flavor word of format 4 set.
class Input {
 public:
  Input(const std::string& text, uint32_t format = QZChem::QZFormat::MOL2,
        uint32_t mol2Flavor = 0) {
    ims_.openstring(text);
    ims_.SetFormat(format);
    ims_.SetFlavor(QZChem::QZFormat::MOL2, mol2Flavor);
  }
  QZChem::qzmolistream& Stream() { return ims_; }
  bool Read(QZChem::QZMolBase& mol) { return QZChem::QZReadMoleculeLoop(ims_, mol); }

 private:
  QZChem::qzmolistream ims_;
};

// The molecule written through the write dispatch in format, with the output flavor word of
// format 4 set when given.
inline std::string Write(QZChem::QZMolBase& mol, uint32_t format = QZChem::QZFormat::MOL2,
                         int64_t mol2Flavor = -1) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(format);
  if (mol2Flavor >= 0) oms.SetFlavor(QZChem::QZFormat::MOL2, static_cast<uint32_t>(mol2Flavor));
  if (QZChem::QZWriteMoleculeByFormat(oms, mol) != QZChem::QZWriteResult::Done) return "<refused>";
  return oms.GetString();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a section, without its header.
inline std::vector<std::string> Section(const std::string& text, const std::string& name) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '@') {
      inside = line == "@<TRIPOS>" + name;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace QZMOL2Testing

#endif

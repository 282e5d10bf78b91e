// Helpers of the PDB tests: atom lines built column by column, and reading and writing through
// molecule streams on strings.
#ifndef QZ_TESTS_CHEM_FORMATS_PDB_QZPDBTESTING_H
#define QZ_TESTS_CHEM_FORMATS_PDB_QZPDBTESTING_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/pdb/qzpdbreader.h"  // for QZChem::QZReadPDB
#include "chem/formats/pdb/qzpdbwriter.h"  // for QZChem::QZWritePDB
#include "chem/io/qzformat.h"              // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"           // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase

namespace QZPDBTesting {

// An ATOM (or HETATM) line: name in columns 13-16, altloc 17, residue 18-20, chain 22, number
// 23-26, coordinates, occupancy 1.00, B-factor 20.00 and the element text in columns 77-78; the
// line is cut to length characters.
inline std::string AtomLine(int serial, const std::string& name, const std::string& residue,
                            const std::string& element = "  ", size_t length = 80,
                            char altloc = ' ', int number = 1, bool hetero = false,
                            char chain = 'A') {
  char text[96];
  std::snprintf(text, sizeof text, "%-6s%5d %-4.4s%c%-3.3s %c%4d    %8.3f%8.3f%8.3f  1.00 20.00"
                "          %-2.2s  ", hetero ? "HETATM" : "ATOM", serial, name.c_str(), altloc,
                residue.c_str(), chain, number, 1.0 * serial, 0.0, 0.0, element.c_str());
  std::string line(text);
  line.resize(length, ' ');
  return line;
}

// A zinc site of the chain: the zinc (a residue of its own) 2 A from the sulphurs of two
// cysteines on either side, bound to the first by CONECT records and to the second by a LINK
// record.
inline std::string ZincSiteText(char chain = 'A') {
  std::string link =
      "LINK        ZN    ZN A 101                 SG  CYS A   2     1555   1555  2.00\n";
  link[21] = link[51] = chain;
  return link + AtomLine(3, " SG ", "CYS", " S", 80, ' ', 1, false, chain) + "\n" +
         AtomLine(5, "ZN  ", " ZN", "ZN", 80, ' ', 101, true, chain) + "\n" +
         AtomLine(7, " SG ", "CYS", " S", 80, ' ', 2, false, chain) + "\n" +
         "CONECT    3    5\nCONECT    5    3\nEND\n";
}

inline bool Read(QZChem::QZMolBase& mol, const std::string& text, uint32_t flavor) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::PDB);
  mol.Clear();
  return QZChem::QZReadPDB(ims, mol, flavor);
}

inline std::string Write(QZChem::QZMolBase& mol, uint32_t flavor) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::PDB);
  if (!QZChem::QZWritePDB(oms, mol, flavor)) return "<refused>";
  return oms.GetString();
}

// The text the write dispatch gives with the default flavor, or "" when the writer refuses mol.
inline std::string WriteDefault(QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::PDB);
  if (QZChem::QZWriteMoleculeByFormat(oms, mol) != QZChem::QZWriteResult::Done) return "";
  return oms.GetString();
}

}  // namespace QZPDBTesting

#endif

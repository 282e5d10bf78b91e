// Test helpers of the InChI formats: molecules from SMILES, and texts written or read through the
// molecule streams.
#ifndef QZ_TESTS_CHEM_FORMATS_INCHI_QZINCHITESTING_H
#define QZ_TESTS_CHEM_FORMATS_INCHI_QZINCHITESTING_H

#include <cstdint>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/inchi/qzinchiflavors.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/smiles/qzsmilesparse.h"

namespace QZInChITesting {

inline QZChem::QZGraphMolecule FromSmiles(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZParseSmiles(mol, smiles, QZChem::QZSmilesParseOptions{});
  return mol;
}

// Every line of text read in format as SMILES-line input ("SMILES title" lines) and written in
// outFormat with outFlavor; the written text.
inline std::string Convert(const std::string& text, uint32_t inFormat, uint32_t outFormat,
                           uint32_t outFlavor) {
  QZChem::qzmolistream in;
  in.SetFormat(inFormat);
  in.openstring(text);
  QZChem::qzmolostream out;
  out.SetFormat(outFormat);
  out.SetFlavor(outFormat, outFlavor);
  out.openstring();
  QZChem::QZGraphMolecule mol;
  while (QZChem::QZReadMoleculeLoop(in, mol)) QZChem::QZWriteMoleculeByFormat(out, mol);
  return out.GetString();
}

// The default output flavor of the InChI formats: stereo, the title, rings before aromaticity.
constexpr uint32_t kDefaultFlavor = QZChem::QZFlavor::PerceiveRings |
                                    QZChem::QZOFlavor::InChI::Stereo |
                                    QZChem::QZOFlavor::InChI::Title;

}  // namespace QZInChITesting

#endif

// Helpers of the MDL reader tests: reading text through the molecule stream and the small records
// the tests build on.
#ifndef QZ_TESTS_CHEM_FORMATS_MDL_QZMDLTESTING_H
#define QZ_TESTS_CHEM_FORMATS_MDL_QZMDLTESTING_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "foundation/qziterhandle.h"

namespace QZMDLTesting {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;

// The output word of the molfile and SD rows: charges, isotopes and R groups also on their own
// lines, parities derived and the drawing's stereo checked.
constexpr uint32_t kDefaultOFlavor =
    QZChem::QZFlavor::PerceiveRings | QZChem::QZOFlavor::MDL::ChargeLines |
    QZChem::QZOFlavor::MDL::IsotopeLines | QZChem::QZOFlavor::MDL::RGroupLines |
    QZChem::QZOFlavor::MDL::SetParities | QZChem::QZOFlavor::MDL::Depict2D;

// Every molecule the stream reads from text in the format.
inline std::vector<std::unique_ptr<QZMolBase>> ReadAll(
    const std::string& text, uint32_t format, uint32_t flavor = QZChem::QZFlavor::PerceiveRings) {
  QZChem::qzmolistream in;
  EXPECT_TRUE(in.SetFormat(format));
  EXPECT_TRUE(in.SetFlavor(format, flavor));
  EXPECT_TRUE(in.openstring(text));
  std::vector<std::unique_ptr<QZMolBase>> mols;
  for (;;) {
    std::unique_ptr<QZMolBase> mol(QZChem::QZNewMolBase(1));
    if (!QZChem::QZReadMoleculeLoop(in, *mol)) break;
    mols.push_back(std::move(mol));
  }
  return mols;
}

inline std::vector<QZAtomBase*> Atoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

inline std::vector<std::pair<std::string, std::string>> SDItems(const QZMolBase& mol) {
  std::vector<std::pair<std::string, std::string>> items;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair; ++pair) {
    items.emplace_back(pair->key, pair->value);
  }
  return items;
}

inline std::string Header(const std::string& title = "t") { return title + "\n  -test-  0000000002D\n\n"; }

// A V2000 table of three carbons (1-2 single, 2-3 double) and the given property lines.
inline std::string Propane(const std::string& properties) {
  return Header() + "  3  2  0  0  0  0  0  0  0  0999 V2000\n" +
         "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "    2.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
         "  1  2  1  0\n  2  3  2  0\n" + properties + "M  END\n";
}

// A V3000 table with the given atom block (with its COUNTS line), bond block and trailing blocks.
inline std::string V3000(const std::string& atoms, const std::string& bonds, const std::string& rest) {
  return Header() + "  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n" + atoms + bonds +
         rest + "M  V30 END CTAB\nM  END\n";
}


using SDItemList = std::vector<std::pair<std::string, std::string>>;

}  // namespace QZMDLTesting

#endif

/*
 * Writes one molecule as a MOPAC deck: three header lines, one line per atom in the molecule's
 * atom order, and an empty line. In Cartesian form the coordinates go out as they are; otherwise a
 * builder turns them into distance, angle and dihedral to the atoms just before, so the atom order
 * determines the Z-matrix.
 */
#include "chem/formats/mopac/qzmopac.h"

#include <string>  // for std::string

#include "chem/formats/mopac/qzinternalcoords.h"  // for QZChem::QZInternalCoordBuilder
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZGetMolComment
#include "chem/formats/qzoutputline.h"  // for QZChem::QZOneLine
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"                // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"      // for QZChem::QZGetNetCharge, ...
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qzstringprintf.h"            // for QZSystem::QZStringPrintf

namespace QZChem {

namespace {

using QZPlatform::qzendl;
using QZSystem::QZIterHandle;
using QZSystem::QZStringPrintf;

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

void QZWriteMOPAC(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor) {
  const bool cartesian = (flavor & QZOFlavor::MOPAC::Cartesian) != 0;
  std::string keywords = cartesian ? "XYZ " : "";
  const int charge = QZGetNetCharge(mol);
  // The trailing blank separates the keywords: with both options the line reads "XYZ CHARGE=-1
  // AM1".
  if (charge != 0) keywords += QZStringPrintf("CHARGE=%d ", charge);
  oms << keywords << "AM1" << qzendl;
  oms << QZOneLine(QZGetMolComment(mol)) << qzendl;
  oms << QZOneLine(mol.GetTitle()) << qzendl;

  // Cartesian lines never get the charge column, even when the flavor asks for it.
  const bool charges = !cartesian && (flavor & QZOFlavor::MOPAC::Charges) && QZHasPartialCharges(mol);
  QZInternalCoordBuilder builder;
  int number = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++number;
    const char* symbol = QZGetElementSymbol(atom->GetAtomicNum());
    const char* label = symbol[0] != '\0' ? symbol : "Xx";
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    if (cartesian) {
      oms << QZStringPrintf(" %3s %10.5f 1 %10.5f 1 %10.5f 1", label, xyz[0], xyz[1], xyz[2])
          << qzendl;
      continue;
    }
    // Overwrites xyz with the internal coordinates. The builder remembers the last three points,
    // so it must see the atoms once each and in output order, or the references below would name
    // the wrong atoms.
    builder.AddPoint(xyz);
    // The references are the three atoms before this one, 0 where there is none.
    const int first = number > 1 ? number - 1 : 0;
    const int second = number > 2 ? number - 2 : 0;
    const int third = number > 3 ? number - 3 : 0;
    // The builder gives radians and the deck takes degrees, so a right angle prints as 90.00000.
    // The third atom refers to 2, 1 and 0.
    std::string line = QZStringPrintf(" %3s %10.5f 1 %10.5f 1 %10.5f 1 %4d %4d %4d", label,
                                      xyz[0], xyz[1] * kDegreesPerRadian,
                                      xyz[2] * kDegreesPerRadian, first, second, third);
    if (charges) line += QZStringPrintf(" %8.5f", atom->GetPartialCharge());
    oms << line << qzendl;
  }
  oms << "" << qzendl;
}

}  // namespace QZChem

// Test helpers for secondary structure: ideal peptide backbones built from phi/psi angles, and the
// first model of a PDB file read into a molecule with connectivity, bond orders and hydrogen
// counts perceived.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZSECONDARYSTRUCTURETESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZSECONDARYSTRUCTURETESTING_H

#include <cmath>    // for std::cos, std::sin, std::sqrt
#include <cstdint>  // for uint32_t
#include <cstdlib>  // for std::atof, std::atoi
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                        // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"                        // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgraphmolecule.h"                   // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"                  // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"               // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"               // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzimplicith.h"                  // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZResidue
#include "foundation/qzfstream.h"                         // for QZPlatform::qzifstream
#include "foundation/qzgzstream.h"                        // for QZPlatform::qzigzstream
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule

namespace QZSecondaryStructureTesting {

struct Vec {
  double x, y, z;
};

inline Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator*(double s, const Vec& a) { return {s * a.x, s * a.y, s * a.z}; }
inline Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec Unit(const Vec& a) {
  const double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return (1.0 / length) * a;
}

// The point d with |cd| = bond, angle bcd and torsion abcd (degrees).
inline Vec Place(const Vec& a, const Vec& b, const Vec& c, double bond, double angle,
                 double torsion) {
  constexpr double Degree = 3.14159265358979323846 / 180.0;
  const Vec bc = Unit(c - b);
  const Vec n = Unit(Cross(b - a, bc));
  const Vec m = Cross(n, bc);
  const double theta = angle * Degree, phi = torsion * Degree;
  return c + (-bond * std::cos(theta)) * bc + (bond * std::sin(theta) * std::cos(phi)) * m +
         (bond * std::sin(theta) * std::sin(phi)) * n;
}

struct Angles {
  double phi, psi;
};

// A poly-alanine backbone (N, CA, C, O and, from the second residue on, the amide H) of one
// residue per angle pair, with standard bond lengths and angles and trans peptide bonds; residue
// records "ALA" numbered from first in chain A. The hydrogens are explicit, so no hydrogen is
// added later.
inline std::vector<QZChem::QZAtomBase*> AddBackbone(QZConnectivityTesting::Molecule& molecule,
                                                    const std::vector<Angles>& angles,
                                                    int first = 1, const Vec& shift = {0, 0, 0}) {
  std::vector<QZChem::QZAtomBase*> calphas;
  Vec n{0, 0, 0}, ca{1.458, 0, 0};
  Vec c = Place({0, 1, 0}, n, ca, 1.525, 111.2, -60.0);
  QZChem::QZAtomBase* previousC = nullptr;
  for (size_t i = 0; i < angles.size(); ++i) {
    if (i > 0) {
      const Vec previousN = n, previousCA = ca, previous = c;
      n = Place(previousN, previousCA, previous, 1.329, 116.2, angles[i - 1].psi);
      ca = Place(previousCA, previous, n, 1.458, 121.7, 180.0);
      c = Place(previous, n, ca, 1.525, 111.2, angles[i].phi);
    }
    const Vec o = Place(n, ca, c, 1.231, 120.5, angles[i].psi + 180.0);
    const QZChem::QZResidue residue =
        QZConnectivityTesting::Residue("ALA", first + static_cast<int>(i));
    const auto add = [&](uint32_t element, const Vec& p, const char* name) {
      const Vec q = p + shift;
      return molecule.Add(element, static_cast<float>(q.x), static_cast<float>(q.y),
                          static_cast<float>(q.z), name, residue);
    };
    QZChem::QZAtomBase* atomN = add(7, n, " N  ");
    QZChem::QZAtomBase* atomCA = add(6, ca, " CA ");
    QZChem::QZAtomBase* atomC = add(6, c, " C  ");
    QZChem::QZAtomBase* atomO = add(8, o, " O  ");
    molecule.mol.NewBond(atomN, atomCA, 1);
    molecule.mol.NewBond(atomCA, atomC, 1);
    molecule.mol.NewBond(atomC, atomO, 2);
    if (previousC) {
      molecule.mol.NewBond(previousC, atomN, 1);
      double previousXYZ[3];
      molecule.mol.GetCoords(previousC, previousXYZ);
      const Vec fromC = Unit(n + shift - Vec{previousXYZ[0], previousXYZ[1], previousXYZ[2]});
      const Vec h = n + 1.01 * Unit(fromC + Unit(n - ca));
      molecule.mol.NewBond(atomN, add(1, h, " H  "), 1);
    }
    previousC = atomC;
    calphas.push_back(atomCA);
  }
  return calphas;
}

// The residue of one ATOM or HETATM record as the file states it; a blank chain reads as "A".
struct FileResidue {
  std::string chain;
  int number;
  char insertCode;
};

// Reads the ATOM and HETATM records of the first model (alternate locations other than the first,
// "A", are skipped) of a plain or gzip-compressed PDB file, then perceives connectivity, rings,
// bond orders and implicit hydrogen counts. False when the file cannot be read.
inline bool ReadFirstModel(const std::string& path, QZConnectivityTesting::Molecule& molecule) {
  QZPlatform::qzifstream file;
  if (!file.Open(path)) return false;
  QZPlatform::qzigzstream unzipped(&file, false);
  QZPlatform::qzistream& in = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0
                                  ? static_cast<QZPlatform::qzistream&>(unzipped)
                                  : static_cast<QZPlatform::qzistream&>(file);
  std::string line;
  while (in.GetLine(line)) {
    if (line.compare(0, 6, "ENDMDL") == 0) break;
    if (line.compare(0, 6, "ATOM  ") != 0 && line.compare(0, 6, "HETATM") != 0) continue;
    if (line.size() < 54) continue;
    line.resize(80, ' ');
    const char altLoc = line[16];
    if (altLoc != ' ' && altLoc != 'A') continue;
    std::string element = line.substr(76, 2);
    if (element == "  ") element = line.substr(12, 2);
    while (!element.empty() && element[0] == ' ') element.erase(0, 1);
    while (!element.empty() && element.back() == ' ') element.pop_back();
    QZChem::QZResidue residue;
    residue.Name = line.substr(17, 3);
    residue.ResidueNumber = std::atoi(line.substr(22, 4).c_str());
    residue.InsertCode = line[26];
    residue.ChainId = line[21] == ' ' ? "A" : line.substr(21, 1);
    residue.HetAtom = line[0] == 'H';
    residue.SerialNumber = std::atoi(line.substr(6, 5).c_str());
    const std::string name = line.substr(12, 4);
    molecule.Add(QZChem::QZGetAtomicNumFromSymbol(element.c_str()),
                 static_cast<float>(std::atof(line.substr(30, 8).c_str())),
                 static_cast<float>(std::atof(line.substr(38, 8).c_str())),
                 static_cast<float>(std::atof(line.substr(46, 8).c_str())), name.c_str(), residue);
  }
  if (molecule.atoms.empty()) return false;
  QZChem::QZDetermineConnectivity(molecule.mol, true);
  QZChem::QZPerceiveRings(molecule.mol);
  QZChem::QZAssignBondOrdersFrom3D(molecule.mol);
  QZChem::QZAssignImplicitHCounts(molecule.mol);
  return true;
}

}  // namespace QZSecondaryStructureTesting

#endif

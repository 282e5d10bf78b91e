#include "chem/formats/cif/qzmmcifcell.h"

#include <algorithm>  // for std::max
#include <cmath>      // for std::isfinite, std::abs, INFINITY

#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// gemmi rounds a fractional difference, moved by a symmetry image, to int and prints the shift
// plus 5: kept well inside 2^31 so that both stay there.
constexpr double kMaxImageDifference = 2.0e9;

bool IsLength(double value) { return std::isfinite(value) && value > 0.0; }

bool IsAngle(double value) { return std::isfinite(value) && value > 0.0 && value < 180.0; }

bool HasVolume(const gemmi::UnitCell& cell) {
  return IsLength(cell.a) && IsLength(cell.b) && IsLength(cell.c) && IsAngle(cell.alpha) &&
         IsAngle(cell.beta) && IsAngle(cell.gamma) && IsLength(cell.volume);
}

// The largest absolute fractional coordinate of the first model's atoms; infinite when one is no
// number.
double LargestFractional(const gemmi::Structure& structure) {
  double largest = 0.0;
  if (structure.models.empty()) return largest;
  for (const gemmi::Chain& chain : structure.models.front().chains) {
    for (const gemmi::Residue& residue : chain.residues) {
      for (const gemmi::Atom& atom : residue.atoms) {
        const gemmi::Fractional f = structure.cell.fractionalize(atom.pos);
        for (double value : {f.x, f.y, f.z}) {
          if (!std::isfinite(value)) return INFINITY;
          largest = std::max(largest, std::abs(value));
        }
      }
    }
  }
  return largest;
}

// Whether the search between any two atoms stays within kMaxImageDifference: it looks at the
// plain difference and at each image of the second atom less the first, and an image moves a
// coordinate of size at most f to at most (its largest row sum) * f + (its largest translation).
bool ImagesSearchable(const gemmi::Structure& structure) {
  double scale = 1.0;
  double shift = 0.0;
  for (const gemmi::FTransform& image : structure.cell.images) {
    for (int row = 0; row < 3; ++row) {
      double sum = 0.0;
      for (int column = 0; column < 3; ++column) sum += std::abs(image.mat[row][column]);
      scale = std::max(scale, sum);
      shift = std::max(shift, std::abs(image.vec.at(row)));
    }
  }
  return (scale + 1.0) * LargestFractional(structure) + shift < kMaxImageDifference;
}

}  // namespace

bool QZDropUnsearchableCell(gemmi::Structure& structure, const QZMolBase& mol) {
  const gemmi::UnitCell& cell = structure.cell;
  if (!cell.is_crystal()) return true;
  const char* cause = !HasVolume(cell)               ? "has no volume"
                      : !ImagesSearchable(structure) ? "puts the atoms too many cells apart"
                                                     : nullptr;
  if (!cause) return true;
  QZSystem::QZErrorHandler::Warning(
      "The unit cell of %s (%g %g %g, %g %g %g) %s: written without a cell", mol.GetTitle(),
      cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, cause);
  structure.cell = gemmi::UnitCell();
  return false;
}

}  // namespace QZChem

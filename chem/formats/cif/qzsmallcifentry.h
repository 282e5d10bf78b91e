// QZCifFileEntry: the crystal description of one small-molecule CIF data block apart from its atoms
// (name, crystal system, space-group names and number, unit cell, symmetry-operation texts, a few
// further items), its checks, its fractional-to-cartesian cell matrix, and its form as named
// generic data on the molecule that a read gives and a write takes.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFENTRY_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFENTRY_H

#include <array>    // for std::array
#include <cstdint>  // for int64_t, uint32_t
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;

// The cell matrix, row-major: its columns are the cartesian cell axes, a along +x, b in the xy
// plane with positive y, c with positive z; cartesian = matrix times fractional.
using QZCifCellMatrix = std::array<double, 9>;
using QZCifExtraFields = std::vector<std::pair<std::string, std::string>>;

// What a reader found, or what a molecule stores, before the checks.
struct QZCifFileEntryParts {
  std::string name;
  std::string cellSetting;
  std::string spaceGroupNameHM;    // as the file gives it, quotes kept
  std::string spaceGroupNameHall;  // as the file gives it, quotes kept
  int64_t spaceGroupNumber = 0;    // only 1 to 230 are kept
  std::vector<double> cell;        // a, b, c in angstroms, alpha, beta, gamma in radians
  std::vector<std::string> symmetryOperations;
  QZCifExtraFields extraFields;
};

// A value type. Valid only with a cell that passes QZIsValidUnitCell and at least one symmetry
// operation; an entry that is not valid holds no cell and no operations.
class QZCifFileEntry {
 public:
  QZCifFileEntry() = default;
  explicit QZCifFileEntry(const QZCifFileEntryParts& parts);
  // From the generic data AttachToMol stores; not valid (all defaults) when that is missing.
  explicit QZCifFileEntry(const QZMolBase& mol);

  // The parts stored on mol (the name is its title); false, with a warning naming what is missing,
  // when the cell or an operation is absent; false without one when there is no crystal data.
  static bool ReadPartsFromMol(const QZMolBase& mol, QZCifFileEntryParts& parts);
  // The title and every datum of the entry on mol; false for an entry that is not valid and at the
  // first datum that cannot be set.
  bool AttachToMol(QZMolBase& mol) const;
  // False for an entry that is not valid, a cell without volume or |sin gamma| below 0.01.
  bool GetCellMatrix(QZCifCellMatrix& matrix) const;
  // The inverse of the cell matrix applied to cartesian points (three values each), appended to
  // fractional (emptied first); false, with nothing, when GetCellMatrix would fail, for no points
  // or a length that is not a multiple of 3. Not wrapped into the cell.
  bool CartesianToFractional(const std::vector<double>& cartesian,
                             std::vector<double>& fractional) const;

  bool IsValid() const { return valid_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetCellSetting() const { return cellSetting_; }
  const std::string& GetSpaceGroupNameHM() const { return spaceGroupNameHM_; }
  const std::string& GetSpaceGroupNameHall() const { return spaceGroupNameHall_; }
  uint32_t GetSpaceGroupNumber() const { return spaceGroupNumber_; }
  const std::vector<double>& GetCell() const { return cell_; }
  const std::vector<std::string>& GetSymmetryOperations() const { return symmetryOperations_; }
  const QZCifExtraFields& GetExtraFields() const { return extraFields_; }

 private:
  bool valid_ = false;
  std::string name_;
  std::string cellSetting_ = "?";
  std::string spaceGroupNameHM_ = "?";
  std::string spaceGroupNameHall_ = "?";
  uint32_t spaceGroupNumber_ = 0;
  std::vector<double> cell_;
  std::vector<std::string> symmetryOperations_;
  QZCifExtraFields extraFields_;
};

// Six positive values, angles (radians) at most pi, and a cell volume that is not imaginary. An
// angle above pi warns "unit cell angles must be in radians!"; the other failures are silent.
bool QZIsValidUnitCell(const std::vector<double>& cell);
// One of the eight crystal-system names for a text that is one in any letter case; else the system
// of the space-group number.
std::string QZGetCrystalSystem(const std::string& cellSetting, int64_t spaceGroupNumber);
// "Triclinic" ... "Cubic" by International Tables number; "?" outside 1 to 230.
std::string QZGetCrystalSystemFromNumber(int64_t spaceGroupNumber);
// "ABCAlphaBetaGamma" of mol after the cell check; false, with a warning when it is absent.
bool QZGetUnitCellInfoFromMol(const QZMolBase& mol, std::vector<double>& cell);

}  // namespace QZChem

#endif

/*
 * Checks the crystal description of a CIF block, stores it on a molecule as named data and reads
 * it back, and converts between fractional and cartesian axes. Loose parts, from a reader or from
 * a molecule, go through the one constructor that checks them, and the cell and operations are
 * kept only if both pass. Storing and both geometry methods refuse an entry that did not pass.
 * Angles are in radians throughout.
 */
#include "chem/formats/cif/qzsmallcifentry.h"

#include <cmath>  // for std::cos, std::sin, std::sqrt, std::fabs

#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzstringutil.h"    // for QZSystem::QZToLower
#include "foundation/qztags.h"          // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

constexpr double kPi = 3.141592653589793;
// Below this |sin gamma| the b axis lies too close to a for a usable matrix.
constexpr double kSmallestSinGamma = 0.01;

// These names are the storage format shared by AttachToMol and ReadPartsFromMol; with a changed
// name, data stored under the old one is no longer found.
constexpr const char* kCellSettingName = "SymmetryCellSetting";
constexpr const char* kHMName = "SpaceGroupNameHM";
constexpr const char* kHallName = "SpaceGroupNameHall";
constexpr const char* kNumberName = "SpaceGroupNumber";
constexpr const char* kCellName = "ABCAlphaBetaGamma";
constexpr const char* kSymmetryVector = "VecOfSymmopStrings::";
constexpr const char* kExtraVector = "ExtraCifFields::";
constexpr const char* kFieldSeparator = "::";

// A text vector is stored as a count and one datum per text, such as "VecOfSymmopStrings::VecSize"
// and "VecOfSymmopStrings::VecElement 0".
std::string SizeName(const char* vector) { return std::string(vector) + "VecSize"; }
std::string ElementName(const char* vector, uint32_t index) {
  return std::string(vector) + "VecElement " + std::to_string(index);
}

const char* const kCrystalSystems[] = {"Triclinic", "Monoclinic", "Orthorhombic", "Tetragonal",
                                       "Trigonal",  "Hexagonal",  "Rhombohedral", "Cubic"};

// 1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma: the square of the
// cell volume over abc.
double VolumeFactor(const std::vector<double>& cell) {
  // Reads indexes 3 to 5 unchecked, so callers must have made sure of six values. Three right
  // angles give 1, three angles of 120 degrees about 0 (1 - 0.75 - 0.25), a flat cell.
  const double ca = std::cos(cell[3]);
  const double cb = std::cos(cell[4]);
  const double cg = std::cos(cell[5]);
  return 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
}

// Both matrices need a cell with volume and an angle gamma well away from 0 and pi.
bool HasUsableGeometry(const std::vector<double>& cell) {
  // Sin gamma is a divisor in both matrices and the volume root is one in the inverse. The limit
  // 0.01 is about 0.57 degrees from 0 or 180.
  return VolumeFactor(cell) > 0.0 && std::fabs(std::sin(cell[5])) >= kSmallestSinGamma;
}

// The texts of one stored vector; false, with a warning naming the first missing datum.
bool ReadTextVector(const QZMolBase& mol, const char* vector, std::vector<std::string>& texts) {
  const std::string sizeName = SizeName(vector);
  if (!mol.HasDataByName(sizeName.c_str())) {
    QZErrorHandler::Warning("QZCifFileEntry: %s missing from mol!", sizeName.c_str());
    return false;
  }
  const uint32_t size = mol.GetUIntData(QZSystem::QZGetTag(sizeName.c_str()));
  for (uint32_t index = 0; index < size; ++index) {
    const std::string name = ElementName(vector, index);
    if (!mol.HasDataByName(name.c_str())) {
      QZErrorHandler::Warning("QZCifFileEntry: %s missing from mol!", name.c_str());
      return false;
    }
    // Texts are appended, so the caller passes an empty vector; after a failure it holds those
    // read so far.
    texts.push_back(mol.GetStringData(name.c_str()));
  }
  return true;
}

// The count decides how much is read back. Elements of a longer vector stored earlier are not
// removed: after four texts, writing two leaves elements 2 and 3 in place, unread.
bool WriteTextVector(QZMolBase& mol, const char* vector, const std::vector<std::string>& texts) {
  if (!mol.SetUIntDataByName(SizeName(vector).c_str(), static_cast<uint32_t>(texts.size()))) {
    return false;
  }
  for (uint32_t index = 0; index < texts.size(); ++index) {
    if (!mol.SetStringDataByName(ElementName(vector, index).c_str(), texts[index])) return false;
  }
  return true;
}

}  // namespace

QZCifFileEntry::QZCifFileEntry(const QZCifFileEntryParts& parts)
    : name_(parts.name),
      cellSetting_(QZGetCrystalSystem(parts.cellSetting, parts.spaceGroupNumber)),
      spaceGroupNameHM_(parts.spaceGroupNameHM),
      spaceGroupNameHall_(parts.spaceGroupNameHall),
      extraFields_(parts.extraFields) {
  // Any other number leaves 0, which also keeps negative or very large values from the narrowing
  // cast.
  if (parts.spaceGroupNumber >= 1 && parts.spaceGroupNumber <= 230) {
    spaceGroupNumber_ = static_cast<uint32_t>(parts.spaceGroupNumber);
  }
  // The cell and the operations are taken together or not at all; the name, setting, space group
  // and extra fields stay even when the entry is not valid.
  if (QZIsValidUnitCell(parts.cell) && !parts.symmetryOperations.empty()) {
    cell_ = parts.cell;
    symmetryOperations_ = parts.symmetryOperations;
    valid_ = true;
  }
}

QZCifFileEntry::QZCifFileEntry(const QZMolBase& mol) {
  QZCifFileEntryParts parts;
  // Goes through the checking constructor, so stored data gets the same tests as data from a
  // reader.
  if (ReadPartsFromMol(mol, parts)) *this = QZCifFileEntry(parts);
}

bool QZGetUnitCellInfoFromMol(const QZMolBase& mol, std::vector<double>& cell) {
  if (!mol.HasDataByName(kCellName)) {
    QZErrorHandler::Warning("QZGetUnitCellInfoFromMol: ABCAlphaBetaGamma missing from mol!");
    return false;
  }
  // The values are copied before the check, so cell holds them even when the result is false; when
  // the datum is absent, cell is left as it was.
  cell = mol.GetTypedData<std::vector<double>>(QZSystem::QZGetTag(kCellName));
  return QZIsValidUnitCell(cell);
}

bool QZCifFileEntry::ReadPartsFromMol(const QZMolBase& mol, QZCifFileEntryParts& parts) {
  parts = QZCifFileEntryParts();
  parts.name = mol.GetTitle();
  // The cell setting marks that crystal data is present, so its absence is no cause for a warning.
  // The space-group names and number after it are optional and keep their defaults when absent.
  if (!mol.HasDataByName(kCellSettingName)) return false;
  parts.cellSetting = mol.GetStringData(kCellSettingName);
  if (mol.HasDataByName(kHMName)) parts.spaceGroupNameHM = mol.GetStringData(kHMName);
  if (mol.HasDataByName(kHallName)) parts.spaceGroupNameHall = mol.GetStringData(kHallName);
  if (mol.HasDataByName(kNumberName)) {
    parts.spaceGroupNumber = mol.GetUIntData(QZSystem::QZGetTag(kNumberName));
  }
  if (!QZGetUnitCellInfoFromMol(mol, parts.cell)) return false;
  if (!ReadTextVector(mol, kSymmetryVector, parts.symmetryOperations)) return false;
  std::vector<std::string> fields;
  if (!ReadTextVector(mol, kExtraVector, fields)) return false;
  for (const std::string& field : fields) {
    // Splits at the first separator, so a value may contain "::" but a name may not: "a::b::c"
    // becomes "a" and "b::c". A text without a separator is skipped and does not fail the read.
    const size_t separator = field.find(kFieldSeparator);
    if (field.size() < 2 || separator == std::string::npos) continue;
    parts.extraFields.emplace_back(field.substr(0, separator), field.substr(separator + 2));
  }
  return true;
}

bool QZCifFileEntry::AttachToMol(QZMolBase& mol) const {
  // Tested before the title is set, so an entry that is not valid leaves the molecule untouched. A
  // failure further down leaves the data set before it in place.
  if (!valid_) return false;
  mol.SetTitle(name_);
  if (!mol.SetStringDataByName(kCellSettingName, cellSetting_) ||
      !mol.SetStringDataByName(kHMName, spaceGroupNameHM_) ||
      !mol.SetStringDataByName(kHallName, spaceGroupNameHall_) ||
      !mol.SetUIntDataByName(kNumberName, spaceGroupNumber_) ||
      !mol.SetDoubleVectorData(QZSystem::QZGetTag(kCellName), cell_) ||
      !WriteTextVector(mol, kSymmetryVector, symmetryOperations_)) {
    return false;
  }
  std::vector<std::string> fields;
  for (const auto& field : extraFields_) {
    fields.push_back(field.first + kFieldSeparator + field.second);
  }
  return WriteTextVector(mol, kExtraVector, fields);
}

bool QZCifFileEntry::GetCellMatrix(QZCifCellMatrix& matrix) const {
  // On failure the caller gets zeros, not old values.
  matrix.fill(0.0);
  if (!valid_ || !HasUsableGeometry(cell_)) return false;
  const double a = cell_[0], b = cell_[1], c = cell_[2];
  const double ca = std::cos(cell_[3]), cb = std::cos(cell_[4]), cg = std::cos(cell_[5]);
  const double sg = std::sin(cell_[5]);
  // The c column follows from its angles with a and b, and its z part is what remains of its
  // length. For a = b = 10 and gamma = 120 degrees, the b column is (-5, 8.66, 0).
  matrix = {a,   b * cg, c * cb,                        //
            0.0, b * sg, c * (ca - cb * cg) / sg,       //
            0.0, 0.0,    c * std::sqrt(VolumeFactor(cell_)) / sg};
  return true;
}

bool QZCifFileEntry::CartesianToFractional(const std::vector<double>& cartesian,
                                           std::vector<double>& fractional) const {
  // The two arguments must be different vectors, since this would empty the input as well.
  fractional.clear();
  if (!valid_ || cartesian.empty() || cartesian.size() % 3 != 0 || !HasUsableGeometry(cell_)) {
    return false;
  }
  const double a = cell_[0], b = cell_[1], c = cell_[2];
  const double ca = std::cos(cell_[3]), cb = std::cos(cell_[4]), cg = std::cos(cell_[5]);
  const double sg = std::sin(cell_[5]);
  const double root = std::sqrt(VolumeFactor(cell_));
  // The inverse of the upper triangular matrix in GetCellMatrix, written out; a change of axes
  // there has to be made here too. With a = b = 10 and gamma = 120 degrees, the point (-5, 8.66,
  // 0) gives (0, 1, 0), the end of the b axis.
  const double inverse[9] = {1.0 / a, -cg / (a * sg), (ca * cg - cb) / (a * sg * root),
                             0.0,     1.0 / (b * sg), (cb * cg - ca) / (b * sg * root),
                             0.0,     0.0,            sg / (c * root)};
  fractional.reserve(cartesian.size());
  for (size_t point = 0; point < cartesian.size(); point += 3) {
    for (size_t row = 0; row < 3; ++row) {
      fractional.push_back(inverse[3 * row] * cartesian[point] +
                           inverse[3 * row + 1] * cartesian[point + 1] +
                           inverse[3 * row + 2] * cartesian[point + 2]);
    }
  }
  return true;
}

bool QZIsValidUnitCell(const std::vector<double>& cell) {
  if (cell.size() != 6) return false;
  for (const double value : cell) {
    // Negated so that NaN is refused along with zero and negative values.
    if (!(value > 0.0)) return false;
  }
  for (size_t angle = 3; angle < 6; ++angle) {
    if (cell[angle] > kPi) {
      QZErrorHandler::Warning("unit cell angles must be in radians!");
      return false;
    }
  }
  // Negative when no such cell can be built: alpha = beta = 60 and gamma = 150 degrees give about
  // -0.68, as gamma exceeds the sum of the other two. Zero passes here, but HasUsableGeometry
  // refuses it.
  return VolumeFactor(cell) >= 0.0;
}

std::string QZGetCrystalSystem(const std::string& cellSetting, int64_t spaceGroupNumber) {
  const std::string lower = QZSystem::QZToLower(cellSetting);
  for (const char* system : kCrystalSystems) {
    // A recognised text wins over the number even where they disagree: "cubic" with number 2 gives
    // "Cubic". The whole text must match, so quotes or blanks around it lead to the number
    // instead.
    if (lower == QZSystem::QZToLower(system)) return system;
  }
  return QZGetCrystalSystemFromNumber(spaceGroupNumber);
}

std::string QZGetCrystalSystemFromNumber(int64_t spaceGroupNumber) {
  // The last International Tables number of each system; rhombohedral is never derived.
  static const struct {
    // Must stay ascending, as the first entry not below the number is taken: 75 passes over 74 and
    // stops at 142, "Tetragonal".
    int64_t last;
    const char* system;
  } kRanges[] = {{2, "Triclinic"},   {15, "Monoclinic"}, {74, "Orthorhombic"}, {142, "Tetragonal"},
                 {167, "Trigonal"},  {194, "Hexagonal"}, {230, "Cubic"}};
  // Without this test zero and negative numbers would fall into the first range.
  if (spaceGroupNumber < 1) return "?";
  for (const auto& range : kRanges) {
    if (spaceGroupNumber <= range.last) return range.system;
  }
  return "?";
}

}  // namespace QZChem

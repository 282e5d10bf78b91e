/*
 * Turns a parsed CIF document into a crystal entry and a set of atom sites. The constructor drives
 * the static readers in order: symmetry and cell fill one parts record, the entry is built from
 * it, and the entry's cell matrix is then needed to read the sites. A failing step returns early
 * and leaves valid false, so callers must test that flag before using the rest.
 */
#include "chem/formats/cif/qzsmallcifmodel.h"

#include <algorithm>         // for std::remove
#include <cstdlib>           // for std::atoi
#include <initializer_list>  // for std::initializer_list

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document, gemmi::cif::Block

#include "chem/formats/cif/qzsmallcifspacegroup.h"  // for QZChem::QZCifSpaceGroupOperations
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The order is relied on: ReadUnitCell stores the values by this index, sides at 0 to 2 and angles
// at 3 to 5, and kAngleNames is looked up with the index less 3.
const char* const kCellItems[] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                  "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
const char* const kAngleNames[] = {"alpha", "beta", "gamma"};

const char* const kExtraItems[] = {
    "_chemical_formula_moiety", "_chemical_formula_weight",  "_chemical_name_systematic",
    "_chemical_name_common",    "_cell_volume",              "_exptl_crystal_description",
    "_diffrn_ambient_temperature", "_diffrn_special_details", "_refine_special_details",
    "_refine_ls_R_factor_gt",   "_refine_ls_wR_factor_gt"};

bool HasCell(const gemmi::cif::Block& block) {
  for (const char* item : kCellItems) {
    if (!block.find_pair(item)) return false;
  }
  return true;
}

// The value of the first of the single items present; false when none is.
bool FirstValue(const gemmi::cif::Block& block, std::initializer_list<const char*> items,
                std::string& value) {
  // List order is priority. The text is copied raw, quotes included, and value stays untouched
  // when nothing is found, which lets ReadSymmetry keep what an earlier block gave.
  for (const char* item : items) {
    if (const std::string* found = block.find_value(item)) {
      value = *found;
      return true;
    }
  }
  return false;
}

// The second item name is consulted only when the first has no rows, so the two lists are never
// mixed. Apostrophes are removed from each operation: 'x, y, z' becomes x, y, z.
std::vector<std::string> Operations(gemmi::cif::Block& block) {
  gemmi::cif::Column column = block.find_values("_symmetry_equiv_pos_as_xyz");
  if (column.length() == 0) column = block.find_values("_space_group_symop_operation_xyz");
  std::vector<std::string> operations;
  for (int row = 0; row < column.length(); ++row) {
    std::string text = column[row];
    text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
    operations.push_back(std::move(text));
  }
  return operations;
}

}  // namespace

// The reader asks this before building a model, because a block without a cell is skipped there as
// a success, whereas ReadUnitCell would fail on it.
bool QZHasCifUnitCell(const gemmi::cif::Document& document) {
  for (const gemmi::cif::Block& block : document.blocks) {
    if (HasCell(block)) return true;
  }
  return false;
}

bool CifFileModel::ReadSymmetry(gemmi::cif::Document& document, QZCifFileEntryParts& parts) {
  // "?" is the CIF mark for an unknown value, so a name that no block supplies still counts as
  // null in the Hall test below.
  parts.cellSetting = parts.spaceGroupNameHM = parts.spaceGroupNameHall = "?";
  parts.spaceGroupNumber = 0;
  parts.symmetryOperations.clear();
  for (gemmi::cif::Block& block : document.blocks) {
    if (FirstValue(block, {"_symmetry_cell_setting", "_space_group_crystal_system"},
                   parts.cellSetting)) {
      parts.cellSetting = gemmi::cif::as_string(parts.cellSetting);
    }
    FirstValue(block, {"_symmetry_space_group_name_H-M", "_space_group_name_H-M_alt"},
               parts.spaceGroupNameHM);
    FirstValue(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"},
               parts.spaceGroupNameHall);
    std::string number;
    if (FirstValue(block,
                   {"_symmetry_Int_Tables_number", "_symmetry_int_tables_number",
                    "_space_group_IT_number"},
                   number) &&
        !number.empty()) {
      // Text that does not start with a number, such as "?", gives 0, the same as an absent
      // number.
      parts.spaceGroupNumber = std::atoi(number.c_str());
    }
    std::vector<std::string> operations = Operations(block);
    parts.symmetryOperations.insert(parts.symmetryOperations.end(), operations.begin(),
                                    operations.end());
    // Leaving only after the names were read lets the block with the operations override names
    // from earlier blocks; later blocks are not looked at.
    if (!parts.symmetryOperations.empty()) break;
  }
  // Many files name the space group and leave its operations to the reader.
  const bool hallGiven = !gemmi::cif::is_null(parts.spaceGroupNameHall);
  std::string hall;
  if (parts.symmetryOperations.empty()) {
    if (!QZCifSpaceGroupOperations(
            {parts.spaceGroupNameHall, parts.spaceGroupNameHM, parts.spaceGroupNumber},
            parts.symmetryOperations, hall)) {
      if (!document.blocks.empty()) {
        QZErrorHandler::Warning(
            "CIF block has no symmetry operations and names no known space group (H-M %s, "
            "Hall %s, number %lld)",
            parts.spaceGroupNameHM.c_str(), parts.spaceGroupNameHall.c_str(),
            static_cast<long long>(parts.spaceGroupNumber));
      }
      return false;
    }
  } else if (!hallGiven) {
    hall = QZCifHallSymbolOfOperations(parts.symmetryOperations);
  }
  if (!hallGiven && !hall.empty()) parts.spaceGroupNameHall = "'" + hall + "'";
  return true;
}

bool CifFileModel::ReadUnitCell(gemmi::cif::Document& document, std::vector<double>& cell) {
  const gemmi::cif::Block* withCell = nullptr;
  for (const gemmi::cif::Block& block : document.blocks) {
    if (HasCell(block)) {
      withCell = &block;
      break;
    }
  }
  if (!withCell) {
    QZErrorHandler::Warning("Unit Cell Parameters missing from cif file!");
    return false;
  }
  cell.assign(6, 0.0);
  for (size_t item = 0; item < 6; ++item) {
    // HasCell found all six items in this block, so the pointer is not null.
    const std::string& text = *withCell->find_value(kCellItems[item]);
    if (!QZParseCifNumber(text, cell[item])) {
      QZErrorHandler::Warning("bad %s string: %s", kCellItems[item], text.c_str());
      return false;
    }
    // Checked once the third side is parsed, so a negative side is reported before any angle is
    // read. Zero passes here.
    if (item == 2 && (cell[0] < 0.0 || cell[1] < 0.0 || cell[2] < 0.0)) {
      QZErrorHandler::Warning("unit cell sides a,b,c (%f %f %f) are out of range", cell[0],
                              cell[1], cell[2]);
      return false;
    }
  }
  for (size_t angle = 3; angle < 6; ++angle) {
    if (cell[angle] < 0.0 || cell[angle] > 180.0) {
      QZErrorHandler::Warning("unit cell angle %s ( %f ) out of range", kAngleNames[angle - 3],
                              cell[angle]);
      return false;
    }
  }
  // Converted only after all three range checks, which work in degrees: 90 becomes about 1.5708.
  // After a failure the vector may hold partial values or degrees.
  for (size_t angle = 3; angle < 6; ++angle) cell[angle] *= kRadiansPerDegree;
  return true;
}

void CifFileModel::ReadExtraFields(gemmi::cif::Document& document, QZCifExtraFields& fields) {
  for (const gemmi::cif::Block& block : document.blocks) {
    for (const char* item : kExtraItems) {
      const std::string* value = block.find_value(item);
      if (!value) continue;
      std::string text = *value;
      // Drops a single trailing newline; quotes and other delimiters stay in the text. An item
      // present in two blocks is added twice.
      if (!text.empty() && text.back() == '\n') text.pop_back();
      fields.emplace_back(item, std::move(text));
    }
  }
}

CifFileModel::CifFileModel(gemmi::cif::Document& document, const std::string& entryName,
                           uint32_t flavor) {
  QZCifFileEntryParts parts;
  parts.name = entryName;
  if (!ReadSymmetry(document, parts) || !ReadUnitCell(document, parts.cell)) return;
  ReadExtraFields(document, parts.extraFields);
  entry = QZCifFileEntry(parts);
  QZCifCellMatrix matrix;
  if (!entry.IsValid() || !entry.GetCellMatrix(matrix)) return;
  // Read into a local set, so a failed read leaves the member sites as constructed.
  // BuildMolFromCifFileAtomSites tests both valid and sites.ok, and both are set only here at the
  // end.
  CifFileAtomSiteSet read;
  if (!read.Read(document, flavor, matrix)) return;
  sites = std::move(read);
  sites.ok = true;
  valid = true;
}

}  // namespace QZChem

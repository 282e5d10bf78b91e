// CifFileModel: what a small-molecule CIF document says about one structure: the crystal entry
// (symmetry, cell and a few further items, over all blocks) and the checked atom sites of the
// first block. Valid only when every part was read and passed its checks.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFMODEL_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFMODEL_H

#include <cstdint>  // for uint32_t, int64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"    // for QZChem::QZCifFileEntry
#include "chem/formats/cif/qzsmallcifsiteset.h"  // for QZChem::CifFileAtomSiteSet

namespace gemmi::cif {
struct Document;
}  // namespace gemmi::cif

namespace QZChem {

struct CifFileModel {
  // Reads symmetry, cell, further items and sites, stopping at the first part that fails.
  CifFileModel(gemmi::cif::Document& document, const std::string& entryName, uint32_t flavor);

  // The crystal system text (unquoted), space-group names and number and the operations of the
  // first block that gives operations (what it lacks keeps the values of earlier blocks). Without
  // operations in any block they come from the space group that the Hall symbol, H-M name or
  // number names; false, with a warning naming them, when none names a known group. A Hall symbol
  // the file lacks is the group's, in apostrophes, when the operations form a tabulated group.
  static bool ReadSymmetry(gemmi::cif::Document& document, QZCifFileEntryParts& parts);
  // a, b, c and the angles in radians from the first block with all six cell items; false with a
  // warning naming the bad value.
  static bool ReadUnitCell(gemmi::cif::Document& document, std::vector<double>& cell);
  // The eleven further items that travel with the structure, from every block in order.
  static void ReadExtraFields(gemmi::cif::Document& document, QZCifExtraFields& fields);

  bool valid = false;
  QZCifFileEntry entry;
  CifFileAtomSiteSet sites;
};

// Some block holds all six cell items as single items.
bool QZHasCifUnitCell(const gemmi::cif::Document& document);

}  // namespace QZChem

#endif

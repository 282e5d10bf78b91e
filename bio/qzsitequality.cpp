// Defaults, the is-set test and the category rule of the site-quality record.
#include "bio/qzsitequality.h"

#include <cmath>  // for std::isnan

namespace QZBio {

void TessiumSiteData::Reset() {
  ligand_density = 0.0;
  as_density = 0.0;
  DPI = 20.0;
  rfree = 0.0;
  resolution = 0.0;
  part_occupancy_ligand = false;
  part_occupancy_protein = false;
  altconfs = false;
  packing_residues = false;
  excipients = false;
  irrational_rfree = false;
  possible_covalent = false;
  has_mtz = false;
  category = 0;
}

bool TessiumSiteData::IsSet() const {
  return rfree > 0.0 || std::isnan(rfree) || resolution > 0.0 || std::isnan(resolution) ||
         DPI < 20.0;
}

// The comparisons are written so that a density or DPI that is not a number counts as poor.
void TessiumSiteData::ComputeCategory() {
  if (!has_mtz) {
    category = 0;
    return;
  }
  int candidate = (ligand_density >= 0.9 && !(as_density < 0.95)) ? 3 : 2;
  if (!(ligand_density >= 0.5) || as_density < 0.5) {
    category = 1;
    return;
  }
  const bool blocked = part_occupancy_ligand || part_occupancy_protein || altconfs ||
                       packing_residues || excipients || possible_covalent || !(DPI <= 0.5);
  if (candidate == 3 && blocked) candidate = 2;
  if (irrational_rfree) candidate = 1;
  category = candidate;
}

std::string TessiumCategoryToText(int category) {
  switch (category) {
    case 1:
      return "NT";
    case 2:
      return "MT";
    case 3:
      return "HT";
    default:
      return "NA";
  }
}

int TessiumCategoryFromText(const std::string& text) {
  if (text == "HT") return 3;
  if (text == "MT") return 2;
  if (text == "NT") return 1;
  return 0;
}

}  // namespace QZBio

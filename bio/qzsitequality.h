// TessiumSiteData: quality measures of the experimental structure around a binding site, the
// category derived from them, and the one-line text form "TessiumSiteData(key=value, ...)".
#ifndef QZ_BIO_QZSITEQUALITY_H
#define QZ_BIO_QZSITEQUALITY_H

#include <string>  // for std::string

namespace QZBio {

// The field names are also the keys of the text form. Densities are fractions (0 to 1); a DPI of
// 20.0 means "not measured".
struct TessiumSiteData {
  TessiumSiteData() { Reset(); }

  void Reset();
  // True when rfree or resolution is above 0 or not a number, or DPI is below 20.0.
  bool IsSet() const;
  // category: 0 without an MTZ file, else 1 (poor), 2 (moderate) or 3 (high) from the densities,
  // the DPI and the flags.
  void ComputeCategory();

  double ligand_density;
  double as_density;
  double DPI;
  double rfree;
  double resolution;
  bool part_occupancy_ligand;
  bool part_occupancy_protein;
  bool altconfs;
  bool packing_residues;
  bool excipients;
  bool irrational_rfree;
  bool possible_covalent;
  bool has_mtz;
  int category;
};

// 1 "NT", 2 "MT", 3 "HT", every other value "NA".
std::string TessiumCategoryToText(int category);
// Exactly "HT", "MT" or "NT"; any other text reads as 0.
int TessiumCategoryFromText(const std::string& text);

// Numbers with six significant digits; the same text whatever the process locale.
std::string TessiumSiteDataToText(const TessiumSiteData& data);
// Never fails: text that is not a site-data record gives the warning "Could not parse the tessium
// data string." and a default record; numbers that do not parse read as 0, booleans other than
// "True" as false, and a category that reads as 0 is computed.
TessiumSiteData TessiumSiteDataFromText(const std::string& text);

}  // namespace QZBio

#endif

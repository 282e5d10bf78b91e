// CifFileAtomSite, one atom site of a small-molecule CIF (label, element, occupancy, fractional
// coordinates), the number form of CIF values ("10.512(3)"), and the reading of the atom-site loop
// of a document's first block.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITES_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITES_H

#include <array>    // for std::array
#include <cstdint>  // for int32_t
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

namespace gemmi::cif {
struct Document;
}  // namespace gemmi::cif

namespace QZChem {

struct CifFileAtomSite {
  CifFileAtomSite(std::string siteLabel, int32_t atomicNumber, const std::array<double, 3>& xyz)
      : label(std::move(siteLabel)), element(atomicNumber), fractional(xyz) {}

  // "C1 element: C; frac coords: (0.1, 0.25, 0.5) occupancy: 1", the occupancy only when given.
  std::string Describe() const;

  std::string label;
  int32_t element;          // atomic number; 0 for a symbol that names no element
  double occupancy = -1.0;  // -1: not given
  std::array<double, 3> fractional;  // as read, not wrapped into the cell
  // Displacement parameters in square angstroms: U(iso or equivalent), and U11, U22, U33, U12,
  // U13, U23; each only when the flag says it was given.
  bool hasUIso = false;
  double uIso = 0.0;
  bool hasUAniso = false;
  std::array<double, 6> uAniso{};
};

// The text up to its first "(" (a standard uncertainty) as a finite number; "?", "." and "" fail.
bool QZParseCifNumber(const std::string& text, double& value);
// The atomic number of a type symbol, a charge after the element ("O2-", "Fe3+") left out; 0 for
// a symbol that names no element.
int32_t QZCifTypeSymbolElement(const std::string& symbol);
// The rows of the atom-site loop of the first block, in file order, each with its occupancy (1
// without that column or for "?") and the displacement parameters given: U or B (iso or
// equivalent) of the site loop, and U of the anisotropic loop by label. Elements come from
// "_atom_site_type_symbol", else from each label's first one or two letters; the type symbol "X"
// is atomic number 0. False, with a warning naming the bad value, for a column of another length,
// a value that is not a number, a label without an element or an occupancy outside 0 to 1.
// Anisotropic parameters of a label no site has are left out with a warning.
bool QZReadCifAtomSites(gemmi::cif::Document& document, std::vector<CifFileAtomSite>& sites);

}  // namespace QZChem

#endif

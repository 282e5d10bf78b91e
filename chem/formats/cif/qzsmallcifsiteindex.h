// CifFileSiteIndex: a spatial index of atom sites under the lattice periodicity, so that finding
// the sites near one costs about the same whatever the number of sites. Sites are binned by their
// fractional coordinates wrapped into the cell, in bins at least the search distance wide across
// each pair of cell faces; a query looks at its own bin and the neighbouring ones, across the cell
// edges too.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITEINDEX_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSITEINDEX_H

#include <array>          // for std::array
#include <cstdint>        // for int64_t, uint32_t, uint64_t
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/formats/cif/qzsmallcifgeometry.h"  // for QZChem::QZCifPoint, QZCifCellMatrix

namespace QZChem {

class CifFileSiteIndex {
 public:
  // distance in angstroms: every later query finds at least the sites whose minimum-image distance
  // (GetMinimumImageDistance) is below it. The matrix is that of QZCifFileEntry::GetCellMatrix.
  CifFileSiteIndex(const QZCifCellMatrix& matrix, double distance);

  void Insert(uint32_t id, const QZCifPoint& fractional);
  // The ids inserted near the point, each once, in no particular order; the caller measures.
  std::vector<uint32_t> Near(const QZCifPoint& fractional) const;

 private:
  std::array<int64_t, 3> BinOf(const QZCifPoint& fractional) const;
  uint64_t KeyOf(const std::array<int64_t, 3>& bin) const;

  std::array<int64_t, 3> bins_;  // per axis, at least 1
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

}  // namespace QZChem

#endif

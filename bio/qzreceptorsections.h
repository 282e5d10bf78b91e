// The contents of the sections of a "Receptor" record that are more than one value: the grid block
// (kinds 1 and 7), the protein-constraint block (kind 8) and the older list form (kind 5), which is
// read only to be passed over.
#ifndef QZ_BIO_QZRECEPTORSECTIONS_H
#define QZ_BIO_QZRECEPTORSECTIONS_H

#include <cstdint>  // for int32_t
#include <string>   // for std::string

#include "bio/qzmarkedvalue.h"  // for QZBio::QZMarkedReader, QZBio::QZMarkedWriter
#include "bio/qzreceptor.h"     // for QZBio::QZReceptorPvt

namespace QZBio {

enum class QZReceptorSection : int32_t {
  Grid = 1,
  InnerContour = 2,
  OuterContour = 3,
  CustomConstraints = 4,
  LegacyProteinConstraints = 5,
  ReceptorNumber = 6,
  NamedGrid = 7,
  ProteinConstraints = 8,
  PredicateText = 9,
};

// The grid block: the name when one is given (a named grid's name, even an empty one, so that the
// reader of kind 7, which always expects it, reads it back), the point counts, the spacing, the
// midpoint, one marker and then every value without markers.
void QZWriteReceptorGrid(QZMarkedWriter& out, const QZReceptorPvt::Grid& grid,
                         const std::string* name);
// Reads a grid block into grid (the name first when name is not null). Point counts whose values
// do not fit the budget end the read (OverBudget) before anything is allocated for them.
void QZReadReceptorGrid(QZMarkedReader& in, QZReceptorPvt::Grid& grid, std::string* name);

// The count, then every protein constraint of the receptor in list order.
void QZWriteProteinConstraintSection(QZMarkedWriter& out, const QZReceptorPvt& receptor);
// Adds the constraints read, each through AddProteinConstraint. Reading stops at the first value
// that cannot be read: the constraint being read is not added, nor any after it.
void QZReadProteinConstraintSection(QZMarkedReader& in, QZReceptorPvt& receptor);

// Parses the older list form (one marker governing every integer, a count, then key, value, text
// length and text per entry, without markers) and discards it.
void QZSkipLegacyProteinConstraints(QZMarkedReader& in);

}  // namespace QZBio

#endif

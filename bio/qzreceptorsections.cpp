/*
 * Writes and reads the section bodies that hold more than one value. Single values go through the
 * marked writer and reader, while grid values and the integers of the older list form follow one
 * leading marker as raw four-byte units, reversed here when that marker calls for it. A writer and
 * its reader must name the same values in the same order, since nothing in the bytes identifies a
 * field. A read error stays in the reader's state.
 */
#include "bio/qzreceptorsections.h"

#include <algorithm>  // for std::reverse

#include "bio/qzreceptorconstraint.h"           // for QZBio::QZReceptorProteinConstraint
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue

namespace QZBio {

namespace {

using Grid = QZReceptorPvt::Grid;

// The marker that governs the values of a grid block or the integers of the older list form.
unsigned char ReadRawMarker(QZMarkedReader& in) {
  unsigned char marker = 0;
  if (in.ReadRaw(&marker, 1) && !QZMarkerIsValid(marker)) in.Fail(QZMarkedStatus::BadMarker);
  return marker;
}

// Shifts build the value from little-endian bytes whatever the host's own order: 2C 01 00 00 gives
// 44 + 1 * 256 = 300. Under a marker that reverses integers the stream holds 00 00 01 2C, which is
// flipped to the same bytes first.
uint32_t ReadRawInteger(QZMarkedReader& in, unsigned char marker) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  if (in.ReadRaw(bytes, 4) && QZMarkerReversesIntegers(marker)) std::reverse(bytes, bytes + 4);
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

void QZWriteReceptorGrid(QZMarkedWriter& out, const Grid& grid, const std::string* name) {
  if (name) out(*name);
  out(grid.GetXDim())(grid.GetYDim())(grid.GetZDim());
  out(grid.GetSpacing())(grid.GetXMid())(grid.GetYMid())(grid.GetZMid());
  const unsigned char marker = QZMarkedPlain;
  out.WriteRaw(&marker, 1);
  // The factor is 64 bits wide because 1073741824 points times four is 4294967296, which would
  // wrap to 0 in 32 bits.
  out.WriteRaw(grid.GetValues(), uint64_t{4} * grid.GetSize());
}

void QZReadReceptorGrid(QZMarkedReader& in, Grid& grid, std::string* name) {
  if (name) in(*name);
  uint32_t x = 0, y = 0, z = 0;
  float spacing = 0.0f, xmid = 0.0f, ymid = 0.0f, zmid = 0.0f;
  in(x)(y)(z)(spacing)(xmid)(ymid)(zmid);
  if (!in.Ok()) return;
  // The marker byte and four bytes a point must still be there.
  const uint64_t points = uint64_t{x} * y * z;
  // A 2 by 3 by 4 grid has 24 points and needs 97 bytes: with a budget of 97, (97 - 1) / 4 = 24
  // passes, with 96 the quotient is 23 and the read fails. Budget 0 is tested apart, as 0 - 1
  // would wrap to a huge number.
  if (in.Budget() == 0 || points > (uint64_t{in.Budget()} - 1) / 4) {
    in.Fail(QZMarkedStatus::OverBudget);
    return;
  }
  grid.SetSpacing(spacing);
  grid.SetDimensions(x, y, z);
  grid.SetMid(xmid, ymid, zmid);
  const unsigned char marker = ReadRawMarker(in);
  float* values = grid.GetValues();
  if (!in.ReadRaw(values, uint64_t{4} * grid.GetSize())) return;
  if (QZMarkerReversesFloats(marker)) {
    for (uint32_t i = 0; i < grid.GetSize(); ++i) {
      // Access through unsigned char may alias a float, so the bytes can be put in order in place
      // before the value is used as a float.
      auto* bytes = reinterpret_cast<unsigned char*>(values + i);
      std::reverse(bytes, bytes + 4);
    }
  }
}

void QZWriteProteinConstraintSection(QZMarkedWriter& out, const QZReceptorPvt& receptor) {
  const auto& constraints = receptor.GetProteinConstraintList();
  out(static_cast<uint32_t>(constraints.size()));
  for (const QZReceptorProteinConstraint& constraint : constraints) {
    const QZChem::QZResidue& residue = constraint.GetResidue();
    out(constraint.GetName())(constraint.GetType())(constraint.IsEnabled());
    out(constraint.GetAtomName())(residue.Name)(residue.Occupancy)(residue.BFactor);
    out(residue.ResidueNumber)(residue.SerialNumber)(residue.ModelNumber);
    out(residue.FragmentNumber)(residue.SecondaryStructure)(residue.AlternateLocation);
    out(residue.SequenceId)(residue.ChainId)(residue.SubChainId)(residue.InsertCode);
    out(residue.HetAtom);
  }
}

void QZReadProteinConstraintSection(QZMarkedReader& in, QZReceptorPvt& receptor) {
  uint32_t count = 0;
  in(count);
  // Every constraint takes bytes, so a corrupt count ends with the budget.
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    std::string name, atomName, residueName, chain, subChain;
    uint32_t type = 0;
    bool enabled = false;
    QZChem::QZResidue residue;
    in(name)(type)(enabled)(atomName)(residueName)(residue.Occupancy)(residue.BFactor);
    in(residue.ResidueNumber)(residue.SerialNumber)(residue.ModelNumber);
    in(residue.FragmentNumber)(residue.SecondaryStructure)(residue.AlternateLocation);
    in(residue.SequenceId)(chain)(subChain)(residue.InsertCode);
    in(residue.HetAtom);
    residue.Name = residueName;
    residue.ChainId = chain;
    residue.SubChainId = subChain;
    if (!in.Ok()) return;
    QZReceptorProteinConstraint constraint;
    constraint.SetName(name);
    constraint.SetType(type);
    constraint.SetEnabled(enabled);
    constraint.SetAtomName(atomName);
    constraint.SetResidue(residue);
    // A later constraint on the same atom replaces the earlier one, so the receptor can end up
    // with fewer constraints than count.
    receptor.AddProteinConstraint(constraint);
  }
}

void QZSkipLegacyProteinConstraints(QZMarkedReader& in) {
  const unsigned char marker = ReadRawMarker(in);
  const uint32_t count = ReadRawInteger(in, marker);
  for (uint32_t i = 0; i < count && in.Ok(); ++i) {
    ReadRawInteger(in, marker);  // key
    ReadRawInteger(in, marker);  // value
    const uint32_t length = ReadRawInteger(in, marker);
    // The length means something only when its own read succeeded; otherwise the loop test ends
    // the walk.
    if (in.Ok()) in.Skip(length);
  }
}

}  // namespace QZBio

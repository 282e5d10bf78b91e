#include "chem/formats/cdx/qzcdxwrite.h"

#include <cmath>    // for std::isnan, std::trunc
#include <cstdint>  // for int32_t, uint16_t, uint32_t
#include <limits>   // for std::numeric_limits
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/cdx/qzcdxoutput.h"       // for QZChem::QZCDXOutput
#include "chem/formats/cdx/qzcdxtags.h"         // for QZChem::QZCDXTag, QZCDXBondOrder
#include "chem/formats/cdx/qzflip2d.h"          // for QZChem::QZGetFlipped2DYCoords
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZMDLBondMark
#include "chem/formats/mdl/qztypicalvalence.h"  // for QZChem::QZGetTypicalImplicitHCount
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"               // for QZSystem::QZScratchArray
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag, QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// A coordinate in the file's fixed point, truncated toward zero; values beyond the 32-bit range
// are held at its ends and NaN becomes 0, as a cast of them would be undefined.
int32_t FixedPoint(double value, double scale) {
  const double scaled = std::trunc(value * scale);
  if (std::isnan(scaled)) return 0;
  if (scaled <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (scaled >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(scaled);
}

bool HasTrueFlag(const QZSystem::QZBase& object, const char* name) {
  return object.HasDataByName(name) && object.GetBoolDataByName(name);
}

// Written when a reader could not infer it: a count given by a CDX file before, one the typical
// valence does not give, or the hydrogens on a charged carbon. Every other element gets its count
// as drawing programs write it: other readers give an atom other than carbon no hydrogens of its
// own (a hydroxyl oxygen would come back a radical), and an aromatic heteroatom's hydrogens
// cannot be placed without the Kekule form.
bool NumHydrogensToWrite(const QZAtomBase& atom, uint16_t& count) {
  const uint32_t tag = QZSystem::QZGetTag(QZCDXNumHydrogensTagName());
  if (atom.HasData(tag)) {
    count = atom.GetTypedData<unsigned short>(tag);
    return true;
  }
  const uint32_t implicit = atom.GetImplicitHCount();
  count = static_cast<uint16_t>(implicit);
  if (!atom.IsCarbon()) return true;
  return implicit != QZGetTypicalImplicitHCount(atom) ||
         (atom.IsAromatic() && implicit != 0 && atom.GetFormalCharge() != 0);
}

class DocumentWriter {
 public:
  explicit DocumentWriter(const QZMolBase& mol)
      : mol_(mol), nodeIds_(mol.GetMaxAtomIdx(), 0), coords_(3 * size_t{mol.GetMaxAtomIdx()}) {}

  bool Write() {
    out_.PutHeader();
    out_.PutPropertyString(QZCDXTag::CreationProgram, "QZChem");
    const std::string title = mol_.GetTitle();
    if (!title.empty()) out_.PutPropertyString(QZCDXTag::Name, title);
    out_.PutProperty32(QZCDXTag::BondLength,
                       static_cast<uint32_t>(QZCDXBondLengthPoints * QZCDXFixedPointUnit));
    out_.PutObjectBegin(QZCDXTag::Page, counter_);
    out_.PutObjectBegin(QZCDXTag::Fragment, counter_);
    const bool is2D = mol_.GetDimension() == 2;
    const bool haveCoords = is2D ? QZGetFlipped2DYCoords(mol_, coords_.Data())
                                 : mol_.GetCoords(coords_.Data());
    if (!haveCoords) {
      for (size_t i = 0; i < coords_.Size(); ++i) coords_[i] = 0.0f;
    }
    for (QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) WriteNode(**atom, is2D);
    for (QZIterHandle<QZBondBase> bond(mol_.GetBonds()); bond; ++bond) WriteBond(**bond);
    out_.PutObjectEnd();
    out_.PutObjectEnd();
    out_.PutObjectEnd();
    return true;
  }

  const QZCDXOutput& Output() const { return out_; }

 private:
  void WriteNode(const QZAtomBase& atom, bool is2D) {
    nodeIds_[atom.GetIdx()] = out_.PutObjectBegin(QZCDXTag::Node, counter_);
    const float* xyz = &coords_[3 * size_t{atom.GetIdx()}];
    if (is2D) {
      const int32_t position[2] = {FixedPoint(xyz[1], QZCDXAngstromTo2D),
                                   FixedPoint(xyz[0], QZCDXAngstromTo2D)};
      out_.PutPropertyInt32s(QZCDXTag::Position2D, position, 2);
    } else {
      const int32_t position[3] = {FixedPoint(xyz[0], QZCDXFixedPointUnit),
                                   FixedPoint(xyz[1], QZCDXFixedPointUnit),
                                   FixedPoint(xyz[2], QZCDXFixedPointUnit)};
      out_.PutPropertyInt32s(QZCDXTag::Position3D, position, 3);
    }
    if (!atom.IsCarbon()) {
      out_.PutProperty16(QZCDXTag::NodeElement, static_cast<uint16_t>(atom.GetAtomicNum()));
    }
    if (atom.GetFormalCharge() != 0) {
      out_.PutProperty8(QZCDXTag::AtomCharge, static_cast<uint8_t>(atom.GetFormalCharge()));
    }
    if (atom.GetIsotope() != 0) {
      out_.PutProperty16(QZCDXTag::AtomIsotope, static_cast<uint16_t>(atom.GetIsotope()));
    }
    uint16_t hydrogens = 0;
    if (NumHydrogensToWrite(atom, hydrogens)) {
      out_.PutProperty16(QZCDXTag::AtomNumHydrogens, hydrogens);
    }
    // An empty atom number is left out: the property cannot hold an empty text.
    const uint32_t numberTag = QZSystem::QZGetTag(QZCDXAtomNumberTagName());
    if (atom.HasData(numberTag)) {
      const std::string number = atom.GetStringDataById(numberTag);
      if (!number.empty()) out_.PutPropertyString(QZCDXTag::AtomAtomNumber, number);
    }
    WriteShowFlag(atom, QZCDXShowQueryTagName(), QZCDXTag::AtomShowQuery);
    WriteShowFlag(atom, QZCDXShowStereoTagName(), QZCDXTag::AtomShowStereo);
    WriteShowFlag(atom, QZCDXShowAtomNumberTagName(), QZCDXTag::AtomShowAtomNumber);
    out_.PutObjectEnd();
  }

  void WriteBond(const QZBondBase& bond) {
    out_.PutObjectBegin(QZCDXTag::Bond, counter_);
    out_.PutProperty32(QZCDXTag::BondBegin, nodeIds_[bond.GetBgnIdx()]);
    out_.PutProperty32(QZCDXTag::BondEnd, nodeIds_[bond.GetEndIdx()]);
    out_.PutProperty16(QZCDXTag::BondOrder, OrderBits(bond));
    uint16_t display = QZCDXBondDisplay::Solid;
    if (DisplayOf(bond, display)) out_.PutProperty16(QZCDXTag::BondDisplay, display);
    WriteShowFlag(bond, QZCDXShowQueryTagName(), QZCDXTag::BondShowQuery);
    WriteShowFlag(bond, QZCDXShowStereoTagName(), QZCDXTag::BondShowStereo);
    out_.PutObjectEnd();
  }

  // Aromatic bonds go out in their Kekule orders: other readers take the half orders for single
  // bonds, and the aromaticity a reader perceives gives the ring back. A bond of order 0 (a
  // ligand's bond to a metal) is dative.
  static uint16_t OrderBits(const QZBondBase& bond) {
    switch (bond.GetOrder()) {
      case 0:
        return QZCDXBondOrder::Dative;
      case 2:
        return QZCDXBondOrder::Double;
      case 3:
        return QZCDXBondOrder::Triple;
      case 4:
        return QZCDXBondOrder::Quadruple;
      default:
        return QZCDXBondOrder::Single;
    }
  }

  // A wedge or hash from the bond's begin atom; a stereogenic double bond whose configuration is
  // not given is drawn wavy, also when a reader marked it "either" (a crossed MDL double bond),
  // since readers take a solid one's configuration from the drawing. False: no Bond_Display.
  static bool DisplayOf(const QZBondBase& bond, uint16_t& display) {
    const bool marked = bond.HasData(QZSystem::QZTagRegistry::BondStereoTag);
    const uint32_t mark = marked ? bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag) : 0;
    if (mark == QZMDLBondMark::Hash || mark == QZMDLBondMark::Wedge) {
      display = mark == QZMDLBondMark::Hash ? QZCDXBondDisplay::WedgedHashBegin
                                            : QZCDXBondDisplay::WedgeBegin;
      return true;
    }
    if (bond.GetOrder() == 2 && bond.IsChiral() && !bond.HasStereoSpecified(QZStereo::Any)) {
      display = QZCDXBondDisplay::Wavy;
      return true;
    }
    display = QZCDXBondDisplay::Solid;
    return marked;
  }

  void WriteShowFlag(const QZSystem::QZBase& object, const char* name, uint16_t tag) {
    if (HasTrueFlag(object, name)) out_.PutProperty8(tag, 1);
  }

  const QZMolBase& mol_;
  QZCDXOutput out_;
  uint32_t counter_ = 0;
  // The node id of every atom index.
  std::vector<uint32_t> nodeIds_;
  QZSystem::QZScratchArray<float> coords_;
};

}  // namespace

bool QZWriteCDXFile(qzmolostream& oms, const QZMolBase& mol) {
  if (mol.NumAtoms() == 0) {
    QZSystem::QZErrorHandler::Warning(
        "QZWriteCDXFile: molecule not written because noatoms were found");
    return false;
  }
  DocumentWriter writer(mol);
  return writer.Write() && writer.Output().WriteTo(oms);
}

}  // namespace QZChem

// The reader of Bond objects: the bond between two nodes, its order and its wedge, hash or wavy
// display.
#include <algorithm>  // for std::min
#include <cstddef>    // for size_t
#include <cstdint>    // for int32_t, uint8_t, uint16_t, uint32_t

#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput, QZCDXPropertyData
#include "chem/formats/cdx/qzcdxreadcontext.h"  // for QZChem::QZCDXReadContext
#include "chem/formats/cdx/qzcdxtags.h"         // for QZChem::QZCDXTag, QZCDXBondOrder
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZBondOrder
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"                // for QZPlatform::qzistream
#include "foundation/qztags.h"                  // for QZSystem::QZTagRegistry

namespace QZChem {

namespace {

// The integer bond type of a Bond_Order bit set: the half orders are aromatic.
uint32_t IntTypeOfOrder(uint16_t bits) {
  if (bits & (QZCDXBondOrder::OneHalf | QZCDXBondOrder::TwoHalf)) return QZBondOrder::Aromatic;
  if (bits & QZCDXBondOrder::Quadruple) return QZBondOrder::Quadruple;
  if (bits & QZCDXBondOrder::Triple) return QZBondOrder::Triple;
  if (bits & QZCDXBondOrder::Double) return QZBondOrder::Double;
  return QZBondOrder::Single;
}

// The atom a bond end names: the node's atom (a placeholder carbon for a node not read yet); for
// an expanded abbreviation, the attachment its connection point gives the bond (null when it has
// none).
QZAtomBase* AtomOfBondEnd(QZCDXReadContext& context, int32_t node, int32_t bondId) {
  QZAtomBase*& atom = context.nodes[node];
  if (!atom) atom = context.NewAtom(6);
  const auto found = context.abbreviations.find(atom);
  return found == context.abbreviations.end() ? atom : found->second.AttachmentOf(bondId);
}

// A bond end of a drawing's Bond_Display: which mark it gives, and whether the narrow end is the
// bond's end atom (the bond is then turned round).
struct DisplayMark {
  uint32_t mark;
  bool swap;
};

DisplayMark MarkOfDisplay(uint16_t display, uint32_t intType) {
  switch (display) {
    case QZCDXBondDisplay::Hash:
    case QZCDXBondDisplay::WedgedHashBegin:
      return {QZMDLBondMark::Hash, false};
    case QZCDXBondDisplay::WedgedHashEnd:
      return {QZMDLBondMark::Hash, true};
    case QZCDXBondDisplay::WedgeBegin:
    case QZCDXBondDisplay::HollowWedgeBegin:
    case QZCDXBondDisplay::WavyWedgeBegin:
      return {QZMDLBondMark::Wedge, false};
    case QZCDXBondDisplay::WedgeEnd:
    case QZCDXBondDisplay::HollowWedgeEnd:
    case QZCDXBondDisplay::WavyWedgeEnd:
      return {QZMDLBondMark::Wedge, true};
    case QZCDXBondDisplay::Wavy: {
      // A wavy double bond leaves its configuration open; a wavy single bond says nothing here.
      const bool doubleBond = intType == QZBondOrder::Double || intType == QZBondOrder::Aromatic;
      return {doubleBond ? QZMDLBondMark::DoubleEither : 0u, false};
    }
    default:
      return {0u, false};
  }
}

QZCDXValue ReadShowFlag(QZCDXPropertyData& data, QZBondBase& bond, const char* name) {
  uint8_t flag = 0;
  const QZCDXValue value = data.ReadUInt8(flag);
  if (value == QZCDXValue::Read) bond.SetBoolDataByName(name, flag != 0);
  return value;
}

}  // namespace

void QZCDXAbbreviation::OrderBonds(const std::vector<int32_t>& bondIds) {
  for (const int32_t id : bondIds) slotOfBond.emplace(id, slotOfBond.size());
  orderedSlots = slotOfBond.size();
}

QZAtomBase* QZCDXAbbreviation::AttachmentOf(int32_t bondId) {
  if (attachments.empty()) return nullptr;
  const auto ordered = slotOfBond.find(bondId);
  const size_t slot =
      ordered != slotOfBond.end() ? ordered->second : orderedSlots + nextAttachment++;
  return attachments[std::min(slot, attachments.size() - 1)];
}

bool QZReadCDXBond(QZCDXReadContext& context) {
  QZCDXInput& in = context.in;
  int32_t id = 0;
  if (!in.ReadInt32(id)) return false;
  QZBondBase*& bond = context.bonds[id];
  if (!bond) {
    bond = context.mol.NewBond(nullptr, nullptr, QZBondOrder::Single);
    bond->SetIntType(QZBondOrder::Single);
  }
  QZAtomBase* begin = nullptr;
  QZAtomBase* end = nullptr;
  uint16_t display = QZCDXBondDisplay::Solid;
  for (;;) {
    uint16_t tag = 0;
    if (!in.ReadUInt16(tag)) return false;
    if (tag == QZCDXTag::EndObject) break;
    if (tag & QZCDXTag::ObjectBit) {
      if (!QZSkipCDXObject(in)) return false;
      continue;
    }
    uint32_t length = 0;
    if (!in.ReadLength(length)) return false;
    QZCDXPropertyData data(in, tag, length);
    QZCDXValue value = QZCDXValue::Read;
    switch (tag) {
      case QZCDXTag::BondOrder: {
        uint16_t bits = 0;
        value = data.ReadUInt16(bits);
        if (value == QZCDXValue::Read) {
          bond->SetIntType(IntTypeOfOrder(bits));
          if (bits == QZCDXBondOrder::Dative || bits == QZCDXBondOrder::Ionic) {
            context.zeroOrderBonds.insert(bond);
          } else {
            context.zeroOrderBonds.erase(bond);
          }
        }
        break;
      }
      case QZCDXTag::BondDisplay:
        value = data.ReadUInt16(display);
        break;
      case QZCDXTag::BondBegin:
      case QZCDXTag::BondEnd: {
        uint32_t node = 0;
        value = data.ReadUInt32(node);
        if (value == QZCDXValue::Read) {
          QZAtomBase* atom = AtomOfBondEnd(context, static_cast<int32_t>(node), id);
          (tag == QZCDXTag::BondBegin ? begin : end) = atom;
        }
        break;
      }
      case QZCDXTag::BondShowQuery:
        value = ReadShowFlag(data, *bond, QZCDXShowQueryTagName());
        break;
      case QZCDXTag::BondShowStereo:
        value = ReadShowFlag(data, *bond, QZCDXShowStereoTagName());
        break;
      default:
        value = data.Skip() ? QZCDXValue::Read : QZCDXValue::Failed;
        break;
    }
    if (value == QZCDXValue::Failed) return false;
  }
  if (begin && begin == end) {
    // A bond from an atom to itself has no place in a molecule; the finishing steps drop the
    // bond, which stays without ends.
    QZSystem::QZErrorHandler::Warning(
        "CDX bond %d begins and ends at the same atom, before position %lld reading %s; the bond "
        "is dropped",
        id, static_cast<long long>(in.Stream().Tell()), in.Name().c_str());
    return true;
  }
  if (begin) bond->SetBgn(begin);
  if (end) bond->SetEnd(end);
  if (!begin || !end) return true;
  const DisplayMark mark = MarkOfDisplay(display, bond->GetIntType());
  if (mark.swap) bond->SwapEnds();
  if (mark.mark != 0) bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, mark.mark);
  return true;
}

}  // namespace QZChem

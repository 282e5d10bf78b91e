// The reader of Node objects: one atom each, with its position, element, charge, isotope,
// hydrogen count and the marks a drawing program keeps on it; nested fragments are abbreviations,
// and a node's label is read for what it names.
#include <cstddef>        // for size_t
#include <cstdint>        // for int8_t, int16_t, int32_t, uint8_t, uint16_t, uint32_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::move
#include <vector>         // for std::vector

#include "chem/formats/cdx/qzcdxflavors.h"      // for QZChem::QZIFlavor::CDX
#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput, QZCDXPropertyData
#include "chem/formats/cdx/qzcdxlabelnode.h"    // for QZChem::QZSettleCDXNode
#include "chem/formats/cdx/qzcdxreadcontext.h"  // for QZChem::QZCDXReadContext
#include "chem/formats/cdx/qzcdxtags.h"         // for QZChem::QZCDXTag
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZNumElements
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZBondOrder
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"                // for QZPlatform::qzistream
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag, QZTagRegistry

namespace QZChem {

namespace {

// The atom of a node id: the one made for it before (by a node or by a bond naming it), else a new
// carbon entered in the map, which isNew tells.
QZAtomBase* AtomOfNode(QZCDXReadContext& context, int32_t id, bool& isNew) {
  QZAtomBase*& atom = context.nodes[id];
  isNew = atom == nullptr;
  if (isNew) atom = context.NewAtom(6);
  return atom;
}

// An Atom_HDot or Atom_HDash: an explicit hydrogen on a wedge (mark 2) or hash (mark 1) from the
// node.
void AddStereoHydrogen(QZCDXReadContext& context, QZAtomBase* atom, uint32_t mark) {
  QZAtomBase* hydrogen = context.NewAtom(1);
  QZBondBase* bond = context.mol.NewBond(atom, hydrogen, QZBondOrder::Single);
  if (!bond) return;
  bond->SetIntType(QZBondOrder::Single);
  bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, mark);
}

class NodeReader {
 public:
  NodeReader(QZCDXReadContext& context, QZCDXNodeSummary& node)
      : context_(context), node_(node), atom_(node.atom) {}

  // One property of the node; false on a failed read.
  bool Read(uint16_t tag, uint32_t length) {
    QZCDXPropertyData data(context_.in, tag, length);
    switch (tag) {
      case QZCDXTag::Position2D:
      case QZCDXTag::Position3D:
        return hasPosition_ ? data.Skip() : ReadPosition(data, tag == QZCDXTag::Position3D);
      case QZCDXTag::NodeType:
        return ReadNodeType(data);
      case QZCDXTag::NodeElement:
        return ReadElement(data);
      case QZCDXTag::AtomElementList:
        return data.SkipElementList() != QZCDXValue::Failed;
      case QZCDXTag::AtomIsotope: {
        uint16_t isotope = 0;
        const QZCDXValue value = data.ReadUInt16(isotope);
        if (value == QZCDXValue::Read && static_cast<int16_t>(isotope) >= 0) {
          atom_->SetIsotope(isotope);
        }
        return value != QZCDXValue::Failed;
      }
      case QZCDXTag::AtomCharge: {
        uint8_t charge = 0;
        const QZCDXValue value = data.ReadUInt8(charge);
        if (value == QZCDXValue::Read) atom_->SetFormalCharge(static_cast<int8_t>(charge));
        return value != QZCDXValue::Failed;
      }
      case QZCDXTag::AtomNumHydrogens:
        return ReadNumHydrogens(data);
      case QZCDXTag::AtomHDot:
      case QZCDXTag::AtomHDash:
        AddStereoHydrogen(context_, atom_,
                          tag == QZCDXTag::AtomHDot ? QZMDLBondMark::Wedge : QZMDLBondMark::Hash);
        return data.Skip();
      case QZCDXTag::AtomCIPStereochemistry: {
        uint8_t label = 0;
        const QZCDXValue value = data.ReadUInt8(label);
        if (value == QZCDXValue::Read && (label == QZCDXCIP::R || label == QZCDXCIP::S)) {
          atom_->SetUIntDataByName(QZCDXCIPTagName(), label == QZCDXCIP::R ? 2 : 1);
        }
        return value != QZCDXValue::Failed;
      }
      case QZCDXTag::AtomAtomNumber: {
        std::string number;
        const QZCDXValue value = data.ReadString(number);
        if (value == QZCDXValue::Read) {
          atom_->SetStringDataByName(QZCDXAtomNumberTagName(), number);
        }
        return value != QZCDXValue::Failed;
      }
      case QZCDXTag::AtomShowQuery:
        return ReadShowFlag(data, QZCDXShowQueryTagName());
      case QZCDXTag::AtomShowStereo:
        return ReadShowFlag(data, QZCDXShowStereoTagName());
      case QZCDXTag::AtomShowAtomNumber:
        return ReadShowFlag(data, QZCDXShowAtomNumberTagName());
      case QZCDXTag::AtomBondOrdering:
        return data.ReadInt32List(node_.bondOrder) != QZCDXValue::Failed;
      case QZCDXTag::AtomGenericNickname: {
        // The name of a placeholder (R, X, A1); a Text object's label comes first when present.
        std::string name;
        const QZCDXValue value = data.ReadString(name);
        if (value == QZCDXValue::Read && node_.label.empty()) node_.label = name;
        return value != QZCDXValue::Failed;
      }
      default:
        // Atom_Geometry is among the properties read and dropped.
        return data.Skip();
    }
  }

 private:
  bool ReadPosition(QZCDXPropertyData& data, bool is3D) {
    int32_t values[3] = {0, 0, 0};
    const QZCDXValue value = data.ReadInt32s(values, is3D ? 3 : 2);
    if (value != QZCDXValue::Read) return value != QZCDXValue::Failed;
    double coords[3] = {0.0, 0.0, 0.0};
    if (is3D) {
      for (int i = 0; i < 3; ++i) coords[i] = values[i] / QZCDXFixedPointUnit;
      context_.dimension = 3;
    } else {
      // y comes first.
      coords[0] = values[1] * QZCDX2DToAngstrom;
      coords[1] = values[0] * QZCDX2DToAngstrom;
      if (context_.dimension == 0) context_.dimension = 2;
    }
    context_.mol.SetCoords(atom_, coords);
    hasPosition_ = true;
    return true;
  }

  bool ReadNodeType(QZCDXPropertyData& data) {
    uint16_t type = 0;
    const QZCDXValue value = data.ReadUInt16(type);
    if (value != QZCDXValue::Read) return value != QZCDXValue::Failed;
    if (type == QZCDXNodeType::ExternalConnectionPoint && !context_.nodeStack.empty()) {
      context_.nodeStack.back().points.push_back(atom_);
    }
    node_.type = type;
    if (type != QZCDXNodeType::Element) atom_->SetAtomicNum(0);
    return true;
  }

  bool ReadElement(QZCDXPropertyData& data) {
    uint16_t element = 0;
    const QZCDXValue value = data.ReadUInt16(element);
    if (value != QZCDXValue::Read) return value != QZCDXValue::Failed;
    const int16_t number = static_cast<int16_t>(element);
    if (number >= static_cast<int16_t>(QZNumElements)) {
      QZSystem::QZErrorHandler::Warning(
          "CDX node with element %d, which is no element, at position %lld reading %s; the atom "
          "gets atomic number 0",
          number, static_cast<long long>(context_.in.Stream().Tell()),
          context_.in.Name().c_str());
      atom_->SetAtomicNum(0);
    } else if (number >= 0) {
      atom_->SetAtomicNum(static_cast<uint32_t>(number));
    }
    return true;
  }

  bool ReadNumHydrogens(QZCDXPropertyData& data) {
    uint16_t count = 0;
    const QZCDXValue value = data.ReadUInt16(count);
    if (value != QZCDXValue::Read) return value != QZCDXValue::Failed;
    if (count != 0) {
      atom_->SetImplicitHCount(count);
      atom_->SetTypedData<unsigned short>(QZSystem::QZGetTag(QZCDXNumHydrogensTagName()), count);
    }
    context_.typicalHydrogens.erase(atom_);
    return true;
  }

  bool ReadShowFlag(QZCDXPropertyData& data, const char* name) {
    uint8_t flag = 0;
    const QZCDXValue value = data.ReadUInt8(flag);
    if (value == QZCDXValue::Read) atom_->SetBoolDataByName(name, flag != 0);
    return value != QZCDXValue::Failed;
  }

  QZCDXReadContext& context_;
  QZCDXNodeSummary& node_;
  QZAtomBase* atom_;
  bool hasPosition_ = false;
};

// The connection points in the order Frag_ConnectionOrder gives; points it does not name keep
// their file order after those it does.
void OrderPoints(QZCDXReadContext& context, QZCDXNestedNode& nested) {
  if (nested.pointOrder.empty()) return;
  std::unordered_map<const QZAtomBase*, size_t> indexOf;
  for (size_t i = 0; i < nested.points.size(); ++i) indexOf.emplace(nested.points[i], i);
  std::vector<uint8_t> taken(nested.points.size(), 0);
  std::vector<QZAtomBase*> ordered;
  for (const int32_t id : nested.pointOrder) {
    const auto node = context.nodes.find(id);
    if (node == context.nodes.end()) continue;
    const auto index = indexOf.find(node->second);
    if (index == indexOf.end() || taken[index->second]) continue;
    taken[index->second] = 1;
    ordered.push_back(node->second);
  }
  for (size_t i = 0; i < nested.points.size(); ++i) {
    if (!taken[i]) ordered.push_back(nested.points[i]);
  }
  nested.points = std::move(ordered);
}

// A fragment nested in a node: an abbreviation's group. Its atoms are a range of the reader's
// atoms; with abbreviations expanded, its connection points are gathered in the fragment's order.
bool ReadNestedFragment(QZCDXReadContext& context, QZCDXNodeSummary& node, bool abbreviation) {
  if (!node.hasFragment) node.fragmentBegin = context.made.size();
  node.hasFragment = true;
  bool read = true;
  if (!abbreviation) {
    read = QZReadCDXFragment(context);
  } else {
    context.nodeStack.push_back(QZCDXNestedNode{node.atom, {}, {}});
    read = QZReadCDXFragment(context);
    QZCDXNestedNode nested = std::move(context.nodeStack.back());
    context.nodeStack.pop_back();
    OrderPoints(context, nested);
    node.points.insert(node.points.end(), nested.points.begin(), nested.points.end());
  }
  node.fragmentEnd = context.made.size();
  return read;
}

}  // namespace

bool QZReadCDXNode(QZCDXReadContext& context) {
  const QZCDXNesting nesting(context);
  if (!nesting.Allowed()) return false;
  int32_t id = 0;
  if (!context.in.ReadInt32(id)) return false;
  bool isNew = false;
  QZAtomBase* atom = AtomOfNode(context, id, isNew);
  if (isNew) {
    context.typicalHydrogens.insert(atom);
    // The atoms of an abbreviation's fragment start where the abbreviation was drawn.
    if (!context.nodeStack.empty()) {
      float coords[3] = {0.0f, 0.0f, 0.0f};
      context.mol.GetCoords(context.nodeStack.back().atom, coords);
      context.mol.SetCoords(atom, coords);
    }
  }
  QZCDXNodeSummary node;
  node.atom = atom;
  NodeReader reader(context, node);
  const bool expand = context.flavor & QZIFlavor::CDX::ExpandAbbreviations;
  for (;;) {
    uint16_t tag = 0;
    if (!context.in.ReadUInt16(tag)) return false;
    if (tag == QZCDXTag::EndObject) break;
    bool read = true;
    if (tag == QZCDXTag::Fragment) {
      read = ReadNestedFragment(context, node, expand);
    } else if (tag == QZCDXTag::Text) {
      std::string text;
      read = QZReadCDXText(context, text);
      // A generic nickname's name gives way to the label drawn.
      if (read && !text.empty() && node.label.empty()) node.label = text;
    } else if (tag & QZCDXTag::ObjectBit) {
      read = QZSkipCDXObject(context.in);
    } else {
      uint32_t length = 0;
      read = context.in.ReadLength(length) && reader.Read(tag, length);
    }
    if (!read) return false;
  }
  QZSettleCDXNode(context, node);
  return true;
}

}  // namespace QZChem

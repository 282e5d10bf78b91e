#include "chem/formats/cdx/qzcdxlabelnode.h"

#include <memory>         // for std::unique_ptr
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/cdx/qzcdxflavors.h"      // for QZChem::QZIFlavor::CDX
#include "chem/formats/cdx/qzcdxgroups.h"       // for QZChem::QZFindCDXLabelGroup
#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput
#include "chem/formats/cdx/qzcdxreadcontext.h"  // for QZChem::QZCDXReadContext
#include "chem/formats/cdx/qzcdxtags.h"         // for QZChem::QZCDXNodeType
#include "chem/formats/mdl/qztypicalvalence.h"  // for QZChem::QZGetTypicalValence
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZSetAtomComment
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"            // for QZChem::QZNewMolBase
#include "chem/smiles/qzsmilesparse.h"          // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzstream.h"                // for QZPlatform::qzistream

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// The kinds of node that stand for what their label says.
bool StandsForItsLabel(uint16_t type) {
  switch (type) {
    case QZCDXNodeType::Unspecified:
    case QZCDXNodeType::ElementListNickname:
    case QZCDXNodeType::Nickname:
    case QZCDXNodeType::Fragment:
    case QZCDXNodeType::Formula:
      return true;
    default:
      return false;
  }
}

// The nested fragment is given up: its atoms go with the node's other replaced parts.
void DropFragment(QZCDXReadContext& context, const QZCDXNodeSummary& node) {
  for (size_t i = node.fragmentBegin; i < node.fragmentEnd; ++i) {
    context.replaced.push_back(context.made[i]);
  }
}

// The atom a connection point is bonded to, or null: a bond still missing its other end (a file
// may give a bond one end only) does not count.
QZAtomBase* PointNeighbour(QZAtomBase* point) {
  for (QZIterHandle<QZAtomBase> neighbour(point->GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour) return *neighbour;
  }
  return nullptr;
}

// More bonds and stated hydrogens than the element takes (a label read as tritium atoms, "T3",
// gives a hydrogen two bonds). An aromatic bond counts as single: its Kekule order is not known.
bool Overvalent(const QZCDXReadContext& context, QZAtomBase* atom) {
  uint32_t valence = 0;
  for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
    const uint32_t type = bond->GetIntType();
    valence += type >= 1 && type <= 4 ? type : 1;
  }
  if (context.typicalHydrogens.count(atom) == 0) valence += atom->GetImplicitHCount();
  return QZGetTypicalValence(atom->GetAtomicNum(), atom->GetFormalCharge(), valence) < valence;
}

// A fragment that can stand for the node: it has connection points, each bonded to an atom, at
// least as many as the node orders outer bonds, no atom bonded beyond its valence and, unless
// placeholders are allowed, no placeholder of its own (a label read letter by letter, such as
// "FMOC" as F, M, O, C, leaves one; a label such as "R5COOCR7" means its R atoms).
bool FragmentIsSound(const QZCDXReadContext& context, const QZCDXNodeSummary& node,
                     bool allowPlaceholders) {
  // Outer bonds beyond the points would have to be invented somewhere in the group.
  if (node.points.empty() || node.bondOrder.size() > node.points.size()) return false;
  std::unordered_set<const QZAtomBase*> points;
  for (QZAtomBase* point : node.points) {
    if (!PointNeighbour(point)) return false;
    points.insert(point);
  }
  for (size_t i = node.fragmentBegin; i < node.fragmentEnd; ++i) {
    QZAtomBase* atom = context.made[i];
    if (points.count(atom) != 0) continue;
    if (atom->GetAtomicNum() == 0 ? !allowPlaceholders : Overvalent(context, atom)) return false;
  }
  return true;
}

// The outer bonds of the node end at the atoms its connection points are bonded to.
void UseFragment(QZCDXReadContext& context, const QZCDXNodeSummary& node) {
  QZCDXAbbreviation& abbreviation = context.abbreviations[node.atom];
  abbreviation.OrderBonds(node.bondOrder);
  for (QZAtomBase* point : node.points) {
    QZAtomBase* neighbour = PointNeighbour(point);
    abbreviation.attachments.push_back(neighbour);
    ++context.pointNeighbours[neighbour];
    context.replaced.push_back(point);
  }
  context.replaced.push_back(node.atom);
}

// Distinct positions for a group's atoms around the node, so that nothing reading coordinates
// takes them for one place: the attachment at the node, each further atom one step to the right
// per bond it lies from the attachment, the atoms of a step spread up and down. Two floats (x, y)
// per atom index.
std::vector<float> GroupOffsets(const QZMolBase& group) {
  constexpr float kStep = 1.54f * 0.87f;
  constexpr float kSpread = 1.54f * 0.5f;
  std::vector<float> offsets(2 * size_t{group.GetMaxAtomIdx()}, 0.0f);
  std::vector<int> depth(group.GetMaxAtomIdx(), -1);
  std::vector<const QZAtomBase*> order;
  QZIterHandle<QZAtomBase> start(group.GetAtoms());
  depth[start->GetIdx()] = 0;
  order.push_back(*start);
  for (size_t next = 0; next < order.size(); ++next) {
    for (QZIterHandle<QZAtomBase> neighbour(order[next]->GetAtoms()); neighbour; ++neighbour) {
      if (depth[neighbour->GetIdx()] >= 0) continue;
      depth[neighbour->GetIdx()] = depth[order[next]->GetIdx()] + 1;
      order.push_back(*neighbour);
    }
  }
  std::vector<int> perDepth(order.size() + 1, 0);
  for (const QZAtomBase* atom : order) ++perDepth[depth[atom->GetIdx()]];
  std::vector<int> placed(order.size() + 1, 0);
  for (const QZAtomBase* atom : order) {
    const int d = depth[atom->GetIdx()];
    offsets[2 * size_t{atom->GetIdx()}] = kStep * static_cast<float>(d);
    offsets[2 * size_t{atom->GetIdx()} + 1] =
        kSpread * (static_cast<float>(placed[d]++) - 0.5f * static_cast<float>(perDepth[d] - 1));
  }
  return offsets;
}

// The group of the table, drawn from where the node is, its first atom taking the outer bonds;
// its atoms carry the hydrogens their typical valence gives once attached. False when the group
// does not parse, which the table's tests rule out.
bool UseGroup(QZCDXReadContext& context, const QZCDXNodeSummary& node, const char* smiles) {
  std::unique_ptr<QZMolBase> group(QZNewMolBase(1));
  QZSmilesParseOptions options;
  options.strict = 1;
  options.quiet = 1;
  if (!QZParseSmiles(*group, smiles, options) || group->NumAtoms() == 0) return false;
  float origin[3] = {0.0f, 0.0f, 0.0f};
  context.mol.GetCoords(node.atom, origin);
  const std::vector<float> offsets = GroupOffsets(*group);
  std::vector<QZAtomBase*> copies(group->GetMaxAtomIdx(), nullptr);
  QZAtomBase* first = nullptr;
  for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
    QZAtomBase* copy = context.NewAtom(atom->GetAtomicNum());
    copy->SetFormalCharge(atom->GetFormalCharge());
    const float* offset = &offsets[2 * size_t{atom->GetIdx()}];
    const float coords[3] = {origin[0] + offset[0], origin[1] + offset[1], origin[2]};
    context.mol.SetCoords(copy, coords);
    context.typicalHydrogens.insert(copy);
    copies[atom->GetIdx()] = copy;
    if (!first) first = copy;
  }
  for (QZIterHandle<QZBondBase> bond(group->GetBonds()); bond; ++bond) {
    QZBondBase* copy = context.mol.NewBond(copies[bond->GetBgnIdx()], copies[bond->GetEndIdx()],
                                           bond->GetOrder());
    if (copy) copy->SetIntType(bond->GetOrder());
  }
  QZCDXAbbreviation& abbreviation = context.abbreviations[node.atom];
  abbreviation.OrderBonds(node.bondOrder);
  abbreviation.attachments.push_back(first);
  context.replaced.push_back(node.atom);
  return true;
}

void UseFormula(QZCDXReadContext& context, QZAtomBase* atom, const QZCDXFormula& formula) {
  atom->SetAtomicNum(formula.element);
  atom->SetFormalCharge(formula.charge);
  if (formula.hydrogens < 0) {
    context.typicalHydrogens.insert(atom);
  } else {
    atom->SetImplicitHCount(static_cast<uint32_t>(formula.hydrogens));
    context.typicalHydrogens.erase(atom);
  }
}

void KeepAsPlaceholder(QZCDXReadContext& context, const QZCDXNodeSummary& node,
                       const std::string& label) {
  QZAtomBase* atom = node.atom;
  atom->SetAtomicNum(0);
  context.typicalHydrogens.erase(atom);
  atom->SetImplicitHCount(0);
  const long long position = static_cast<long long>(context.in.Stream().Tell());
  if (label.empty()) {
    QZSystem::QZErrorHandler::Warning(
        "CDX node of type %u stands for a group it neither names nor holds, before position %lld "
        "reading %s; it is read as an element-less atom",
        static_cast<unsigned>(node.type), position, context.in.Name().c_str());
    return;
  }
  QZSetAtomComment(atom, label);
  QZSystem::QZErrorHandler::Warning(
      "CDX node labelled \"%.60s\" names no group or element this reader knows, before position "
      "%lld reading %s; it is read as an element-less atom keeping the label",
      label.c_str(), position, context.in.Name().c_str());
}

}  // namespace

void QZSettleCDXNode(QZCDXReadContext& context, const QZCDXNodeSummary& node) {
  const std::string label = QZCDXLabelOnOneLine(node.label);
  const bool expand = context.flavor & QZIFlavor::CDX::ExpandAbbreviations;
  if (!expand || !StandsForItsLabel(node.type)) {
    if (expand && FragmentIsSound(context, node, true)) UseFragment(context, node);
    if (node.atom->GetAtomicNum() == 0 && !label.empty()) QZSetAtomComment(node.atom, label);
    return;
  }
  // The drawing program's own group comes first, as it has the atoms' positions; for a label of
  // the table only when it holds no placeholder, which would be a misreading of the label.
  const char* smiles = QZFindCDXLabelGroup(label);
  if (FragmentIsSound(context, node, smiles == nullptr)) {
    UseFragment(context, node);
    return;
  }
  DropFragment(context, node);
  if (smiles && UseGroup(context, node, smiles)) return;
  QZCDXFormula formula;
  if (QZParseCDXFormulaLabel(label, formula)) {
    UseFormula(context, node.atom, formula);
    return;
  }
  KeepAsPlaceholder(context, node, label);
}

}  // namespace QZChem

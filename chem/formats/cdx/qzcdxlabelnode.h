// What a node that stands for more than one atom becomes once it is read: an abbreviation whose
// nested fragment or whose label names a group is replaced by that group, a formula label becomes
// its atom, and a label naming nothing known an element-less atom that keeps the label.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXLABELNODE_H
#define QZ_CHEM_FORMATS_CDX_QZCDXLABELNODE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint16_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
struct QZCDXReadContext;

// A node as read: its atom, Node_Type, label (the first Text object's text, or the generic
// nickname), the outer bonds in order (Atom_BondOrdering), and what its nested fragment left: the
// range [fragmentBegin, fragmentEnd) of the reader's atoms and the connection points in the
// fragment's order.
struct QZCDXNodeSummary {
  QZAtomBase* atom = nullptr;
  uint16_t type = 1;
  std::string label;
  std::vector<int32_t> bondOrder;
  bool hasFragment = false;
  size_t fragmentBegin = 0;
  size_t fragmentEnd = 0;
  std::vector<QZAtomBase*> points;
};

// With abbreviations expanded (input flavor bit 0x1): a node of the kinds that stand for their
// label (unspecified, nickname, fragment, formula) becomes the group its label names, else the
// group of its nested fragment when that holds connection points and only real atoms, else the
// atom of a formula label, else an element-less atom keeping the label as its comment, with a
// warning. A nested fragment not used is dropped. A placeholder node (R, X, A1) keeps its label as
// its comment. Without the bit, only element-less nodes keep their label.
void QZSettleCDXNode(QZCDXReadContext& context, const QZCDXNodeSummary& node);

}  // namespace QZChem

#endif

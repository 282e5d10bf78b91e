// What the readers of CDX objects share while one document is read: the maps from object ids to
// the atoms and bonds made for them, the abbreviations and labels, and the readers of the object
// kinds.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXREADCONTEXT_H
#define QZ_CHEM_FORMATS_CDX_QZCDXREADCONTEXT_H

#include <cstddef>        // for size_t
#include <cstdint>        // for int32_t, uint32_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZCDXInput;
class QZMolBase;

// A node whose nested fragment is being read: the external connection points met in it, in file
// order, and the fragment's order of them (Frag_ConnectionOrder node ids), when it gives one.
struct QZCDXNestedNode {
  QZAtomBase* atom;
  std::vector<QZAtomBase*> points;
  std::vector<int32_t> pointOrder;
};

// An abbreviation that stands for a group: the atoms its outer bonds attach to, one per
// connection point in the group's order, and the slot of each outer bond the node orders
// (Atom_BondOrdering); other outer bonds take the attachments after the ordered ones.
struct QZCDXAbbreviation {
  // The attachment of an outer bond, null when there is none; the last one serves every bond
  // beyond the attachments.
  QZAtomBase* AttachmentOf(int32_t bondId);
  void OrderBonds(const std::vector<int32_t>& bondIds);

  std::vector<QZAtomBase*> attachments;
  std::unordered_map<int32_t, size_t> slotOfBond;
  size_t orderedSlots = 0;
  size_t nextAttachment = 0;
};

struct QZCDXReadContext {
  QZCDXReadContext(QZCDXInput& input, QZMolBase& molecule, uint32_t flavorWord)
      : in(input), mol(molecule), flavor(flavorWord) {}

  // A new atom of the element, kept in made.
  QZAtomBase* NewAtom(uint32_t element);

  QZCDXInput& in;
  QZMolBase& mol;
  uint32_t flavor;
  std::unordered_map<int32_t, QZAtomBase*> nodes;
  std::unordered_map<int32_t, QZBondBase*> bonds;
  // Every atom the reader made, in order: a nested fragment's atoms are a range of it.
  std::vector<QZAtomBase*> made;
  // The nodes whose nested fragment is being read (abbreviations; only when they are expanded).
  std::vector<QZCDXNestedNode> nodeStack;
  // Abbreviation nodes, expanded: the outer bonds naming them end at their attachments instead.
  std::unordered_map<QZAtomBase*, QZCDXAbbreviation> abbreviations;
  // Atoms that stand for something else (abbreviation nodes, connection points, the nested
  // fragment of a label read otherwise): deleted, with their bonds, once the document is read.
  std::vector<QZAtomBase*> replaced;
  // Atoms of a nested fragment that were bonded to its connection points, and how many times: the
  // hydrogen count a drawing gives them may count each point as a hydrogen.
  std::unordered_map<QZAtomBase*, uint32_t> pointNeighbours;
  // Dative and ionic bonds: order 0 once the Kekule form of the others is settled.
  std::unordered_set<QZBondBase*> zeroOrderBonds;
  // Nodes without Atom_NumHydrogens: they get the typical hydrogen count at the end.
  std::unordered_set<QZAtomBase*> typicalHydrogens;
  // 0 until a node takes a position, then 2, or 3 once a node took a 3D position.
  uint32_t dimension = 0;
  // Objects open inside the document, bounded so that a hostile nesting cannot exhaust the stack.
  uint32_t depth = 0;
};

// Each is called right after its object's start tag: it reads the object's id and its items up
// to its end tag. False on a failed read. Containers (pages, groups, any object at document level)
// read the fragments they hold; fragments (also those nested in a node, and text objects in a
// node) read their nodes and bonds.
bool QZReadCDXContainer(QZCDXReadContext& context);
bool QZReadCDXFragment(QZCDXReadContext& context);
// A Text object: its nodes and bonds as a fragment's, and its text (Text property) into label
// when label is still empty.
bool QZReadCDXText(QZCDXReadContext& context, std::string& label);
bool QZReadCDXNode(QZCDXReadContext& context);
bool QZReadCDXBond(QZCDXReadContext& context);

// Counts an object in for its reader (false, with a warning, past the nesting limit); the guard
// counts it out again.
class QZCDXNesting {
 public:
  explicit QZCDXNesting(QZCDXReadContext& context);
  ~QZCDXNesting() { --context_.depth; }
  QZCDXNesting(const QZCDXNesting&) = delete;
  QZCDXNesting& operator=(const QZCDXNesting&) = delete;
  bool Allowed() const { return allowed_; }

 private:
  QZCDXReadContext& context_;
  bool allowed_;
};

}  // namespace QZChem

#endif

// What the readers of CDX objects share while one document is read: the maps from object ids to
// the atoms and bonds made for them, the abbreviation nodes, and the readers of the object kinds.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXREADCONTEXT_H
#define QZ_CHEM_FORMATS_CDX_QZCDXREADCONTEXT_H

#include <cstdint>        // for int32_t, uint32_t
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZCDXInput;
class QZMolBase;

struct QZCDXReadContext {
  QZCDXReadContext(QZCDXInput& input, QZMolBase& molecule, uint32_t flavorWord)
      : in(input), mol(molecule), flavor(flavorWord) {}

  QZCDXInput& in;
  QZMolBase& mol;
  uint32_t flavor;
  std::unordered_map<int32_t, QZAtomBase*> nodes;
  std::unordered_map<int32_t, QZBondBase*> bonds;
  // The nodes whose nested fragment is being read (abbreviations; only when they are expanded).
  std::vector<QZAtomBase*> nodeStack;
  // Abbreviation node to the atom of its external connection point.
  std::unordered_map<QZAtomBase*, QZAtomBase*> connections;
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

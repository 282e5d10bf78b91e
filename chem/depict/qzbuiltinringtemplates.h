// The built-in table of ring-system drawings: one entry per generic skeleton SMILES key, sorted by
// key in byte order, each with 2D coordinates in bond-length units for the skeleton's atoms in the
// order the canonical SMILES traversal takes them (QZReorderAtomsSmilesOrder), and for some an atom
// mark per atom in the same order. The table is written by scripts/make-ring-templates.
#ifndef QZ_CHEM_DEPICT_QZBUILTINRINGTEMPLATES_H
#define QZ_CHEM_DEPICT_QZBUILTINRINGTEMPLATES_H

#include <cstdint>      // for int8_t, int32_t, uint32_t
#include <string_view>  // for std::string_view

namespace QZChem {

struct QZBuiltinRingTemplate {
  uint32_t coordinateIndex;  // index, in floats, of the first x in QZBuiltinRingTemplateCoords
  int32_t markIndex;         // index of the first mark in QZBuiltinRingTemplateMarks; -1 = none
  uint32_t atomCount;        // x, y (and a mark) for each atom follow
  const char* key;
};

extern const QZBuiltinRingTemplate QZBuiltinRingTemplateEntries[];
extern const uint32_t QZBuiltinRingTemplateCount;
extern const float QZBuiltinRingTemplateCoords[];
extern const int8_t QZBuiltinRingTemplateMarks[];

// An atom mark's bit 0 asks that the atom's free substituents aim into the smaller angle between
// its first and last ring neighbours (an atom drawn with its ring angle opening outward).
constexpr bool QZRingTemplateMarkAims(int8_t mark) { return (mark & 1) != 0; }
// The rest of the mark, a signed number, is how much each substituent on the atom counts when
// the template's symmetric images compete for a substituted ring system (negative: a poor place).
constexpr int32_t QZRingTemplateMarkWeight(int8_t mark) { return mark & ~1; }

// The entry index of the key, -1 when the table has none.
int32_t QZFindBuiltinRingTemplate(std::string_view key);

}  // namespace QZChem

#endif

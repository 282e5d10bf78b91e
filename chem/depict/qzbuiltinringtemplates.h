// The built-in table of ring-system drawings: one entry per generic skeleton SMILES key, sorted by
// key in byte order, each with 2D coordinates in bond-length units for the skeleton's atoms in the
// order the canonical SMILES traversal takes them (QZReorderAtomsSmilesOrder). The table is
// written by scripts/make-ring-templates.
#ifndef QZ_CHEM_DEPICT_QZBUILTINRINGTEMPLATES_H
#define QZ_CHEM_DEPICT_QZBUILTINRINGTEMPLATES_H

#include <cstdint>      // for int32_t, uint32_t
#include <string_view>  // for std::string_view

namespace QZChem {

struct QZBuiltinRingTemplate {
  uint32_t coordinateIndex;  // index, in floats, of the first x in QZBuiltinRingTemplateCoords
  uint32_t atomCount;        // x, y for each atom follow
  const char* key;
};

extern const QZBuiltinRingTemplate QZBuiltinRingTemplateEntries[];
extern const uint32_t QZBuiltinRingTemplateCount;
extern const float QZBuiltinRingTemplateCoords[];

// The entry index of the key, -1 when the table has none.
int32_t QZFindBuiltinRingTemplate(std::string_view key);

}  // namespace QZChem

#endif

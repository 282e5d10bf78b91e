// QZTorsion: four atoms and the signed torsion angle about their middle bond, the record in which
// conformer torsions are read, set and listed.
#ifndef QZ_CHEM_MODEL_QZTORSION_H
#define QZ_CHEM_MODEL_QZTORSION_H

namespace QZChem {

class QZAtomBase;

// The angle of a-b-c-d in radians; setting it turns the c side of the b-c bond.
struct QZTorsion {
  QZAtomBase* a = nullptr;
  QZAtomBase* b = nullptr;
  QZAtomBase* c = nullptr;
  QZAtomBase* d = nullptr;
  double value = 0.0;
};

}  // namespace QZChem

#endif

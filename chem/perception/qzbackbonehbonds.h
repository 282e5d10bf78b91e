// Backbone hydrogen bonds of a protein: the N, H, C and O atoms of each residue (found from its
// C-alpha) and the electrostatic bond energy between a C=O group and an N-H group.
#ifndef QZ_CHEM_PERCEPTION_QZBACKBONEHBONDS_H
#define QZ_CHEM_PERCEPTION_QZBACKBONEHBONDS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The backbone atoms of one residue; any of them may be missing (null).
struct QZBackboneResidue {
  QZAtomBase* calpha;
  QZAtomBase* n;
  QZAtomBase* h;  // the last hydrogen neighbour of n
  QZAtomBase* c;
  QZAtomBase* o;  // the last oxygen neighbour of c
};

// A hydrogen bond needs an energy below this, in kcal/mol.
constexpr double QZHBondEnergyCutoff = -0.5;
// Pairs whose O-H distance is above this (angstroms) are not considered.
constexpr double QZHBondMaxOHDistance = 3.5;

// The backbone of each C-alpha, from the neighbours named " N  " and " C  ".
std::vector<QZBackboneResidue> QZFindBackboneResidues(const std::vector<QZAtomBase*>& calphas);

// The energy, in kcal/mol, of the bond from N-H to C=O (three floats each):
// 27.888 (1/rON + 1/rCH - 1/rOH - 1/rCN). 0 when the O-H distance is above 3.5 angstroms or any of
// the four distances is below 0.5 angstrom (a hydrogen left at its nitrogen gives 0 as well).
double QZBackboneHBondEnergy(const float* c, const float* o, const float* n, const float* h);

// What the bond energy reads of one residue: the positions of its C, O, N and H, and whether it
// accepts (C and O known) or donates (N and H known, the hydrogen of no later residue).
struct QZBackboneSites {
  float c[3], o[3], n[3], h[3];
  bool acceptor;
  bool donor;
};

// The hydrogen bonds between residues: hb[j] lists, in increasing order, the residues k (not j-1,
// j or j+1) whose N-H bonds to the C=O of j. Candidate O-H pairs come from cubic cells over the
// donors' hydrogens, so the cost grows with the residue count, not its square.
std::vector<std::vector<uint32_t>> QZFindBackboneHBonds(const std::vector<QZBackboneSites>& sites);

// The sites of the residues' atoms, coords holding three floats per atom index of mol; a hydrogen
// that several residues name donates for the last of them.
std::vector<QZBackboneSites> QZBackboneSitesOf(const QZMolBase& mol, const float* coords,
                                               const std::vector<QZBackboneResidue>& residues);

// The same bonds from the residues' atoms.
std::vector<std::vector<uint32_t>> QZFindBackboneHBonds(
    const QZMolBase& mol, const float* coords, const std::vector<QZBackboneResidue>& residues);

}  // namespace QZChem

#endif

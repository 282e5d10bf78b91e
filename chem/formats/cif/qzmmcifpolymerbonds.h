// The polymer bonds an mmCIF read makes itself, since no table of a block lists them: the peptide
// bond from the carboxyl C of one residue to the N of the residue numbered next, and the
// phosphodiester bond from the O3' of one nucleotide to the P of the next, when the two sites are
// close. The writer states in "_struct_conn" only the polymer bonds this search would miss.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFPOLYMERBONDS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFPOLYMERBONDS_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The search joins sites closer than this (in A): a peptide C-N is about 1.33 A, a P-O3' 1.6 A.
constexpr double QZPolymerSearchCutoff = 1.9;

// Whether the search joins a and b of mol, in either order: one named C and the other N, or one
// O3' and the other P, the N's (P's) residue the next after the C's (O3's): numbered one more, or
// the same number with a later insertion code (56, 56A, 56B, 57), and their sites
// closer than the step's cutoff (1.5 A for a peptide bond, QZPolymerSearchCutoff for a
// phosphodiester). A chain runs one way, so residue n joins residue n + 1 and never n - 1, which
// sites at one point (a molecule written without coordinates) would also offer.
bool QZPolymerSearchJoins(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b);

// As QZPolymerSearchJoins, and each end holds its residue's backbone (a bond to the CA of its
// residue for a C or an N, to the C3' for an O3', to its phosphate for a P): the search of a block
// that states every bond, whose components have made those bonds first, so that a lone C and N of
// residues numbered in turn are no peptide.
bool QZPolymerSearchJoinsBackbones(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b);

// Whether atom can be an end of a bond the search joins: named C or N, O3' or P. The search looks
// among these atoms alone, a fraction of a large molecule's.
bool QZIsPolymerSearchAtom(const QZAtomBase& atom);

}  // namespace QZChem

#endif

// The radicals PDB and mmCIF files lose: they have neither hydrogen counts nor radical marks, so
// an atom short of hydrogens (a methyl radical, an alkoxyl oxygen, the carbon of a carbonyl that
// gives a metal its lone pair) is written as it is and a reader may complete its valence with
// hydrogens.
#ifndef QZ_CHEM_FORMATS_QZRADICALLOSS_H
#define QZ_CHEM_FORMATS_QZRADICALLOSS_H

namespace QZChem {

class QZMolBase;

// One warning, naming the molecule, the format (its name in the format table), the first such
// atom (numbered from 1) and how many there are, when some atom has fewer implicit hydrogens than
// the valence of its charged state calls for over its bonds (QZGetChargedStateImplicitHCount):
// unpaired electrons, or a lone pair given to a metal. Nothing for the elements that model does
// not cover (halogens, metals).
void QZWarnRadicalsLost(const QZMolBase& mol, const char* format);

}  // namespace QZChem

#endif

// The fixed vocabularies of biomolecular code: residue name indices, one-letter codes, PDB atom-name
// codes, the canonical atom order inside nucleotide and hetero residues, and the build templates of
// the standard amino acids. All tables are constant program data.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETABLES_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUETABLES_H

#include <cstdint>  // for uint8_t, int8_t, uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZAtomBase;
struct QZResidue;

// Residue indices that other code tests by number.
namespace QZResidueIndex {
constexpr uint32_t Unknown = 0;
constexpr uint32_t Pro = 15;
constexpr uint32_t Unk = 21;
constexpr uint32_t For = 75;
constexpr uint32_t Unl = 97;
constexpr uint32_t Water = 113;
// The ribonucleotides A, C, G, I, T, U and the deoxyribonucleotides DA ... DU.
constexpr uint32_t FirstRNA = 35;
constexpr uint32_t LastRNA = 40;
constexpr uint32_t FirstDNA = 41;
constexpr uint32_t LastDNA = 46;
}  // namespace QZResidueIndex

// The index of a residue name, looked up by its first three characters exactly; a fourth
// character that is not a blank gives 0, as does a shorter text or an unknown name.
uint32_t QZResidueNameToIndex(const std::string& name);
uint32_t QZResidueNameToIndex(const char* name);
// The three-character name of an index, or null for an index without one.
const char* QZResidueIndexToName(uint32_t index);
// The index of the name in the atom's residue record (97, "UNL", for an atom without one).
uint32_t QZGetAtomResidueIndex(const QZAtomBase& atom);
// The one-letter code of an amino-acid index, or the character 0.
char QZGetResidueOneLetterCode(uint32_t index);
// Indices 1-20 and 22-31.
bool QZIsAminoAcidResidueIndex(uint32_t index);
bool QZIsAminoAcidResidue(const QZResidue& residue);

// Atom-name codes that other code tests by number.
namespace QZAtomCode {
constexpr uint32_t None = 0;
constexpr uint32_t N = 1;
constexpr uint32_t CA = 2;
constexpr uint32_t C = 3;
constexpr uint32_t O = 4;
constexpr uint32_t OXT = 44;
}  // namespace QZAtomCode

// The four-character name of a code, or null for a code without one.
const char* QZAtomCodeToName(uint32_t code);
// The code of a PDB atom name (four characters as in columns 13-16; a shorter text reads as padded
// with blanks), accepting the older digit-first hydrogen names; 0 when not recognised.
uint32_t QZAtomNameToCode(const char* name);
uint32_t QZGetAtomNameCode(const QZAtomBase& atom);

// The order in which the atoms of a nucleotide or hetero residue are written: consecutive
// four-character names; null for residues without one.
const char* QZResidueAtomOrder(uint32_t residueIndex);

// Build templates of the amino acids with residue indices 1 to 23, at template index = residue
// index - 1. Positions in the bond and stereo lists refer to the atom list; atoms are listed N, CA,
// C, O, then the side chain.
struct QZResidueTemplateAtom {
  const char* name;  // four characters
  uint8_t atomicNum;  // 0 for an unknown atom
  uint8_t implicitHCount;
  int8_t formalCharge;
};
struct QZResidueTemplateBond {
  uint8_t first;
  uint8_t second;
  uint8_t order;
};
// A tetrahedral centre with its three neighbours in the order the stereo refers to.
struct QZResidueTemplateStereo {
  uint8_t centre;
  uint8_t neighbours[3];
};
struct QZResidueTemplate {
  const char* name;
  const QZResidueTemplateAtom* atoms;
  uint32_t numAtoms;  // at most 16
  const QZResidueTemplateBond* bonds;
  uint32_t numBonds;
  const QZResidueTemplateStereo* stereo;
  uint32_t numStereo;
};
constexpr uint32_t QZNumResidueBuildTemplates = 23;
// The template, or null for an index of QZNumResidueBuildTemplates or more.
const QZResidueTemplate* QZGetResidueBuildTemplate(uint32_t templateIndex);

}  // namespace QZChem

#endif

// The two residue programs declared in qzresiduetemplatematch.h, written as patterns: the protein
// side chains (start atom: a CA) and the nucleic bases (start atom: a C1').
#include <cstddef>  // for size_t

#include "chem/perception/residue/qzresiduetemplatecompile.h"  // for QZChem::QZCompileResiduePatterns
#include "chem/perception/residue/qzresiduetemplatematch.h"    // for QZChem::QZResidueProgram

namespace QZChem {

namespace {

// A pattern ending in a count of 0 also names the known beginning of a side chain that goes on in an
// unknown way: ALA when only the CB is known, ABA when the chain is known up to its CG, and so on.
constexpr QZResiduePattern kSideChainPatterns[] = {
    {"ALA", "1 C 0", "CA CB"},
    {"ASN", "1 C 1 C 2 N 0 O 0", "CA CB CG ND2 OD1"},
    {"ASP", "1 C 1 C 2 O 0 O 0", "CA CB CG OD1 OD2"},
    {"ARG", "1 C 1 C 1 C 1 N 1 C 2 N 0 N 0", "CA CB CG CD NE CZ NH1 NH2"},
    {"CYS", "1 C 1 S 0", "CA CB SG"},
    {"GLN", "1 C 1 C 1 C 2 N 0 O 0", "CA CB CG CD NE2 OE1"},
    {"GLU", "1 C 1 C 1 C 2 O 0 O 0", "CA CB CG CD OE1 OE2"},
    {"GLY", "0", "CA"},
    {"HIS", "1 C 1 C 2 C 1 N 1 C 1 N 1 R2 R6", "CA CB CG CD2 NE2 CE1 ND1"},
    {"ILE", "1 C 2 C 0 C 1 C 0", "CA CB CG2 CG1 CD1"},
    {"LEU", "1 C 1 C 2 C 0 C 0", "CA CB CG CD1 CD2"},
    {"LYS", "1 C 1 C 1 C 1 C 1 N 0", "CA CB CG CD CE NZ"},
    {"MET", "1 C 1 C 1 S 1 C 0", "CA CB CG SD CE"},
    {"PHE", "1 C 1 C 2 C 1 C 1 C 1 C 1 C 1 R2 R7", "CA CB CG CD1 CE1 CZ CE2 CD2"},
    {"PRO", "1 C 1 C 1 C 1 N", "CA CB CG CD"},
    {"SER", "1 C 1 O 0", "CA CB OG"},
    {"THR", "1 C 2 C 0 O 0", "CA CB CG2 OG1"},
    {"TRP",
     "1 C 1 C 2 C 1 N 1 C 2 C 1 C 1 C 1 C 1 C 2 R5 R2 R10 R10",
     "CA CB CG CD1 NE1 CE2 CZ2 CH2 CZ3 CE3 CD2"},
    {"TRP",
     "1 C 1 C 2 C 1 N 1 C 2 C 1 C 1 C 1 C 1 C 2 R2 R5 R10 R10",
     "CA CB CG CD1 NE1 CE2 CZ2 CH2 CZ3 CE3 CD2"},
    {"TYR", "1 C 1 C 2 C 1 C 1 C 2 C 1 C 1 R2 O 0 R7", "CA CB CG CD1 CE1 CZ CE2 CD2 OH"},
    {"VAL", "1 C 2 C 0 C 0", "CA CB CG1 CG2"},
    {"ABA", "1 C 1 C 0", "CA CB CG"},
    {"CGU", "1 C 1 C 2 C 2 O 0 O 0 C 2 O 0 O 0", "CA CB CG CD1 OE1 OE2 CD2 OE3 OE4"},
    {"CME", "1 C 1 S 1 S 1 C 1 C 1 O 0", "CA CB SG SD CE CZ OH"},
    {"CSD", "1 C 1 S 2 O 0 O 0", "CA CB SG OD1 OD2"},
    {"HYP", "1 C 1 C 2 C 1 N O 0", "CA CB CG CD OD"},
    {"LYZ", "1 C 1 C 1 C 2 C 1 N 0 O 0", "CA CB CG CD CE NZ OH"},
    {"MEN", "1 C 1 C 2 N 1 C 0 O 0", "CA CB CG ND2 CE2 OD1"},
    {"MLY", "1 C 1 C 1 C 1 C 1 N 2 C 0 C 0", "CA CB CG CD CE NZ CH1 CH2"},
    {"MSE", "1 C 1 C 1 Se 1 C 0", "CA CB CG SE CE"},
    {"ORN", "1 C 1 C 1 C 1 N 0", "CA CB CG CD NE"},
    {"PCA", "1 C 1 C 1 C 1 O 0", "CA CB CG CD OE"},
    {"PTR",
     "1 C 1 C 2 C 1 C 1 C 2 C 1 C 1 R2 O 1 P 3 O 0 O 0 O 0 R7",
     "CA CB CG CD2 CE2 CZ CE1 CD1 OH P O3P O2P O1P"},
    {"SEP", "1 C 1 O 1 P 3 O 0 O 0 O 0", "CA CB OG P O3P O2P O1P"},
    {"TPO", "1 C 2 C 0 O 1 P 3 O 0 O 0 O 0", "CA CB CG2 OG1 P O3P O2P O1P"},
};

// Where a name repeats, the entries walk the same base reached in another pending order: ring
// atoms of equal element and heavy degree are taken by atom index.
constexpr QZResiduePattern kNucleicBasePatterns[] = {
    {"  A",
     "1 N 2 C 1 N 1 C 2 C 2 N 0 N 1 C 1 N 1 C 2 R4 R1 R10 R10",
     "C1' N9 C8 N7 C5 C6 N6 N1 C2 N3 C4"},
    {"  A",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 1 N 1 C 2 R4 N 0 R1 R9 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N1 C6 N6"},
    {"  C", "1 N 2 C 1 C 1 C 2 N 0 N 1 C 2 R1 O 0 R7", "C1' N1 C6 C5 C4 N4 N3 C2 O2"},
    {"  G",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 0 N 1 C 2 R4 R1 O 0 R10 R10",
     "C1' N9 C8 N7 C5 C6 N1 C2 N2 N3 C4 O6"},
    {"  G",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 0 N 1 C 2 R4 O 0 R1 R10 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N2 N1 C6 O6"},
    {"  T", "1 N 2 C 1 C 2 C 0 C 2 N 1 C 2 R1 O 0 O 0 R7", "C1' N1 C6 C5 C5M C4 N3 C2 O2 O4"},
    {"  U", "1 N 2 C 1 C 1 C 2 N 1 C 2 R1 O 0 O 0 R6", "C1' N1 C6 C5 C4 N3 C2 O2 O4"},
    {"1MA",
     "1 N 2 C 1 N 1 C 2 C 2 N 0 N 2 C 0 C 1 N 1 C 2 R4 R1 R11 R11",
     "C1' N9 C8 N7 C5 C6 N6 N1 CM1 C2 N3 C4"},
    {"1MA",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 1 N 2 C 0 C 2 R4 N 0 R1 R10 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N1 CM1 C6 N6"},
    {"2MG",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 2 R4 R1 N 1 C 0 O 0 R9 R9",
     "C1' N9 C8 N7 C5 C6 N1 C2 N3 C4 N2 CM2 O6"},
    {"2MG",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 0 N 1 C 2 R4 R1 O 0 R11 R11",
     "C1' N9 C8 N7 C5 C6 N1 C2 N2 CM2 N3 C4 O6"},
    {"2MG",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 0 N 1 C 2 R4 O 0 R1 R11 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N2 CM2 N1 C6 O6"},
    {"2MG",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 2 R4 O 0 N 1 C 0 R1 R9 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N1 C6 O6 N2 CM2"},
    {"5MC", "1 N 2 C 1 C 2 C 0 C 2 N 0 N 1 C 2 R1 O 0 R8", "C1' N1 C6 C5 CM5 C4 N4 N3 C2 O2"},
    {"7MG",
     "1 N 2 C 1 N 2 C 0 C 2 C 2 N 1 C 2 N 0 N 1 C 2 R5 R1 O 0 R11 R11",
     "C1' N9 C8 N7 CM7 C5 C6 N1 C2 N2 N3 C4 O6"},
    {"7MG",
     "1 N 2 C 1 N 2 C 0 C 2 C 2 N 1 C 2 N 0 N 1 C 2 R5 O 0 R1 R11 R6",
     "C1' N9 C8 N7 CM7 C5 C4 N3 C2 N2 N1 C6 O6"},
    {"M2G",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 2 R4 R1 N 2 C 0 C 0 O 0 R9 R9",
     "C1' N9 C8 N7 C5 C6 N1 C2 N3 C4 N2 CM1 CM2 O6"},
    {"M2G",
     "1 N 2 C 1 N 1 C 2 C 2 N 1 C 2 N 1 C 2 R4 O 0 N 2 C 0 C 0 R1 R9 R5",
     "C1' N9 C8 N7 C5 C4 N3 C2 N1 C6 O6 N2 CM1 CM2"},
    {"PSU", "1 C 2 C 1 N 1 C 2 N 1 C 2 R1 O 0 O 0 R6", "C1' C5 C6 N1 C2 N3 C4 O4 O2"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 N 2 C 2 N 1 C 2 C 0 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O 0 O 1 C "
     "0 R6 N 2 C 0 C 2 R4 R1 R11 O 0 R26 R26",
     "C1' N9 C8 N7 C5 C6 N1 C2 N2 C11 C10 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 N3 "
     "C3 C4 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 N 2 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O 0 O 1 C 0 C 2 C 0 N 1 C "
     "2 N 2 C 0 C 2 R4 R1 R6 R23 O 0 R26 R26",
     "C1' N9 C8 N7 C5 C6 N1 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 C11 C10 N2 C2 N3 "
     "C3 C4 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 N 2 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O 0 O 1 C 0 C 2 C 0 N 1 C "
     "2 R6 N 2 C 0 C 2 R4 R1 R23 O 0 R26 R26",
     "C1' N9 C8 N7 C5 C6 N1 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 C11 C10 N2 C2 N3 "
     "C3 C4 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 R1 N 2 C 0 C 2 N 1 C 2 C 0 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O "
     "0 O 1 C 0 N 2 R8 C 2 R4 O 0 R25 R26 R5",
     "C1' N9 C8 N7 C5 C4 N3 C3 C2 N2 C11 C10 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 "
     "N1 C6 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 R1 N 2 C 0 C 2 N 1 C 2 C 0 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O "
     "0 O 1 C 0 N 2 C 2 R4 O 0 R8 R25 R26 R5",
     "C1' N9 C8 N7 C5 C4 N3 C3 C2 N2 C11 C10 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 "
     "N1 C6 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 N 2 C 0 C 2 N 1 C 2 C 0 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O 0 O "
     "1 C 0 N 2 R8 C 2 R4 O 0 R25 R1 R26 R5",
     "C1' N9 C8 N7 C5 C4 N3 C3 C2 N2 C11 C10 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 "
     "N1 C6 O6"},
    {" YG",
     "1 N 2 C 1 N 1 C 2 C 2 N 2 C 0 C 2 N 1 C 2 C 0 C 2 C 1 C 1 C 2 C 2 O 0 O 1 C 0 N 1 C 2 O 0 O "
     "1 C 0 N 2 C 2 R4 O 0 R8 R25 R1 R26 R5",
     "C1' N9 C8 N7 C5 C4 N3 C3 C2 N2 C11 C10 C12 C13 C14 C15 C16 O17 O18 C19 N20 C21 O22 O23 C24 "
     "N1 C6 O6"},
};

// The table is taken by reference to an array, so N is deduced from its number of rows and a row
// added to either table reaches the compiler without a count to update. A plain pointer would not
// bind here, because it has lost that length. Both program functions below build through this
// helper, each instantiating it with its own row count.
template <size_t N>
QZResidueProgram Compile(const QZResiduePattern (&patterns)[N]) {
  // The array decays to a pointer to its first row here, so N has to travel beside it.
  return QZCompileResiduePatterns(patterns, N);
}

}  // namespace

// Rows are read depth first, with matched atoms numbered from the start atom as 0. In HIS, CA is
// 0, CB 1 and CG 2; CG has two branches, and the carbon one leads through CD2 3, NE2 4 and CE1 5
// to ND1 6. R2 is then ND1's bond back to CG, and R6 is CG's second branch, found already matched.
// The names follow the same numbering, while R steps take none. Neither does the N without a count
// in PRO and HYP: the PRO list stops at CD, and HYP goes from CD straight to OD.
const QZResidueProgram& QZProteinSideChainProgram() {
  // Compiled on the first call and kept, since turning the text rows into instructions for each
  // residue would repeat the same work. Initialisation of a local static runs once even when
  // threads arrive together, and a call made during another file's static initialisation still
  // finds a built program.
  static const QZResidueProgram program = Compile(kSideChainPatterns);
  // The reference names the one shared object, so callers can hold it across matches until static
  // destruction at exit.
  return program;
}

// In these rows branches at one atom are written carbon, then nitrogen, then oxygen, and for equal
// elements the one with fewer heavy neighbours first. A new row has to keep that order, with a
// further row for each tie. In U, N1 is 1, C6 2, C5 3, C4 4, N3 5 and C2 6; R1 closes the ring at
// N1, O2 and O4 follow as 7 and 8, and the last R6 is N1's other branch. The first A row ends in
// R10 twice because C4 is still pending from both C5 and N9. PSU is the one row whose first step
// from C1' is a carbon.
const QZResidueProgram& QZNucleicBaseProgram() {
  // A separate static from the side-chain one, so the base table is compiled only once a base
  // program is asked for.
  static const QZResidueProgram program = Compile(kNucleicBasePatterns);
  // Const access keeps a caller from changing the instructions or codes that later matches will
  // use.
  return program;
}

}  // namespace QZChem

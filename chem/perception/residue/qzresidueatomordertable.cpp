// The order in which the atoms of nucleotides and common hetero residues are written, as strings of
// consecutive four-character atom names.
#include "chem/perception/residue/qzresiduetables.h"

namespace QZChem {

// Sugar atoms appear both with the prime and with the older "*", so that either spelling has a
// place.
const char* QZResidueAtomOrder(uint32_t residueIndex) {
  // Each list is a run of four-character names with nothing between them, so name k begins at
  // character 4k and its blanks belong to it. One blank too many or too few shifts every name
  // after it. Where a list is split over several literals has no meaning, as the compiler joins
  // them.
  switch (residueIndex) {
    // Both indices share one list. Its first 23 names, the phosphate and sugar atoms in both
    // spellings, fill characters 0 to 91, so the base begins with " N9 " at character 92.
    case 35:
    case 41:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  N6  N1  C2  N3  C4 ";
    case 36:
    case 42:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N1  C2  O2  N3  C4  N4  C5  C6 ";
    case 37:
    case 43:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  O6  N1  C2  N2  N3  C4 ";
    // The same list as for 40 and 46, but with " C5M" put in straight after " C5 ".
    case 39:
    case 45:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N1  C2  O2  N3  C4  O4  C5  C5M C6 ";
    case 40:
    case 46:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N1  C2  O2  N3  C4  O4  C5  C6 ";
    case 50:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  N6  N1  CM1 C1  C2  N3  C4 ";
    case 51:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  O6  N1  C2  N2  CM2 C2A N3  C4 ";
    case 52:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N1  C2  O2  N3  C4  N4  C5  C5A C6  CM5";
    // Here and at 59 the base comes first and the phosphate last, with its oxygens spelled OP1 to
    // OP3; the name " O1P" has no slot in these two lists.
    case 53:
      return " N1  C2  N3  C4  C5  C5M C6  O2  O4  C1' C1* C2' C2* O2' O2* C3' C3* C4' C4* O3'"
             " O3* O4' O4* C5' C5* O5' O5* P   OP1 OP2 OP3 OXT";
    case 54:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C7  C5  C6  O6  N1  C2  N2  N3  C4  CM7";
    case 56:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  O6  N1  C2  N2  C2A C2B N3  C4  CM1 CM2";
    // " C2A" follows the sugar's O2 here and at 58, but comes after the base's " N2 " at 51 and
    // 56, so a name's place depends on the residue.
    case 57:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C2A C1' C1* N1  C2  O2  N3  C4  N4  C5  C6 ";
    case 58:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C2A C1' C1* N9  C8  N7  C5  C6  O6  N1  C2  N2  N3  C4 ";
    case 59:
      return " N1  C2  N3  C4  C5  C6  O2  O4  C1' C1* C2' C2* O2' O2* C3' C3* C4' C4* O3' O3*"
             " O4' O4* C5' C5* O5' O5* P   OP1 OP2 OP3 OXT";
    case 60:
      return " O3P OXT P   O1P O2P O5' O5* C5' C5* C4' C4* O4' O4* C3' C3* O3' O3* C2' C2* O2'"
             " O2* C1' C1* N9  C8  N7  C5  C6  O6  N1  C2  N2  N3  C3  C4  C10 C11 C12 C13 C14"
             " C15 C16 O17 O18 C19 N20 C21 O22 O23 C24";
    case 84:
      return " N   CA  CB  CG  CD  NE  C   O  ";
    // The sugar names stand here with the star alone, so a primed name such as " O5'" has no slot.
    case 102:
      return " PB  O1B O2B O3B PA  O1A O2A O3A O5* C5* C4* O4* C3* O3* C2* O2* C1* N9  C8  N7 "
             " C5  C6  N6  N1  C2  N3  C4 ";
    // The list of 102 with the four PG names put in front.
    case 105:
      return " PG  O1G O2G O3G PB  O1B O2B O3B PA  O1A O2A O3A O5* C5* C4* O4* C3* O3* C2* O2*"
             " C1* N9  C8  N7  C5  C6  N6  N1  C2  N3  C4 ";
    case 106:
      return " C1  C2  O1  S2 ";
    case 107:
      return " S   O   C1  C2 ";
    case 109:
      return " C1  C2  O  ";
    // Names that use all four characters run together: "AO5*AC5*AC4*" is three names. The first
    // column tells atoms apart, as "AN1 " and " N1 " both occur.
    case 110:
      return "AP  AO1 AO2 AO5*AC5*AC4*AO4*AC3*AO3*AC2*AO2*AC1*AN9 AC8 AN7 AC5 AC6 AN6 AN1 AC2 "
             "AN3 AC4  N1  C2  O2  N3  C4  O4  C4A N5  C5A C6  C7  C7M C8  C8M C9  C9A N10 C10"
             " C1* C2* O2* C3* O3* C4* O4* C5* O5* P   O1P O2P O3P";
    // " N A" has a blank inside the name, so a list can be cut by fours but not at its blanks.
    case 112:
      return "FE   CHA CHB CHC CHD N A C1A C2A C3A C4A CMA CAA CBA CGA O1A O2A N B C1B C2B C3B"
             " C4B CMB CAB CBB N C C1C C2C C3C C4C CMC CAC CBC N D C1D C2D C3D C4D CMD CAD CBD"
             " CGD O1D O2D";
    case 116:
      return "AP  AO1 AO2 AO5*AC5*AC4*AO4*AC3*AO3*AC2*AO2*AC1*AN9 AC8 AN7 AC5 AC6 AN6 AN1 AC2 "
             "AN3 AC4  O3 NP  NO1 NO2 NO5*NC5*NC4*NO4*NC3*NO3*NC2*NO2*NC1*NN1 NC2 NC3 NC7 NO7 "
             "NN7 NC4 NC5 NC6 ";
    case 117:
      return " C1  C2  C3  C4  C5  C6  C7  C8  N2  O3  O4  O5  O6  O7 ";
    case 124:
      return " S   O  ";
    // Null means that no order is listed, which also holds for gaps between the cases such as 38
    // and 44; test for it before reading the text.
    default:
      return nullptr;
  }
}

}  // namespace QZChem

// The hetero-group dictionary. The atom names follow the skeleton text atom by atom; where a
// skeleton is symmetric (the oxygens of a phosphate, the ends of glycerol) the names of equivalent
// positions are interchangeable.
#include "chem/perception/residue/qzheterogrouptable.h"

namespace QZChem {

// Supplies the constant entries that hetero-group perception parses once into graphs and tries
// from the top, the first match naming the component. Atom k of a skeleton takes the four
// characters at 4 * k of its names, so for GOL the fourth atom, the oxygen on the third carbon,
// gets " O3 " from offset 12. Blanks therefore count: in HEM, " N AFE  " is two names, " N A" and
// "FE  ". A names text that is not exactly four times the atom count turns its entry into an empty
// graph that matches nothing, without any report. Components of 60 or more heavy atoms are never
// looked up here. Adding an entry means raising QZNumHeteroGroups too.
const QZHeteroGroup QZHeteroGroupTable[QZNumHeteroGroups] = {
    {"ALF",
     "F[Al](F)(F)F",
     " F1 AL   F2  F3  F4 "},
    {"AF3",
     "F[Al](F)F",
     " F1 AL   F2  F3 "},
    {"GOL",
     "[C]([C]([C][O])[O])[O]",
     " C1  C2  C3  O3  O2  O1 "},
    {"EDO",
     "[C]([C][O])[O]",
     " C1  C2  O2  O1 "},
    {"BME",
     "[C]([C][S])[O]",
     " C1  C2  S2  O1 "},
    {"FMT",
     "[C]([O])[O]",
     " C   O1  O2 "},
    {"NAD",
     "[C]1[C][C]([C]N([C]1)[C]2[C]([C]([C](O2)[C]O[P]([O])([O])O[P]([O])([O])O[C][C]3["
     "C]([C]([C](O3)N4[C][N][C]5[C]4[N][C][N][C]5[N])[O])[O])[O])[O])[C]([N])[O]",
     "NC5 NC4 NC3 NC2 NN1 NC6 NC1*NC2*NC3*NC4*NO4*NC5*NO5*NP  NO1 "
     "NO2  O3 AP  AO1 AO2 AO5*AC5*AC4*AC3*AC2*AC1*AO4*AN9 AC8 AN7 "
     "AC5 AC4 AN3 AC2 AN1 AC6 AN6 AO2*AO3*NO3*NO2*NC7 NN7 NO7 "},
    {"ATP",
     "[C]1[N][C]([C]2[C]([N]1)N([C][N]2)[C]3[C]([C]([C](O3)[C]O[P]([O])([O])O[P]([O])("
     "[O])O[P]([O])([O])[O])[O])[O])[N]",
     " C2  N1  C6  C5  C4  N3  N9  C8  N7  C1* C2* C3* C4* O4* C5*"
     " O5* PA  O1A O2A O3A PB  O1B O2B O3B PG  O1G O2G O3G O3* O2*"
     " N6 "},
    {"ADP",
     "[C]1[N][C]([C]2[C]([N]1)N([C][N]2)[C]3[C]([C]([C](O3)[C]O[P]([O])([O])O[P]([O])("
     "[O])[O])[O])[O])[N]",
     " C2  N1  C6  C5  C4  N3  N9  C8  N7  C1* C2* C3* C4* O4* C5*"
     " O5* PA  O1A O2A O3A PB  O1B O2B O3B O3* O2* N6 "},
    {"CAC",
     "[C][As]([C])([O])[O]",
     " C1 AS   C2  O1  O2 "},
    {"FAD",
     "[C][C]1[C][C]2[C]([C][C]1[C])N([C]3[C]([N]2)[C]([N][C]([N]3)[O])[O])[C][C]([C](["
     "C]([C]O[P]([O])([O])O[P]([O])([O])O[C][C]4[C]([C]([C](O4)N5[C][N][C]6[C]5[N][C]["
     "N][C]6[N])[O])[O])[O])[O])[O]",
     " C7M C7  C6  C5A C9A C9  C8  C8M N10 C10 C4A N5  C4  N3  C2 "
     " N1  O2  O4  C1* C2* C3* C4* C5* O5* P   O1P O2P O3PAP  AO1 "
     "AO2 AO5*AC5*AC4*AC3*AC2*AC1*AO4*AN9 AC8 AN7 AC5 AC4 AN3 AC2 "
     "AN1 AC6 AN6 AO2*AO3* O4* O3* O2*"},
    {"EOH",
     "[C][C][O]",
     " C1  C2  O  "},
    {"DMS",
     "[C][S]([C])[O]",
     " C1  S   C2  O  "},
    {"HEM",
     "[C][C][C]1[C]([C]2[C][C]3[C]([C]([C]4N3[Fe]56N2[C]1[C][C]7N5[C]([C][C]8N6[C]([C]"
     "4)[C]([C]8[C])[C][C][C]([O])[O])[C]([C]7[C])[C][C])[C][C][C]([O])[O])[C])[C]",
     " CBB CAB C3B C2B C1B CHB C4A C3A C2A C1A N AFE   N B C4B CHC"
     " C1C N C C4C CHD C1D N D C4D CHA C3D C2D CMD CAD CBD CGD O1D"
     " O2D C3C C2C CMC CAC CBC CAA CBA CGA O1A O2A CMA CMB"},
    {"NAG",
     "[C][C]([N][C]1[C]O[C]([C]([C]1[O])[O])[C][O])[O]",
     " C8  C7  N2  C2  C1  O5  C5  C4  C3  O3  O4  C6  O6  O7 "},
    {" SX",
     "[O][S]",
     " O   S  "},
    {"SO4",
     "[O]S([O])([O])[O]",
     " O1  S   O2  O3  O4 "},
    {"SO2",
     "[O]S[O]",
     " O1  S   O2 "},
    {"PEO",
     "[O][O]",
     " O1  O2 "},
    {"PO4",
     "[O][P]([O])([O])[O]",
     " O1  P   O2  O3  O4 "},
    {"PO2",
     "[O][P][O]",
     " O1  P   O2 "},
};

}  // namespace QZChem

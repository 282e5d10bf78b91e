// The Tripos atom-type vocabulary that the MOL2 reader and writer share: the 44 type names, the
// index of a type text, the type perceived from an atom's element and environment, and the
// implicit hydrogens a type implies.
#ifndef QZ_CHEM_FORMATS_MOL2_QZTRIPOSTYPES_H
#define QZ_CHEM_FORMATS_MOL2_QZTRIPOSTYPES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;

// Index 0 is the dummy type "Du", which also stands for an atom without a Tripos type.
constexpr uint32_t QZTriposTypeCount = 44;
// The table indices, named after the type texts ("C.ar" is CAr, "Lp" LonePair).
namespace QZTriposType {
constexpr uint32_t Dummy = 0;
constexpr uint32_t Al = 1;
constexpr uint32_t Br = 2;
constexpr uint32_t C1 = 3;
constexpr uint32_t C2 = 4;
constexpr uint32_t C3 = 5;
constexpr uint32_t CAr = 6;
constexpr uint32_t CCat = 7;
constexpr uint32_t Ca = 8;
constexpr uint32_t Cl = 9;
constexpr uint32_t F = 10;
constexpr uint32_t H = 11;
constexpr uint32_t I = 12;
constexpr uint32_t K = 13;
constexpr uint32_t Li = 14;
constexpr uint32_t LonePair = 15;
constexpr uint32_t N1 = 16;
constexpr uint32_t N2 = 17;
constexpr uint32_t N3 = 18;
constexpr uint32_t N4 = 19;
constexpr uint32_t NAm = 20;
constexpr uint32_t NAr = 21;
constexpr uint32_t NPl3 = 22;
constexpr uint32_t Na = 23;
constexpr uint32_t O2 = 24;
constexpr uint32_t O3 = 25;
constexpr uint32_t OCo2 = 26;
constexpr uint32_t P3 = 27;
constexpr uint32_t S2 = 28;
constexpr uint32_t S3 = 29;
constexpr uint32_t SO = 30;
constexpr uint32_t SO2 = 31;
constexpr uint32_t Si = 32;
constexpr uint32_t Cu = 33;
constexpr uint32_t CoOh = 34;
constexpr uint32_t CrOh = 35;
constexpr uint32_t CrTh = 36;
constexpr uint32_t Fe = 37;
constexpr uint32_t Mg = 38;
constexpr uint32_t Mn = 39;
constexpr uint32_t Mo = 40;
constexpr uint32_t Se = 41;
constexpr uint32_t Sn = 42;
constexpr uint32_t Zn = 43;
}  // namespace QZTriposType

// The table name of an index below QZTriposTypeCount ("Du" for any other).
const char* QZTriposTypeName(uint32_t index);
// The index of the entry the whole text equals, letters compared without regard to case ('c.AR'
// is 6); 0 for every other text, null included ('C.ar ' with its trailing blank is 0).
uint32_t QZTriposTypeIndexFromName(const char* text);
// The type that the atom's element, charge, degree (implicit hydrogens counted), aromaticity and
// neighbours imply; 0 for elements without a Tripos type (boron, arsenic, ...).
uint32_t QZGetTriposAtomTypeIndex(const QZAtomBase& atom);
// Amidinium or guanidinium carbon: a positive charge, or one double bond to a positive nitrogen
// and at least one single bond to a neutral nitrogen (and no other double bond).
bool QZIsTriposCationicCarbon(const QZAtomBase& atom);
// The implicit hydrogens the atom's type text implies beside its explicit valence; may be
// negative, which callers read as none.
int QZGetTriposImplicitHCount(const QZAtomBase& atom);

}  // namespace QZChem

#endif

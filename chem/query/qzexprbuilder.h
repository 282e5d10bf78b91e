// The expression builder: gives every atom and bond of a query molecule copied from an ordinary
// molecule an expression that requires the properties it has now, as selected by option bits,
// with optional equivalences between elements and between bond orders.
#ifndef QZ_CHEM_QUERY_QZEXPRBUILDER_H
#define QZ_CHEM_QUERY_QZEXPRBUILDER_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZQMolBase;

// Atom option bits. The Eq... bits act only together with AtomicNumber. The last three values are
// named sets.
namespace QZAtomExprOption {
constexpr uint32_t Mass = 0x1;    // the isotope, when one is set
constexpr uint32_t HCount = 0x2;  // exactly the total hydrogen count
constexpr uint32_t ImplicitHCount = 0x4;
constexpr uint32_t FormalCharge = 0x8;         // the charge, when it is not 0
constexpr uint32_t StrictFormalCharge = 0x10;  // the charge, 0 included
constexpr uint32_t Degree = 0x20;              // bonds plus implicit hydrogens
constexpr uint32_t ExplicitDegree = 0x40;      // bonds
constexpr uint32_t Valence = 0x80;
constexpr uint32_t Hybridization = 0x100;  // when it is not 0
constexpr uint32_t AtomicNumber = 0x200;
constexpr uint32_t EqMetal = 0x400;    // every metal matches every metal
constexpr uint32_t EqHalogen = 0x800;  // every halogen matches every halogen
constexpr uint32_t EqON = 0x1000;
constexpr uint32_t EqONS = 0x2000;  // takes precedence over EqON
constexpr uint32_t EqPS = 0x4000;
constexpr uint32_t EqAromatic = 0x8000;        // aromatic atoms get no element test
constexpr uint32_t EqCHalogen = 0x10000;       // carbon also matches a halogen
constexpr uint32_t EqCAliphaticONS = 0x20000;  // a non-aromatic carbon also matches O, N and S
constexpr uint32_t EqCPSAcidRoot = 0x40000;    // acid roots (QZAtomIsAcidRoot): C, P and S alike
constexpr uint32_t EqKetoneSulfoneRoot = 0x80000;  // ketone carbon also S, sulfone sulfur also C
constexpr uint32_t EqNotAromatic = 0x800000;       // non-aromatic atoms get no element test
constexpr uint32_t Aromaticity = 0x1000000;
constexpr uint32_t RingMember = 0x2000000;
constexpr uint32_t Chiral = 0x4000000;  // specified tetrahedral stereo
constexpr uint32_t IntType = 0x8000000;
constexpr uint32_t StringType = 0x10000000;
constexpr uint32_t HvyDegree = 0x20000000;
constexpr uint32_t SymmetryClass = 0x40000000;
constexpr uint32_t DefaultAtoms = Aromaticity | AtomicNumber | FormalCharge;
constexpr uint32_t ExactAtoms =
    Chiral | RingMember | Aromaticity | AtomicNumber | Degree | StrictFormalCharge | HCount | Mass;
constexpr uint32_t AutomorphAtoms = HvyDegree | RingMember | Aromaticity | AtomicNumber;
}  // namespace QZAtomExprOption

// Bond option bits; the shared names have the atom options' values. The Eq... bits act only
// together with BondOrder.
namespace QZBondExprOption {
constexpr uint32_t BondOrder = 0x100000;
constexpr uint32_t EqSingleDouble = 0x200000;
constexpr uint32_t EqDoubleTriple = 0x400000;
constexpr uint32_t EqNotAromatic = 0x800000;  // a bond that got no alternative gets no order test
constexpr uint32_t Aromaticity = 0x1000000;   // also drops the order test of aromatic bonds
constexpr uint32_t RingMember = 0x2000000;
constexpr uint32_t Chiral = 0x4000000;  // specified cis/trans stereo
constexpr uint32_t IntType = 0x8000000;
constexpr uint32_t StringType = 0x10000000;
constexpr uint32_t SymmetryClass = 0x40000000;  // accepted, and changes nothing on bonds
constexpr uint32_t DefaultBonds = Aromaticity | BondOrder;
constexpr uint32_t ExactBonds = Chiral | RingMember | Aromaticity | BondOrder;
constexpr uint32_t AutomorphBonds = Aromaticity;
}  // namespace QZBondExprOption

// The central atom of an acid group: a carbon with more than one terminal oxygen (an oxygen
// neighbour of heavy degree 1), or a phosphorus or sulfur with more than two.
bool QZAtomIsAcidRoot(const QZAtomBase& atom);

// Replaces the expression of every query atom and bond, in query order, and sets the query's
// unsigned datum "__query_source" to 1 (a datum of another type under that name is reported and
// kept). The builder does no perception: rings, aromaticity, hybridisation, symmetry classes and
// stereo are read as the atoms and bonds carry them. Always true.
bool QZBuildExpressions(QZQMolBase& query, uint32_t atomOptions, uint32_t bondOptions);

}  // namespace QZChem

#endif

// The expression builder: the parts each option adds, in their order, the element equivalences
// on small functional groups, bond-order alternatives, stereo parts and the query-source datum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzqmol.h"
#include "chem/query/qzexprbuilder.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzexprbuilder_test {

namespace {

using namespace QZChem;
using QZExprTesting::Describe;
using QZMolTesting::BondSpec;
using QZMolTesting::Collect;
namespace A = QZAtomExprOption;
namespace B = QZBondExprOption;

// A graph molecule from elements and bonds with implicit hydrogen counts, made into a query.
struct Query {
  // Fills only mol; query stays as default-constructed until Built or CopyFrom runs, so AtomExpr
  // and BondExpr have to wait for that. Each bond is a {begin, end, order} triple whose first two
  // numbers index elements.
  Query(const std::vector<uint32_t>& elements, const std::vector<BondSpec>& bonds,
        const std::vector<uint32_t>& implicitH = {}) {
    QZMolTesting::Build(mol, elements, bonds);
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
    // The loop follows implicitH, so a list shorter than elements leaves the later atoms as Build
    // made them: {0, 3, 3} for five atoms sets atoms 0 to 2. A longer list would index past the
    // end of atoms.
    for (size_t i = 0; i < implicitH.size(); ++i) atoms[i]->SetImplicitHCount(implicitH[i]);
  }
  // Builds from the molecule as it stands now.
  QZQueryMolecule& Built(uint32_t atomOptions, uint32_t bondOptions) {
    // Copying afresh on each call lets changes made to mol through Atom() and Bond() reach the
    // query, and lets one Query serve a whole table of option rows. The copy has to come first,
    // because the expressions are set on the query's own atoms and bonds.
    query.CopyFrom(mol);
    query.BuildExpressions(atomOptions, bondOptions);
    return query;
  }
  std::string AtomExpr(uint32_t index) const {
    // The index counts along the query's atoms. The tests rely on the copy keeping mol's order, so
    // that AtomExpr(i) and Atom(i) speak of the same atom. The index is not range-checked.
    return Describe(Collect(query.GetQAtoms())[index]->GetExpr());
  }
  std::string BondExpr(uint32_t index) const {
    return Describe(Collect(query.GetQBonds())[index]->GetExpr());
  }
  // Points into mol, not query: a value set through it shows in AtomExpr only after the next
  // Built.
  QZAtomBase* Atom(uint32_t index) const { return QZMolTesting::Atoms(mol)[index]; }
  QZBondBase* Bond(uint32_t index) const { return QZMolTesting::Bonds(mol)[index]; }

  QZGraphMolecule mol;
  QZQueryMolecule query;
};

uint32_t QuerySourceTag() {
  return QZSystem::QZGetTag("__query_source");
}

TEST(QZExprBuilder, NoOptionsGiveEveryAtomAndBondTheConstantAndMarkTheSource) {
  Query q({6, 8, 7}, {{0, 1, 1}, {1, 2, 2}});
  QZQueryMolecule& query = q.Built(0, 0);
  // With no option bit set no part is added, and an atom or bond without parts falls back to the
  // constant, written "*".
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(q.AtomExpr(i), "*");
  for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(q.BondExpr(i), "*");
  EXPECT_EQ(query.GetUIntData(QuerySourceTag()), 1u);
}

TEST(QZExprBuilder, ADatumOfAnotherTypeUnderTheSourceNameIsReportedAndKept) {
  Query q({6}, {});
  // Copying and building are called separately here, since the string datum has to be set between
  // the two steps and Built leaves no gap for it.
  q.query.CopyFrom(q.mol);
  q.query.SetStringDataByName("__query_source", "smarts");
  QZErrorTesting::RecordingHandler recorder;
  // Declared after recorder, so it is destroyed first and the recorder outlives its use as
  // handler.
  QZErrorTesting::ScopedHandler scoped(recorder);
  EXPECT_TRUE(q.query.BuildExpressions(A::AtomicNumber, 0));
  EXPECT_EQ(q.query.GetStringData("__query_source"), "smarts");
  // Comparing the whole list also proves that nothing else was reported: one warning, no second
  // message.
  EXPECT_EQ(
      recorder.Messages(),
      (std::vector<QZErrorTesting::Message>{
          {QZSystem::QZErrorLevel::Warning, "data type mismatch found when using generic data"}}));
  // The clash over the datum does not stop the build: the call returned true and the atom has its
  // element part.
  EXPECT_EQ(q.AtomExpr(0), "#6");
}

TEST(QZExprBuilder, AnUnsignedSourceDatumIsOverwritten) {
  Query q({6}, {});
  q.query.CopyFrom(q.mol);
  // The datum already has the unsigned type, so the build replaces 3 with 1 instead of reporting a
  // mismatch.
  q.query.SetUIntData(QuerySourceTag(), 3);
  q.query.BuildExpressions(0, 0);
  EXPECT_EQ(q.query.GetUIntData(QuerySourceTag()), 1u);
}

TEST(QZExprBuilder, TheAtomPartsFormALeftDeepChainInTheirFixedOrder) {
  // Methane with a 13C label, charge +1 and every single-valued option.
  Query q({6}, {}, {4});
  q.Atom(0)->SetIsotope(13);
  q.Atom(0)->SetFormalCharge(1);
  q.Atom(0)->SetHyb(3);
  q.Atom(0)->SetIntType(9);
  q.Atom(0)->SetSymmetryClass(2);
  q.Atom(0)->SetType("C.3");
  // The order of the bits in this OR has no influence on the result; the sequence of the parts is
  // fixed by the builder.
  const uint32_t all = A::AtomicNumber | A::Aromaticity | A::Mass | A::HCount | A::ImplicitHCount |
                       A::FormalCharge | A::StrictFormalCharge | A::Degree | A::ExplicitDegree |
                       A::HvyDegree | A::RingMember | A::Valence | A::Hybridization | A::IntType |
                       A::SymmetryClass | A::StringType;
  q.Built(all, 0);
  // Sixteen options give sixteen parts joined by fifteen ANDs, each new part becoming the right
  // operand of all before it. The charge shows twice because both charge options add their own
  // part. The lone carbon has four implicit hydrogens and no bonds, hence h(4,4) and connect(4)
  // beside degree(0) and hvy(0).
  EXPECT_EQ(q.AtomExpr(0),
            "(((((((((((((((#6 & arom(0)) & mass(13)) & h(4,4)) & implicit(4)) & charge(1)) & "
            "charge(1)) & connect(4)) & degree(0)) & hvy(0)) & ring(0)) & valence(4)) & hyb(3)) & "
            "int(9)) & sym(2)) & type(C.3))");
}

TEST(QZExprBuilder, PartsWithoutAValueAreLeftOut) {
  Query q({6}, {}, {4});
  struct Row {
    const char* name;
    uint32_t options;
    const char* expected;
  };
  // A charge of 0 separates the two charge options: FormalCharge adds nothing, so the query atom
  // accepts any charge, while StrictFormalCharge writes charge(0) and so demands a neutral atom.
  const Row rows[] = {
      {"mass without isotope", A::Mass, "*"},
      {"charge of a neutral atom", A::FormalCharge, "*"},
      {"strict charge of a neutral atom", A::StrictFormalCharge, "charge(0)"},
      {"hybridisation 0", A::Hybridization, "*"},
      {"stereo without specified stereo", A::Chiral, "*"},
      {"the default set", A::DefaultAtoms, "(#6 & arom(0))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    q.Built(row.options, 0);
    EXPECT_EQ(q.AtomExpr(0), row.expected);
  }
}

TEST(QZExprBuilder, ElementPartsFollowTheEquivalenceOptions) {
  // Na0 Cl1 O2 N3 P4 C5 *6 (a dummy atom), unbonded.
  Query q({11, 17, 8, 7, 15, 6, 0}, {});
  struct Row {
    const char* name;
    uint32_t options;
    uint32_t atom;
    const char* expected;
  };
  // The atom's own element leads each alternative and the others are appended, so oxygen gives (#8
  // | #7) and nitrogen (#7 | #8). With EqON and EqONS both set, the wider one decides.
  // EqNotAromatic drops the element of a non-aromatic atom altogether, and a dummy atom has no
  // element part even with AtomicNumber.
  const Row rows[] = {
      {"metal without EqMetal", 0, 0, "#11"},
      {"metal", A::EqMetal, 0, "metal"},
      {"chlorine without EqHalogen", 0, 1, "#17"},
      {"chlorine", A::EqHalogen, 1, "halogen"},
      {"oxygen", 0, 2, "#8"},
      {"oxygen EqON", A::EqON, 2, "(#8 | #7)"},
      {"oxygen EqONS over EqON", A::EqON | A::EqONS, 2, "((#8 | #7) | #16)"},
      {"nitrogen EqON", A::EqON, 3, "(#7 | #8)"},
      {"nitrogen EqONS", A::EqONS, 3, "((#7 | #8) | #16)"},
      {"phosphorus", 0, 4, "#15"},
      {"phosphorus EqPS", A::EqPS, 4, "(#15 | #16)"},
      {"aliphatic carbon EqCAliphaticONS", A::EqCAliphaticONS, 5, "(((#6 | #8) | #7) | #16)"},
      {"carbon EqCHalogen", A::EqCHalogen, 5, "(#6 | halogen)"},
      {"dummy atom", 0, 6, "*"},
      {"non-aromatic atoms without element", A::EqNotAromatic, 5, "*"},
      {"EqAromatic leaves aliphatic atoms alone", A::EqAromatic, 5, "#6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // AtomicNumber is added here for every row, so the rows name just the extra options.
    q.Built(A::AtomicNumber | row.options, 0);
    EXPECT_EQ(q.AtomExpr(row.atom), row.expected);
  }
  q.Built(A::EqMetal | A::EqHalogen, 0);
  EXPECT_EQ(q.AtomExpr(0), "*") << "the Eq options need AtomicNumber";
}

TEST(QZExprBuilder, AnAromaticCarbonStaysCarbonUnderEqCAliphaticONS) {
  Query q({6}, {});
  q.Atom(0)->SetAromatic(true);
  // EqCAliphaticONS skips the atom because of its aromatic flag, whereas EqCHalogen below applies
  // to aromatic carbon too.
  q.Built(A::AtomicNumber | A::EqCAliphaticONS, 0);
  EXPECT_EQ(q.AtomExpr(0), "#6");
  q.Built(A::AtomicNumber | A::EqCAliphaticONS | A::EqCHalogen, 0);
  EXPECT_EQ(q.AtomExpr(0), "(#6 | halogen)");
  // EqAromatic takes the element away from an aromatic atom, so the aromaticity part is all that
  // remains.
  q.Built(A::AtomicNumber | A::EqAromatic | A::Aromaticity, 0);
  EXPECT_EQ(q.AtomExpr(0), "arom(1)");
}

TEST(QZExprBuilder, KetoneAndAcidRootsOfAcetoneAndAceticAcid) {
  // Acetone: C0 C1(=O3) C2.
  Query acetone({6, 6, 6, 8}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}, {3, 0, 3, 0});
  // C1 has a double-bonded oxygen and two carbon neighbours, which makes it a ketone root that may
  // also match sulfur; the methyl carbon C0 keeps its plain element.
  acetone.Built(A::AtomicNumber | A::EqKetoneSulfoneRoot, 0);
  EXPECT_EQ(acetone.AtomExpr(1), "(#6 | #16)");
  EXPECT_EQ(acetone.AtomExpr(0), "#6");
  // Acetic acid: C0 C1(=O2) O3H.
  Query acid({6, 6, 8, 8}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {3, 0, 0, 1});
  acid.Built(A::AtomicNumber | A::EqKetoneSulfoneRoot, 0);
  // The acid carbon also has a double-bonded oxygen, but as an acid root it does not count as a
  // ketone root. The two options therefore widen different atoms.
  EXPECT_EQ(acid.AtomExpr(1), "#6");
  EXPECT_TRUE(QZAtomIsAcidRoot(*acid.Atom(1)));
  acid.Built(A::AtomicNumber | A::EqCPSAcidRoot, 0);
  EXPECT_EQ(acid.AtomExpr(1), "((#6 | #15) | #16)");
  EXPECT_EQ(acid.AtomExpr(0), "#6");
}

TEST(QZExprBuilder, SulfoneAndSulfonicAcidSulfur) {
  // Dimethyl sulfone: S0 with C1, C2, =O3, =O4.
  Query sulfone({16, 6, 6, 8, 8}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 2}, {0, 4, 2}}, {0, 3, 3});
  sulfone.Built(A::AtomicNumber | A::EqPS | A::EqKetoneSulfoneRoot | A::EqONS, 0);
  // The chain grows option by option: #16 is the atom itself, EqPS adds #15, EqKetoneSulfoneRoot
  // adds #6 and EqONS adds #7 and #8. Sulfur is already there and is not repeated.
  EXPECT_EQ(sulfone.AtomExpr(0), "((((#16 | #15) | #6) | #7) | #8)");
  EXPECT_FALSE(QZAtomIsAcidRoot(*sulfone.Atom(0)));
  // Methanesulfonic acid: S0 with C1, =O2, =O3, O4H: three terminal oxygens.
  Query sulfonic({16, 6, 8, 8, 8}, {{0, 1, 1}, {0, 2, 2}, {0, 3, 2}, {0, 4, 1}}, {0, 3, 0, 0, 1});
  sulfonic.Built(A::AtomicNumber | A::EqCPSAcidRoot, 0);
  EXPECT_EQ(sulfonic.AtomExpr(0), "((#16 | #6) | #15)");
  // Phosphoric acid root: P0 with =O1 and three OH.
  Query phosphoric({15, 8, 8, 8, 8}, {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 1, 1, 1});
  phosphoric.Built(A::AtomicNumber | A::EqCPSAcidRoot, 0);
  // Phosphorus gets its two alternatives as one nested OR on the right, unlike the left-deep chain
  // for sulfur above. The comparison is on text, so regrouping fails here even though the same
  // elements would match.
  EXPECT_EQ(phosphoric.AtomExpr(0), "(#15 | (#6 | #16))");
}

TEST(QZExprBuilder, BondPartsFollowOrderAromaticityAndRingOptions) {
  // C0=C1 double, C1-C2 single, C2#C3 triple, C3:C4 aromatic (order 1) in a flagged ring.
  Query q({6, 6, 6, 6, 6}, {{0, 1, 2}, {1, 2, 1}, {2, 3, 3}, {3, 4, 1}});
  q.Bond(3)->SetAromatic(true);
  // The atoms form an open chain, so the ring flag has to be set by hand to get a ring bond; the
  // aromatic flag likewise leaves the order at 1.
  q.Bond(3)->SetInRing(true);
  struct Row {
    const char* name;
    uint32_t options;
    uint32_t bond;
    const char* expected;
  };
  // On an aromatic bond, arom(1) replaces the order part; without the Aromaticity option the
  // stored order 1 is used. EqSingleDouble writes the same alternative for a single and a double
  // bond. A single bond lies outside EqDoubleTriple, so there EqNotAromatic drops the order and
  // leaves the constant.
  const Row rows[] = {
      {"aromatic bond", B::BondOrder | B::Aromaticity, 3, "arom(1)"},
      {"double bond", B::BondOrder | B::Aromaticity, 0, "(arom(0) & order(2))"},
      {"double bond without order", B::BondOrder | B::Aromaticity | B::EqNotAromatic, 0, "arom(0)"},
      {"aromatic bond without aromaticity", B::BondOrder, 3, "order(1)"},
      {"single or double", B::BondOrder | B::EqSingleDouble, 1, "(order(1) | order(2))"},
      {"double as single or double", B::BondOrder | B::EqSingleDouble, 0, "(order(1) | order(2))"},
      {"double or triple", B::BondOrder | B::EqDoubleTriple, 2, "(order(2) | order(3))"},
      {"single with EqDoubleTriple and EqNotAromatic",
       B::BondOrder | B::EqDoubleTriple | B::EqNotAromatic, 1, "*"},
      {"chain bond ring part", B::RingMember, 1, "!ring(1)"},
      {"ring bond ring part", B::RingMember, 3, "ring(1)"},
      {"exact set", B::ExactBonds, 0, "((arom(0) & !ring(1)) & order(2))"},
      {"symmetry class changes nothing", B::SymmetryClass, 0, "*"},
      {"order options without BondOrder", B::EqSingleDouble, 0, "*"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    q.Built(0, row.options);
    EXPECT_EQ(q.BondExpr(row.bond), row.expected);
  }
  // Set after the table has run, so the rows above see a bond without these values.
  q.Bond(1)->SetIntType(4);
  q.Bond(1)->SetType("am");
  q.Built(0, B::IntType | B::StringType);
  EXPECT_EQ(q.BondExpr(1), "(int(4) & type(am))");
}

TEST(QZExprBuilder, SpecifiedTetrahedralStereoBecomesAStereoPart) {
  // A carbon with four different neighbours.
  Query q({6, 9, 17, 35, 53}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
  const std::vector<QZAtomBase*> neighbours = QZMolTesting::Neighbours(*q.Atom(0));
  // The builder only adds a stereo part where stereo is specified, so the test stops here if the
  // molecule refuses it.
  ASSERT_TRUE(q.Atom(0)->SetStereo(neighbours, QZStereo::Tetrahedral, QZStereo::Left));
  q.Built(A::AtomicNumber | A::Chiral, 0);
  EXPECT_EQ(q.AtomExpr(0), "(#6 & stereo(3))");
  EXPECT_EQ(q.AtomExpr(1), "#9");
}

TEST(QZExprBuilder, SpecifiedCisTransStereoNeedsAHeavyNeighbourAtEachEnd) {
  // C0-C1=C2-C3 cis.
  Query butene({6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}});
  // The two reference atoms are one neighbour from each end of the double bond: C0 on C1 and C3 on
  // C2.
  ASSERT_TRUE(butene.Bond(1)->SetStereo({butene.Atom(0), butene.Atom(3)}, QZStereo::CisTrans,
                                        QZStereo::Cis));
  butene.Built(0, B::BondOrder | B::Chiral);
  EXPECT_EQ(butene.BondExpr(1), "(order(2) & stereo(3))");
  EXPECT_EQ(butene.BondExpr(0), "order(1)");
  // H0 H1 on C2, C2=C3, C4 on C3: the begin atom has only hydrogens besides the end atom.
  Query propene({1, 1, 6, 6, 6}, {{2, 0, 1}, {2, 1, 1}, {2, 3, 2}, {3, 4, 1}});
  ASSERT_TRUE(propene.Bond(2)->SetStereo({propene.Atom(0), propene.Atom(4)}, QZStereo::CisTrans,
                                         QZStereo::Trans));
  propene.Built(0, B::BondOrder | B::Chiral);
  // The molecule accepted hydrogen 0 as a reference atom, yet C2 has no heavy neighbour besides
  // C3, so the builder leaves the stereo part out and keeps the order.
  EXPECT_EQ(propene.BondExpr(2), "order(2)");
}

TEST(QZExprBuilder, ABuiltQueryMatchesItsOwnSourceAndRebuildingReplaces) {
  Query acid({6, 6, 8, 8}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {3, 0, 0, 1});
  QZQueryMolecule& query = acid.Built(A::ExactAtoms, B::ExactBonds);
  const auto atoms = Collect(query.GetQAtoms());
  for (uint32_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    // The expressions live in query but are asked about the atoms of mol, the source they were
    // built from.
    EXPECT_EQ(atoms[i]->GetExpr()->IsEquivalent(acid.Atom(i)), QZTriTrue);
  }
  const auto bonds = Collect(query.GetQBonds());
  for (uint32_t i = 0; i < bonds.size(); ++i) {
    EXPECT_EQ(bonds[i]->GetExpr()->IsEquivalent(acid.Bond(i)), QZTriTrue);
  }
  // Both are non-aromatic carbons, so it takes more than element and aromaticity to tell the
  // methyl carbon from the acid carbon.
  EXPECT_EQ(atoms[0]->GetExpr()->IsEquivalent(acid.Atom(1)), QZTriFalse);
  // Called without a new copy, on atoms that already carry the exact expressions. A plain "#8"
  // shows that the old parts are replaced, not extended.
  query.BuildExpressions(A::AtomicNumber, 0);
  EXPECT_EQ(acid.AtomExpr(2), "#8");
}

TEST(QZExprBuilder, TheNamedSetsHaveTheirValues) {
  // The numbers are pinned, so moving an option bit or changing a set fails here. The atom sets do
  // not nest: 0x8 is in DefaultAtoms but not in ExactAtoms, whereas ExactBonds holds every bit of
  // DefaultBonds.
  EXPECT_EQ(A::DefaultAtoms, 0x1000208u);
  EXPECT_EQ(A::ExactAtoms, 0x7000233u);
  EXPECT_EQ(A::AutomorphAtoms, 0x23000200u);
  EXPECT_EQ(B::DefaultBonds, 0x1100000u);
  EXPECT_EQ(B::ExactBonds, 0x7100000u);
  EXPECT_EQ(B::AutomorphBonds, 0x1000000u);
}

}  // namespace

}  // namespace qzexprbuilder_test

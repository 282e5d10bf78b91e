// The molecule value handles QZGraphMol and QZMol: what each constructor holds, deep copies of the
// held class, assignment that releases the previous molecule, self-assignment, moves, and handles
// kept as generic data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzqmol.h"
#include "foundation/qzbasedata.h"
#include "foundation/qztags.h"
#include "foundation/qztypeid.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolhandles_test {

using namespace QZChem;
using QZMCMolTesting::WarningsOf;
using QZMolTesting::AtomicNumbers;
using QZMolTesting::Build;
using QZMolTesting::Ends;
using QZSystem::QZFnv1a;
using QZSystem::QZTypeId;

namespace {

// A datum whose last copy's destruction the test can see: every copy shares the token.
struct Witness {
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("struct Witness");
  std::shared_ptr<int> token = std::make_shared<int>(0);
};

// Ethanol's heavy atoms C0 C1 O2; handles are passed as the molecule they hold.
void BuildEthanol(QZMolBase& mol) { Build(mol, {6, 6, 8}, {{0, 1, 1}, {1, 2, 1}}); }

// The return converts the handle to the molecule inside it. The address of the result thus tells
// whether two handles share a molecule, and GetDataType names the held class, not the handle's.
const QZMolBase& Held(const QZGraphMol& handle) { return handle; }
// This overload returns the multi-conformer base, which makes NumConfs available to the tests.
const QZMCMolBase& Held(const QZMol& handle) { return handle; }

// Code 3 gives a QZMiniMol and no argument gives a QZGraphMolecule. Code 7 is unknown: it warns
// once and falls back to the graph molecule, so a handle is never left without a molecule.
TEST(QZGraphMol, TheTypeConstructorHoldsTheFactoryProduct) {
  EXPECT_EQ(Held(QZGraphMol()).GetDataType(), QZTypeId<QZGraphMolecule>);
  EXPECT_EQ(Held(QZGraphMol(3)).GetDataType(), QZTypeId<QZMiniMol>);
  // The handle is made inside the lambda whose warnings are collected; the pointer outside keeps
  // it for the check that follows.
  std::unique_ptr<QZGraphMol> handle;
  EXPECT_EQ(WarningsOf([&] { handle.reset(new QZGraphMol(7)); }),
            std::vector<std::string>{"nonexistent QZMolBase type requested"});
  EXPECT_EQ(Held(*handle).GetDataType(), QZTypeId<QZGraphMolecule>);
}

// Lean and graph sources keep their class; multi-conformer and query sources become graphs.
TEST(QZGraphMol, AHandleMadeFromAMoleculeHoldsItsCreateCopy) {
  QZGraphMolecule graph;
  QZMiniMol lean;
  QZFloatMCMol multi;
  QZQueryMolecule query;
  BuildEthanol(graph);
  BuildEthanol(lean);
  BuildEthanol(multi);
  BuildEthanol(query);
  struct Row {
    const char* name;
    // The sources are seen through their base class, so the held class must follow from the object
    // at run time and not from the type at the call.
    const QZMolBase& source;
    uint64_t held;
  } rows[] = {{"graph", graph, QZTypeId<QZGraphMolecule>},
              {"lean", lean, QZTypeId<QZMiniMol>},
              {"multi-conformer", multi, QZTypeId<QZGraphMolecule>},
              {"query", query, QZTypeId<QZGraphMolecule>}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QZGraphMol handle(row.source);
    EXPECT_NE(&Held(handle), &row.source);
    EXPECT_EQ(Held(handle).GetDataType(), row.held);
    EXPECT_EQ(AtomicNumbers(handle), AtomicNumbers(row.source));
    EXPECT_EQ(Ends(handle), Ends(row.source));
  }
}

// The copy must take over the compressed state along with the class and the atoms. A copy made by
// rebuilding the molecule atom by atom could lose it.
TEST(QZGraphMol, ACopyHoldsANewMoleculeOfTheSameClass) {
  QZMiniMol lean;
  BuildEthanol(lean);
  ASSERT_TRUE(lean.Compress());
  const QZGraphMol original(lean);
  const QZGraphMol copy(original);
  EXPECT_NE(&Held(copy), &Held(original));
  EXPECT_EQ(Held(copy).GetDataType(), QZTypeId<QZMiniMol>);
  EXPECT_TRUE(static_cast<const QZMiniMol&>(Held(copy)).IsCompressed());
  EXPECT_EQ(AtomicNumbers(copy), AtomicNumbers(lean));
}

TEST(QZGraphMol, AssignmentDestroysTheMoleculeHeldBeforeAndHoldsACopy) {
  QZGraphMol target;
  std::weak_ptr<int> seen;
  {
    // The witness dies with this block, which leaves the copy stored in the target's molecule as
    // the only owner of the token. From then on the weak pointer expires exactly when that
    // molecule is destroyed.
    Witness witness;
    seen = witness.token;
    target->AddTypedData(QZSystem::QZGetTag("witness"), witness);
  }
  ASSERT_FALSE(seen.expired());
  QZGraphMol source(3);
  BuildEthanol(source);
  target = source;
  EXPECT_TRUE(seen.expired());
  EXPECT_NE(&Held(target), &Held(source));
  // The target began with a QZGraphMolecule and now holds a QZMiniMol, so assignment replaces the
  // molecule and does not fill the old one.
  EXPECT_EQ(Held(target).GetDataType(), QZTypeId<QZMiniMol>);
  EXPECT_EQ(AtomicNumbers(target), AtomicNumbers(source));
}

TEST(QZGraphMol, AssignmentToItselfKeepsTheMolecule) {
  QZGraphMol handle;
  BuildEthanol(handle);
  const QZMolBase* held = &Held(handle);
  // Assigning through a reference avoids the warning that some compilers give for a plain
  // self-assignment.
  QZGraphMol& alias = handle;
  handle = alias;
  // The same address must remain: releasing the old molecule before copying would destroy the
  // source itself.
  EXPECT_EQ(&Held(handle), held);
  EXPECT_EQ(handle->NumAtoms(), 3u);
}

TEST(QZGraphMol, AMoveTakesTheMoleculeAndLeavesAnEmptyGraphMolecule) {
  QZGraphMol source(3);
  BuildEthanol(source);
  const QZMolBase* held = &Held(source);
  QZGraphMol moved(std::move(source));
  EXPECT_EQ(&Held(moved), held);
  // The source held a QZMiniMol but is left with an empty QZGraphMolecule, so a handle that was
  // moved from can still be used.
  EXPECT_EQ(Held(source).GetDataType(), QZTypeId<QZGraphMolecule>);
  EXPECT_EQ(source->NumAtoms(), 0u);

  QZGraphMol other;
  const QZMolBase* otherHeld = &Held(other);
  other = std::move(moved);
  EXPECT_EQ(&Held(other), held);
  // Move assignment exchanges the two molecules. The one held before lives on in the source,
  // unlike in copy assignment, which destroys it.
  EXPECT_EQ(&Held(moved), otherHeld);
}

// Here no code gives float, 2 double and 4 half coordinates. The unknown code 9 warns and falls
// back to float, and the content of the graph molecule is still copied.
TEST(QZMol, TheConstructorsHoldTheMultiConformerFactoryProducts) {
  EXPECT_EQ(Held(QZMol()).GetDataType(), QZTypeId<QZFloatMCMol>);
  EXPECT_EQ(Held(QZMol(2)).GetDataType(), QZTypeId<QZDoubleMCMol>);
  EXPECT_EQ(Held(QZMol()).NumConfs(), 1u);
  QZGraphMolecule graph;
  BuildEthanol(graph);
  std::unique_ptr<QZMol> handle;
  EXPECT_EQ(WarningsOf([&] { handle.reset(new QZMol(graph, 9)); }),
            std::vector<std::string>{"nonexistent QZMCMolBase type requested"});
  EXPECT_EQ(Held(*handle).GetDataType(), QZTypeId<QZFloatMCMol>);
  EXPECT_EQ(AtomicNumbers(*handle), AtomicNumbers(graph));
  EXPECT_EQ(Held(QZMol(graph, 4)).GetDataType(), QZTypeId<QZHalfMCMol>);
}

TEST(QZMol, CopiesCarryEveryConformerAndAssignmentReleasesTheOldMolecule) {
  QZMol source(3);
  BuildEthanol(source);
  // A new QZMol already has one conformer, so this call makes two, the number that the copies must
  // show.
  source->NewConf();
  const QZMol copy(source);
  EXPECT_NE(&Held(copy), &Held(source));
  EXPECT_EQ(Held(copy).GetDataType(), QZTypeId<QZLongDoubleMCMol>);
  EXPECT_EQ(copy->NumConfs(), 2u);

  QZMol target;
  std::weak_ptr<int> seen;
  {
    Witness witness;
    seen = witness.token;
    target->AddTypedData(QZSystem::QZGetTag("witness"), witness);
  }
  target = source;
  EXPECT_TRUE(seen.expired());
  EXPECT_EQ(target->NumConfs(), 2u);
  EXPECT_EQ(AtomicNumbers(target), AtomicNumbers(source));

  const QZMCMolBase* held = &Held(target);
  QZMol& alias = target;
  target = alias;
  EXPECT_EQ(&Held(target), held);
}

// The identifier depends on the whole text, with the word class and the namespace in it, so
// renaming either changes the identifier.
TEST(QZMolHandles, TypeIdentifiersHashTheHandleNames) {
  EXPECT_EQ(QZTypeId<QZGraphMol>, QZFnv1a("class QZChem::QZGraphMol"));
  EXPECT_EQ(QZTypeId<QZMol>, QZFnv1a("class QZChem::QZMol"));
}

// Copying the owner copies each entry, and with it the handle: a new molecule with the content.
TEST(QZMolHandles, AHandleKeptAsGenericDataIsCopiedDeeplyWithItsOwner) {
  const uint32_t graphTag = QZSystem::QZGetTag("graph handle");
  const uint32_t multiTag = QZSystem::QZGetTag("multi-conformer handle");
  QZGraphMolecule owner;
  {
    // Both handles are gone when this block ends, so the reads below can only reach the copies
    // that the owner stored.
    QZGraphMol graph(3);
    BuildEthanol(graph);
    QZMol multi;
    BuildEthanol(multi);
    multi->NewConf();
    ASSERT_TRUE(owner.AddTypedData(graphTag, graph));
    ASSERT_TRUE(owner.AddTypedData(multiTag, multi));
  }
  const QZGraphMolecule copy(owner);
  const QZGraphMol& ownerGraph = owner.GetTypedData<QZGraphMol>(graphTag);
  const QZGraphMol& copyGraph = copy.GetTypedData<QZGraphMol>(graphTag);
  EXPECT_NE(&Held(copyGraph), &Held(ownerGraph));
  EXPECT_EQ(Held(copyGraph).GetDataType(), QZTypeId<QZMiniMol>);
  EXPECT_EQ(AtomicNumbers(copyGraph), (std::vector<uint32_t>{6, 6, 8}));

  const QZMol& ownerMulti = owner.GetTypedData<QZMol>(multiTag);
  const QZMol& copyMulti = copy.GetTypedData<QZMol>(multiTag);
  EXPECT_NE(&Held(copyMulti), &Held(ownerMulti));
  EXPECT_EQ(copyMulti->NumConfs(), 2u);
  EXPECT_EQ(AtomicNumbers(copyMulti), (std::vector<uint32_t>{6, 6, 8}));
}

// The read of an absent handle gives a shared default handle, which lives until the process ends.
TEST(QZMolHandles, AnAbsentHandleReadsAsAnEmptyMoleculeOfCodeOne) {
  const QZGraphMolecule owner;
  const uint32_t absent = QZSystem::QZGetTag("absent handle");
  const QZGraphMol& graph = owner.GetTypedData<QZGraphMol>(absent);
  EXPECT_EQ(Held(graph).GetDataType(), QZTypeId<QZGraphMolecule>);
  EXPECT_EQ(graph->NumAtoms(), 0u);
  // The same absent tag is read as another type, and the type asked for decides which default
  // handle comes back.
  const QZMol& multi = owner.GetTypedData<QZMol>(absent);
  EXPECT_EQ(Held(multi).GetDataType(), QZTypeId<QZFloatMCMol>);
  EXPECT_EQ(multi->NumConfs(), 1u);
}

}  // namespace

}  // namespace qzmolhandles_test

// ANISOU data on atoms: the six values in their order through both getters, replacement, the zeros
// and false of an atom without data, a datum of another type or length under the tag (read as
// none, while the predicate still sees it), and the values carried by molecule copies.
#include "chem/formats/qzanisou.h"

#include <gtest/gtest.h>

#include <array>    // for std::array
#include <cstdint>  // for INT32_MIN, INT32_MAX
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzhasidx.h"              // for QZChem::QZHasIdx
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewMolBase
#include "chem/model/qzsubsetmol.h"           // for QZChem::QZSubsetMol
#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "foundation/qzfunctors.h"            // for QZSystem::QZIsTrue
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace qzmolannotationsanisou_test {

namespace {

using namespace QZChem;
using Six = std::array<int, 6>;

const QZErrorTesting::Message mismatch{QZSystem::QZErrorLevel::Warning,
                                       "data type mismatch found when using generic data"};

// Outputs start as garbage so that the zeros of a miss are seen to be written.
struct Read {
  bool found;
  Six values;
  Six array;
  bool arrayFound;
};

Read ReadAnisou(const QZAtomBase& atom) {
  Read read{false, {-7, -7, -7, -7, -7, -7}, {-7, -7, -7, -7, -7, -7}, false};
  Six& v = read.values;
  read.found = QZGetAnisou(atom, v[0], v[1], v[2], v[3], v[4], v[5]);
  read.arrayFound = QZGetAnisouArray(read.array.data(), atom);
  return read;
}

void ExpectNone(const QZAtomBase& atom) {
  const Read read = ReadAnisou(atom);
  EXPECT_FALSE(read.found);
  EXPECT_FALSE(read.arrayFound);
  EXPECT_EQ(Six{}, read.values);
  EXPECT_EQ(Six{}, read.array);
}

void ExpectValues(const QZAtomBase& atom, const Six& expected) {
  const Read read = ReadAnisou(atom);
  EXPECT_TRUE(read.found);
  EXPECT_TRUE(read.arrayFound);
  EXPECT_EQ(expected, read.values);
  EXPECT_EQ(expected, read.array);
}

}  // namespace

TEST(QZMolAnnotationsAnisou, TheTagIsTheFixedSmallId) { EXPECT_EQ(67u, QZFixedTag::Anisou); }

TEST(QZMolAnnotationsAnisou, AnAtomWithoutDataReadsSixZerosAndFalse) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* bare = mol->NewAtom(6);  // no generic data store at all
  ASSERT_EQ(nullptr, bare->GetImpl());
  ExpectNone(*bare);
  QZAtomBase* named = mol->NewAtom(6);  // a store, but nothing under the tag
  named->SetStringDataByName("other", "x");
  ExpectNone(*named);
  EXPECT_FALSE(QZHasAnisou()(*bare));
  EXPECT_FALSE(QZHasAnisou()(*named));
}

TEST(QZMolAnnotationsAnisou, ValuesRoundTripInOrderAndAreReplaced) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* atom = mol->NewAtom(26);
  EXPECT_TRUE(QZSetAnisou(*atom, 1, 2, 3, 4, 5, 6));
  ExpectValues(*atom, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(QZHasAnisou()(*atom));

  // Negative cross terms, then the extremes of the stored integers.
  EXPECT_TRUE(QZSetAnisou(*atom, 2406, 1892, 1614, 198, 519, -32));
  ExpectValues(*atom, {2406, 1892, 1614, 198, 519, -32});
  EXPECT_TRUE(QZSetAnisou(*atom, INT32_MIN, INT32_MAX, 0, -1, 1, 0));
  ExpectValues(*atom, {INT32_MIN, INT32_MAX, 0, -1, 1, 0});
  EXPECT_EQ(6u, atom->GetImpl()->FindData(QZFixedTag::Anisou)->GetSize());
  EXPECT_EQ(1u, atom->GetImpl()->GetEntries().size());  // replaced, not added
}

// Each row is a datum that is not six ints under the tag. The store refuses to overwrite any of
// them; reading warns once for a type clash and treats them all as absent; the predicate sees them.
TEST(QZMolAnnotationsAnisou, OtherDataUnderTheTagReadAsNone) {
  struct Row {
    const char* what;
    void (*put)(QZAtomBase&);
    size_t readWarnings;
    bool setRefused;
  };
  const std::vector<Row> rows = {
      {"text", [](QZAtomBase& atom) { atom.SetStringData(QZFixedTag::Anisou, "u11"); }, 1, true},
      {"one int", [](QZAtomBase& atom) { atom.SetIntData(QZFixedTag::Anisou, 6); }, 1, true},
      {"float array",
       [](QZAtomBase& atom) {
         const float values[6] = {1, 2, 3, 4, 5, 6};
         atom.SetFloatArrayData(QZFixedTag::Anisou, values, 6);
       },
       1, true},
      // Only six values are ever read; a shorter array must not be read past its end, and a
      // longer one is not a valid record either.
      {"three ints",
       [](QZAtomBase& atom) {
         const int values[3] = {1, 2, 3};
         atom.Store().SetIntArrayData(QZFixedTag::Anisou, values, 3);
       },
       0, false},
      {"seven ints",
       [](QZAtomBase& atom) {
         const int values[7] = {1, 2, 3, 4, 5, 6, 7};
         atom.Store().SetIntArrayData(QZFixedTag::Anisou, values, 7);
       },
       0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
    QZAtomBase* atom = mol->NewAtom(8);
    row.put(*atom);
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scoped(handler);
      const Read read = ReadAnisou(*atom);  // both getters
      EXPECT_FALSE(read.found);
      EXPECT_FALSE(read.arrayFound);
      EXPECT_EQ(Six{}, read.values);
      EXPECT_EQ(Six{}, read.array);
    }
    EXPECT_EQ(std::vector<QZErrorTesting::Message>(2 * row.readWarnings, mismatch),
              handler.Messages());
    EXPECT_TRUE(QZHasAnisou()(*atom));

    QZErrorTesting::RecordingHandler setHandler;
    QZErrorTesting::ScopedHandler scoped(setHandler);
    // An int array of another length is an int array: the store resizes it to six.
    EXPECT_EQ(!row.setRefused, QZSetAnisou(*atom, 1, 2, 3, 4, 5, 6));
    if (row.setRefused) {
      EXPECT_EQ(std::vector<QZErrorTesting::Message>{mismatch}, setHandler.Messages());
    } else {
      ExpectValues(*atom, {1, 2, 3, 4, 5, 6});
    }
  }
}

TEST(QZMolAnnotationsAnisou, PredicateCopiesAndFiltersAtoms) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  mol->NewAtom(6);
  QZSetAnisou(*mol->NewAtom(7), 10, 20, 30, 0, 0, 0);
  mol->NewAtom(8);
  const QZHasAnisou predicate;
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> copy(predicate.CreateCopy());
  ASSERT_NE(nullptr, dynamic_cast<QZHasAnisou*>(copy.get()));
  const QZAtomBase* found = mol->GetAtom(*copy);
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(1u, found->GetIdx());
}

// Copies of a molecule carry each atom's values as they carry all atom generic data.
TEST(QZMolAnnotationsAnisou, MolCopiesCarryTheValues) {
  std::unique_ptr<QZMolBase> source = QZAtomBuilding::NewGraphMol();
  QZAtomBase* carbon = source->NewAtom(6);
  QZAtomBase* sulfur = source->NewAtom(16);
  source->NewBond(carbon, sulfur, 1);
  QZSetAnisou(*sulfur, 301, 302, 303, -4, 5, -6);

  std::vector<std::unique_ptr<QZMolBase>> copies;
  copies.emplace_back(QZNewMolBase(*source, 1));
  copies.emplace_back(QZNewMolBase(*source, 3));
  copies.push_back(QZAtomBuilding::NewGraphMol());
  ASSERT_TRUE(QZSubsetMol(*copies.back(), *source, QZSystem::QZIsTrue<QZAtomBase>()));
  for (const std::unique_ptr<QZMolBase>& copy : copies) {
    SCOPED_TRACE(copy->GetDataType());
    ExpectNone(*copy->GetAtom(QZHasIdx<QZAtomBase>(0)));
    ExpectValues(*copy->GetAtom(QZHasIdx<QZAtomBase>(1)), {301, 302, 303, -4, 5, -6});
  }
}

}  // namespace qzmolannotationsanisou_test

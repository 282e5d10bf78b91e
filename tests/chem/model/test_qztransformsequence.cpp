// Transform sequences: cloning on copy and append, clearing, and the iterator over the transforms
// in order.
#include "chem/model/qztransformsequence.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qztransform.h"         // for QZChem::QZRotMatrix, QZChem::QZTranslation
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Collect

namespace qztransformsequence_test {

namespace {

using QZChem::QZNewTransformIter;
using QZChem::QZRotMatrix;
using QZChem::QZTransBase;
using QZChem::QZTransformSequence;
using QZChem::QZTranslation;
using QZMolTesting::Collect;

// Checks that a transform sequence keeps its own clones of what is appended and applies them in
// insertion order. The cases share one two-step sequence, a quarter turn about z followed by a
// move, because swapping those steps gives a different point. Ownership is checked by comparing
// the pointers the iterator yields, and order by pushing the point (1, 0, 0) through the iterator.
constexpr double kQuarterTurnZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
constexpr double kOffset[3] = {10, 20, 30};

// The appended transforms are temporaries that end with their statements, so the returned sequence
// works only because Append clones them.
QZTransformSequence TurnThenMove() {
  QZTransformSequence sequence;
  sequence.Append(QZRotMatrix(kQuarterTurnZ));
  sequence.Append(QZTranslation(kOffset));
  return sequence;
}

// Applies the sequence to one point the way conformers do: through the iterator, in order.
std::vector<float> Apply(const QZTransformSequence& sequence, std::vector<float> point) {
  for (QZSystem::QZIterHandle<QZTransBase> transform(QZNewTransformIter(sequence)); transform;
       ++transform) {
    transform->Transform(point.data(), 1);
  }
  return point;
}

// The x component of the translation, 10 for kOffset, which tells whether a clone kept its values.
double FirstOffset(const QZTransBase& transform) {
  double matrix[9], translation[3];
  transform.GetTransform(matrix, translation);
  return translation[0];
}

TEST(QZTransformSequence, AppliesFirstToLast) {
  const QZTransformSequence sequence = TurnThenMove();
  EXPECT_EQ(2u, sequence.Size());
  // Turned to (0, 1, 0), then moved; moved first it would turn to (-20, 11, 30).
  EXPECT_EQ((std::vector<float>{10, 21, 30}), Apply(sequence, {1, 0, 0}));
}

TEST(QZTransformSequence, AppendClonesTheCallersTransform) {
  QZTransformSequence sequence;
  const QZTranslation move(kOffset);
  sequence.Append(move);
  const std::vector<QZTransBase*> held = Collect(QZNewTransformIter(sequence));
  ASSERT_EQ(1u, held.size());
  EXPECT_NE(&move, held[0]);
  EXPECT_EQ(10.0, FirstOffset(*held[0]));
}

TEST(QZTransformSequence, CopyOwnsClones) {
  QZTransformSequence original = TurnThenMove();
  // These pointers belong to original and serve for identity comparison; original is not modified
  // afterwards, so they stay comparable to the end of the test.
  const std::vector<QZTransBase*> originals = Collect(QZNewTransformIter(original));
  {
    QZTransformSequence copy(original);
    const std::vector<QZTransBase*> copies = Collect(QZNewTransformIter(copy));
    ASSERT_EQ(2u, copies.size());
    EXPECT_NE(originals[0], copies[0]);
    EXPECT_NE(originals[1], copies[1]);
    EXPECT_NE(nullptr, dynamic_cast<QZRotMatrix*>(copies[0]));
    EXPECT_NE(nullptr, dynamic_cast<QZTranslation*>(copies[1]));
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    // Clearing a sequence that is already empty must leave it empty.
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
  }
  // The original's transforms survive the copy's clearing and destruction (ASan checks).
  EXPECT_EQ((std::vector<float>{10, 21, 30}), Apply(original, {1, 0, 0}));

  QZTransformSequence assigned;
  // Gives the target a transform of its own first, so the size of 2 below shows that assignment
  // replaces the contents; appending would give 3.
  assigned.Append(QZRotMatrix(kQuarterTurnZ));
  assigned = original;
  // Self-assignment must keep both transforms; releasing the old ones before cloning would lose
  // them.
  assigned = assigned;
  EXPECT_EQ(2u, assigned.Size());
  EXPECT_NE(originals[1], Collect(QZNewTransformIter(assigned))[1]);
  EXPECT_EQ((std::vector<float>{10, 21, 30}), Apply(assigned, {1, 0, 0}));
}

TEST(QZTransformSequence, AppendClonesOfItsOwnCopyDoublesIt) {
  QZTransformSequence sequence = TurnThenMove();
  const std::vector<QZTransBase*> own = Collect(QZNewTransformIter(sequence));
  // The argument is a temporary destroyed at the end of this statement, so the two new entries
  // must be clones that outlive it, while the first two keep their addresses.
  sequence.AppendClones(QZTransformSequence(sequence));
  const std::vector<QZTransBase*> all = Collect(QZNewTransformIter(sequence));
  ASSERT_EQ(4u, all.size());
  EXPECT_EQ(own[0], all[0]);
  EXPECT_EQ(own[1], all[1]);
  EXPECT_NE(nullptr, dynamic_cast<QZRotMatrix*>(all[2]));
  EXPECT_NE(nullptr, dynamic_cast<QZTranslation*>(all[3]));
  // The first pass gives (10, 21, 30); the second turns that to (-21, 10, 30) and moves it to
  // (-11, 30, 60).
  EXPECT_EQ((std::vector<float>{-11, 30, 60}), Apply(sequence, {1, 0, 0}));
}

TEST(QZTransformSequence, Iterator) {
  const QZTransformSequence empty;
  QZSystem::QZIterHandle<QZTransBase> none(QZNewTransformIter(empty));
  EXPECT_FALSE(none);

  const QZTransformSequence sequence = TurnThenMove();
  QZSystem::QZIterHandle<QZTransBase> iter(QZNewTransformIter(sequence));
  ASSERT_TRUE(iter);
  EXPECT_NE(nullptr, dynamic_cast<QZRotMatrix*>(*iter));
  iter.Get()->ToLast();
  ASSERT_TRUE(iter);
  EXPECT_NE(nullptr, dynamic_cast<QZTranslation*>(*iter));
  // One step past the last transform makes the handle false, which is what ends the loop in Apply.
  ++iter;
  EXPECT_FALSE(iter);
}

}  // namespace

}  // namespace qztransformsequence_test

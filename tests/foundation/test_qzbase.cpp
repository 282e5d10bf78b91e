// The generic data store through QZBase and QZContainer: typed set, get and add with their type
// test and its warning, deletion, copies and assignment with and without a store, replacement, the
// data iterators, arrays, and the type identity of containers and headers.
#include "foundation/qzbase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"
#include "foundation/qzcontainer.h"
#include "foundation/qzheader.h"
#include "foundation/qziterempty.h"
#include "foundation/qztags.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzbase_test {

using namespace QZSystem;
using QZStreamTesting::CaptureStandardError;

namespace {

// Checks a store of typed entries, each filed under a numeric tag, through the objects that own
// it. Each test builds its own local objects, changes them through the object or through Store(),
// and reads the outcome back by tag or with the two helpers below, which give whole sequences so
// that order and duplicates count too. GetImpl() shows the store, or null where none has been
// made, and Store() gives access for changes. Calls expected to warn run inside
// CaptureStandardError, so that their text can be compared. The tags are shared between tests, the
// entries are not.
const uint32_t tagA = QZGetTag("test_qzbase_a");
const uint32_t tagB = QZGetTag("test_qzbase_b");
const uint32_t tagC = QZGetTag("test_qzbase_c");
// Captured output is compared with this as a whole, newline included, so a warning printed twice
// fails as surely as a missing one.
const std::string mismatchLine = "Warning: data type mismatch found when using generic data\n";

// The tags of every entry, in store order.
std::vector<uint32_t> TagsOf(const QZBase& object) {
  std::vector<uint32_t> tags;
  // The caller owns the iterator. An object without a store gives an empty iterator rather than
  // null, so the loop needs no check of its own.
  std::unique_ptr<QZIterBase<QZBaseData>> entries(object.GetAllDataIter());
  for (; entries->IsValid(); ++*entries) tags.push_back((*entries)->GetTag());
  return tags;
}

// The int values under tag, in store order.
std::vector<int> IntsUnder(const QZBase& object, uint32_t tag) {
  std::vector<int> values;
  std::unique_ptr<QZIterBase<QZBaseData>> entries(object.GetDataIter(tag));
  for (; entries->IsValid(); ++*entries) {
    // The cast is unchecked: pass only tags whose entries are all int, since an entry of another
    // type would be read as the wrong class.
    values.push_back(static_cast<const QZBaseDataT<int>*>(entries->Current())->GetValue());
  }
  return values;
}

}  // namespace

TEST(QZBase, SettingTwiceLeavesOneEntryWithTheSecondValueAddingTwiceTwo) {
  QZContainer object;
  EXPECT_TRUE(object.SetIntData(tagA, 1));
  EXPECT_TRUE(object.SetIntData(tagA, 2));
  EXPECT_EQ(IntsUnder(object, tagA), (std::vector<int>{2}));
  // Unlike a set, an add does not look for an entry to overwrite, so 3 and 4 stand side by side.
  EXPECT_TRUE(object.AddTypedData(tagB, 3));
  EXPECT_TRUE(object.AddTypedData(tagB, 4));
  EXPECT_EQ(IntsUnder(object, tagB), (std::vector<int>{3, 4}));
  // A set changes only the first entry of the tag.
  EXPECT_TRUE(object.SetIntData(tagB, 5));
  EXPECT_EQ(IntsUnder(object, tagB), (std::vector<int>{5, 4}));
}

TEST(QZBase, TypeMismatchIsReportedAndChangesNothing) {
  QZContainer object;
  object.SetIntData(tagA, 7);
  // Starts as the opposite of the expected answer, so that false can only have come from the call.
  // The later mismatch tests do the same.
  bool setResult = true;
  const std::string written = CaptureStandardError([&] {
    // The entry under tagA holds an int; the double is refused, neither converted nor stored in
    // its place.
    setResult = object.SetDoubleData(tagA, 2.5);
  });
  EXPECT_FALSE(setResult);
  EXPECT_EQ(written, mismatchLine);
  EXPECT_EQ(object.GetTypedData<int>(tagA), 7);

  // A pointer carries the returned reference out of the lambda. The empty fallback text must
  // therefore outlive the call, as it is read after the capture has ended.
  const std::string* text = nullptr;
  const std::string readWritten = CaptureStandardError([&] { text = &object.GetStringDataById(tagA); });
  EXPECT_EQ(readWritten, mismatchLine);
  EXPECT_EQ(*text, "");
  // Neither the refused set nor the failed read may leave a second entry behind.
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagA}));
}

TEST(QZBase, SignedAndUnsignedShareTheIntEntry) {
  QZContainer object;
  object.SetIntData(tagA, 1);
  // 4000000000 is above the int maximum of 2147483647. The entry holds it as 4000000000 -
  // 4294967296 = -294967296, and the unsigned read turns it back.
  EXPECT_TRUE(object.SetUIntData(tagA, 4000000000u));
  EXPECT_EQ(object.GetUIntData(tagA), 4000000000u);
  EXPECT_EQ(object.GetTypedData<int>(tagA), static_cast<int>(4000000000u));
  EXPECT_TRUE(object.SetIntData(tagA, -1));
  // The other direction: -1 has all 32 bits set, which reads as 4294967295.
  EXPECT_EQ(object.GetUIntData(tagA), 0xFFFFFFFFu);
  EXPECT_EQ(object.GetImpl()->FindData(tagA)->GetDataType(), QZTypeId<int>);
  // An unsigned value under a new tag makes an int entry too.
  object.SetUIntDataByName("test_qzbase_unsigned", 3);
  EXPECT_EQ(object.GetTypedData<int>(QZGetTag("test_qzbase_unsigned")), 3);
}

TEST(QZBase, GetsWithoutStoreReturnDefaultsAndCreateNoStore) {
  const QZContainer object;
  EXPECT_FALSE(object.GetBoolData(tagA));
  EXPECT_FALSE(object.GetBoolDataByName("test_qzbase_a"));
  EXPECT_EQ(object.GetStringDataById(tagA), "");
  EXPECT_EQ(object.GetStringData("test_qzbase_a"), "");
  EXPECT_EQ(object.GetUIntData(tagA), 0u);
  EXPECT_FALSE(object.HasData(tagA));
  // Checked after the reads above, so that a read which made a store on the way would show here.
  EXPECT_EQ(object.GetImpl(), nullptr);
  std::unique_ptr<QZIterBase<QZBaseData>> all(object.GetAllDataIter());
  std::unique_ptr<QZIterBase<QZBaseData>> ofTag(object.GetDataIter(tagA));
  // The casts tell the empty iterator class from an ordinary iterator that merely has nothing to
  // visit.
  EXPECT_NE(dynamic_cast<QZEmptyIter<QZBaseData>*>(all.get()), nullptr);
  EXPECT_NE(dynamic_cast<QZEmptyIter<QZBaseData>*>(ofTag.get()), nullptr);
}

TEST(QZBase, NamedOperationsUseTheInternedTag) {
  QZContainer object;
  object.SetBoolDataByName("test_qzbase_flag", true);
  object.SetStringDataByName("test_qzbase_title", "benzene");
  object.SetDoubleDataByName("test_qzbase_energy", -1.5);
  object.SetFloatDataByName("test_qzbase_charge", 0.25f);
  object.SetIntDataByName("test_qzbase_count", 6);
  // Written by name and read by tag: both paths must arrive at the same number for the same text.
  EXPECT_TRUE(object.GetBoolData(QZGetTag("test_qzbase_flag")));
  EXPECT_TRUE(object.GetBoolDataByName("test_qzbase_flag"));
  EXPECT_EQ(object.GetStringData("test_qzbase_title"), "benzene");
  // -1.5 and 0.25 are exact in binary, so comparing for equality holds for both the double and the
  // float.
  EXPECT_EQ(object.GetTypedData<double>(QZGetTag("test_qzbase_energy")), -1.5);
  EXPECT_EQ(object.GetTypedData<float>(QZGetTag("test_qzbase_charge")), 0.25f);
  EXPECT_TRUE(object.HasDataByName("test_qzbase_count"));
  EXPECT_TRUE(object.DeleteDataByName("test_qzbase_count"));
  EXPECT_FALSE(object.HasDataByName("test_qzbase_count"));
}

TEST(QZBase, DeleteDataRemovesEveryEntryOfTheTagAndKeepsTheOrderOfTheRest) {
  QZContainer object;
  object.AddTypedData(tagA, 1);
  object.AddTypedData(tagB, 2);
  object.AddTypedData(tagA, 3);
  object.AddTypedData(tagC, 4);
  object.AddTypedData(tagA, 5);
  EXPECT_TRUE(object.DeleteData(tagA));
  // The entries were A, B, A, C, A, so the deletion has to close gaps at the front, in the middle
  // and at the end.
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagB, tagC}));
  EXPECT_EQ(IntsUnder(object, tagC), (std::vector<int>{4}));
  // With nothing left under the tag the answer is false, and so it is for an object that has no
  // store.
  EXPECT_FALSE(object.DeleteData(tagA));
  EXPECT_FALSE(QZContainer().DeleteData(tagA));
}

// The first entries live inside the store and the rest in a block of their own: deleting,
// copying and walking must not see the seam.
TEST(QZBase, EntriesPastTheStoresInlineRoomKeepTheirOrder) {
  // One entry more than twice the inline room, so that both the inline part and the separate block
  // are in use whatever the constant is.
  const size_t count = 2 * QZBaseImpl::kInlineEntries + 1;
  QZContainer object;
  std::vector<int> underA;
  for (size_t i = 0; i < count; ++i) {
    const int value = static_cast<int>(i);
    // Indices 0, 3, 6 and so on go to tagB and the rest to tagA, so that deleting one tag leaves
    // gaps all through the sequence.
    object.AddTypedData(i % 3 == 0 ? tagB : tagA, value);
    if (i % 3 != 0) underA.push_back(value);
  }
  EXPECT_EQ(IntsUnder(object, tagA), underA);
  EXPECT_EQ(TagsOf(object).size(), count);

  QZContainer copy(object);
  // The object is source and target at once. Only the entries present at the start may be
  // appended, or the walk would chase its own additions.
  copy.AddDataFrom(copy);
  EXPECT_EQ(TagsOf(copy).size(), 2 * count);
  EXPECT_TRUE(copy.DeleteData(tagB));
  // Each half of the doubled store gives the tagA values once, in their first order, after the
  // tagB entries between them are gone.
  std::vector<int> twice = underA;
  twice.insert(twice.end(), underA.begin(), underA.end());
  EXPECT_EQ(IntsUnder(copy, tagA), twice);
  EXPECT_TRUE(copy.DeleteData(tagA));
  EXPECT_TRUE(TagsOf(copy).empty());
  // The copy has been emptied by now; the original must not have noticed.
  EXPECT_EQ(IntsUnder(object, tagA), underA);
  EXPECT_EQ(TagsOf(object).size(), count);
}

TEST(QZBase, CopiesAreDeepAndAStoreLessSourceGivesAStoreLessCopy) {
  const QZContainer empty;
  const QZContainer emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetImpl(), nullptr);
  EXPECT_FALSE(emptyCopy.HasData(tagA));

  QZContainer source;
  source.SetStringData(tagA, "x");
  source.SetDoubleVectorData(tagB, {1.0, 2.0});
  QZContainer copy(source);
  // Changed after the copy was made, so a text shared between the two would show up as "y" in the
  // copy.
  source.SetStringData(tagA, "y");
  EXPECT_EQ(copy.GetStringDataById(tagA), "x");
  EXPECT_EQ(copy.GetTypedData<std::vector<double>>(tagB), (std::vector<double>{1.0, 2.0}));
  // Equal values alone would not rule out a shared entry; different addresses do.
  EXPECT_NE(copy.GetImpl()->FindData(tagB), source.GetImpl()->FindData(tagB));

  // The caller owns the clone. It is made after the change above and so holds "y", not "x".
  std::unique_ptr<QZBase> clone(source.CreateCopy());
  EXPECT_EQ(clone->GetDataType(), QZTypeId<QZContainer>);
  EXPECT_EQ(clone->GetStringDataById(tagA), "y");
}

TEST(QZBase, AssigningAStoreLessObjectEmptiesAndKeepsTheStore) {
  QZContainer target;
  target.SetIntData(tagA, 1);
  // Kept only to compare addresses: the assignment below must empty this store and not put another
  // in its place.
  const QZBaseImpl* store = target.GetImpl();
  target = QZContainer();
  EXPECT_EQ(target.GetImpl(), store);
  EXPECT_TRUE(TagsOf(target).empty());
  std::unique_ptr<QZIterBase<QZBaseData>> all(target.GetAllDataIter());
  EXPECT_FALSE(all->IsValid());

  QZContainer source;
  source.SetIntData(tagB, 2);
  target.SetIntData(tagA, 1);
  target = source;
  EXPECT_EQ(TagsOf(target), (std::vector<uint32_t>{tagB}));
  // Emptying the target before reading the source would lose everything here, as both are the same
  // object.
  target = target;
  EXPECT_EQ(TagsOf(target), (std::vector<uint32_t>{tagB}));

  QZContainer storeLess;
  // With no store on either side there is nothing to empty, and none may be made.
  storeLess = QZContainer();
  EXPECT_EQ(storeLess.GetImpl(), nullptr);
}

TEST(QZBase, ReplaceDataMakesTheDataCopiesOfTheSources) {
  QZContainer source;
  source.SetIntData(tagA, 1);
  source.SetIntData(tagB, 2);
  QZContainer target;
  target.SetIntData(tagC, 3);
  target.ReplaceData(source);
  // The entry under tagC is gone: the target takes over the source's entries and order instead of
  // merging them with its own.
  EXPECT_EQ(TagsOf(target), (std::vector<uint32_t>{tagA, tagB}));
  EXPECT_EQ(IntsUnder(target, tagB), (std::vector<int>{2}));
  // Replacing an object's data with its own keeps them.
  target.ReplaceData(target);
  EXPECT_EQ(TagsOf(target), (std::vector<uint32_t>{tagA, tagB}));
  // A source without a store counts as one without entries.
  target.ReplaceData(QZContainer());
  EXPECT_TRUE(TagsOf(target).empty());
}

TEST(QZBase, AddDataFromAppendsCopiesAlsoFromItself) {
  QZContainer object;
  // Nothing to append, so the target does not gain a store either.
  object.AddDataFrom(QZContainer());
  EXPECT_EQ(object.GetImpl(), nullptr);
  QZContainer source;
  source.SetIntData(tagA, 1);
  object.SetIntData(tagB, 2);
  object.AddDataFrom(source);
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagB, tagA}));
  object.AddDataFrom(object);
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagB, tagA, tagB, tagA}));

  QZContainer single;
  // The entry is passed by reference and stays with its store. The object starts without a store,
  // so the call has to make one.
  EXPECT_TRUE(single.AddDataCopy(*source.GetImpl()->FindData(tagA)));
  EXPECT_EQ(IntsUnder(single, tagA), (std::vector<int>{1}));
}

TEST(QZBase, AddStringDataAppendsBesideAnExistingText) {
  QZContainer object;
  EXPECT_TRUE(object.AddStringData(tagA, "first"));
  EXPECT_NE(object.GetImpl(), nullptr);
  EXPECT_TRUE(object.AddStringData(tagA, "second"));
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagA, tagA}));
  // A read by tag answers the first entry, so the appended text is reached only by iterating.
  EXPECT_EQ(object.GetStringDataById(tagA), "first");
}

// SetTextData takes characters that need not end in a NUL, and acts as SetStringData does: a new
// entry, the first entry overwritten, a retired entry taken back, another type reported.
TEST(QZBase, TextDataFromCharactersActsAsStringData) {
  const std::string line = "HETATM  CA  ";
  QZContainer object;
  // Picks the two characters at index 8. Spaces follow them in the line, so code that ignored the
  // view's length would not give "CA".
  EXPECT_TRUE(object.SetTextData(tagA, std::string_view(line).substr(8, 2)));
  EXPECT_EQ(object.GetStringDataById(tagA), "CA");
  EXPECT_TRUE(object.SetTextData(tagA, "a text longer than a short string keeps in place"));
  EXPECT_EQ(object.GetStringDataById(tagA), "a text longer than a short string keeps in place");
  // A default view has a null data pointer and length zero, and must act as an empty text.
  EXPECT_TRUE(object.SetTextData(tagA, std::string_view()));
  EXPECT_EQ(object.GetStringDataById(tagA), "");
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagA}));

  object.SetStringData(tagB, "old");
  object.RetireData();
  EXPECT_TRUE(object.SetTextData(tagB, "new"));
  EXPECT_EQ(object.GetStringDataById(tagB), "new");
  // The entry under tagA was retired too and not set again, so the walk does not show it.
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagB}));

  object.SetIntData(tagC, 7);
  bool setResult = true;
  const std::string written =
      CaptureStandardError([&] { setResult = object.SetTextData(tagC, "x"); });
  EXPECT_FALSE(setResult);
  EXPECT_EQ(written, mismatchLine);
  EXPECT_EQ(object.GetTypedData<int>(tagC), 7);
}

TEST(QZBaseImpl, ReleaseHandsOverTheEntryAndAdoptAppendsIt) {
  QZContainer object;
  object.SetIntData(tagA, 1);
  object.SetIntData(tagB, 2);
  object.SetIntData(tagC, 3);
  // The raw address is kept to show that release and adoption hand over this very object and not a
  // copy.
  QZBaseData* middle = object.GetImpl()->FindData(tagB);
  std::unique_ptr<QZBaseData> released = object.Store().Release(middle);
  EXPECT_EQ(released.get(), middle);
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagA, tagC}));
  // Not (or no longer) an entry of the store.
  EXPECT_EQ(object.Store().Release(middle), nullptr);
  EXPECT_EQ(object.Store().Release(nullptr), nullptr);

  object.Store().Adopt(std::move(released));
  // Adopting null adds no entry, as the tags below show.
  object.Store().Adopt(nullptr);
  // The entry comes back at the end, not at its former place between tagA and tagC.
  EXPECT_EQ(TagsOf(object), (std::vector<uint32_t>{tagA, tagC, tagB}));
  EXPECT_EQ(object.GetImpl()->FindData(tagB), middle);
}

TEST(QZBase, ClearDestroysTheEntriesAndKeepsTheStore) {
  QZContainer object;
  object.SetIntData(tagA, 1);
  const QZBaseImpl* store = object.GetImpl();
  object.Clear();
  EXPECT_EQ(object.GetImpl(), store);
  EXPECT_FALSE(object.HasData(tagA));
}

TEST(QZBase, DataIteratorWalksTheEntriesOfOneTagInOrder) {
  QZContainer object;
  object.AddTypedData(tagA, 1);
  object.AddTypedData(tagB, 2);
  object.AddTypedData(tagA, 3);
  EXPECT_EQ(IntsUnder(object, tagA), (std::vector<int>{1, 3}));
  // The store exists here but has no entry under tagC, so the iterator is at its end from the
  // start.
  EXPECT_TRUE(IntsUnder(object, tagC).empty());
}

TEST(QZEqualTag, AcceptsExactlyTheEntriesOfItsTag) {
  const QZBaseDataT<int> underA(tagA, 1);
  // Same tag but another value type: the predicate looks at the tag alone.
  const QZBaseDataT<std::string> alsoUnderA(tagA, "a");
  const QZBaseDataT<int> underB(tagB, 1);
  const QZEqualTag equalsA(tagA);
  EXPECT_TRUE(equalsA(underA));
  EXPECT_TRUE(equalsA(alsoUnderA));
  EXPECT_FALSE(equalsA(underB));
  std::unique_ptr<QZUnaryPredicate<QZBaseData>> copy(equalsA.CreateCopy());
  EXPECT_TRUE((*copy)(underA));
}

TEST(QZBase, ArraysAreCopiedReplacedAndTypeChecked) {
  QZContainer object;
  const float values[] = {1.5f, 2.5f, 3.5f};
  EXPECT_TRUE(object.SetFloatArrayData(tagA, values, 3));
  // This pointer is used through the following sets, which relies on a set replacing the array
  // inside the entry and not the entry itself.
  auto* entry = dynamic_cast<QZBaseDataTPtr<float*>*>(object.GetImpl()->FindData(tagA));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetDataType(), QZTypeId<float*>);
  EXPECT_EQ(entry->GetSize(), 3u);
  // The entry has an array of its own, so the caller's need not live on.
  EXPECT_NE(entry->GetValues(), values);
  EXPECT_EQ(entry->GetValues()[2], 3.5f);

  // The entry's own values as the source: the copy is made before the old array goes.
  EXPECT_TRUE(object.SetFloatArrayData(tagA, entry->GetValues() + 1, 2));
  // The source began at the second element, so {1.5, 2.5, 3.5} becomes {2.5, 3.5}.
  EXPECT_EQ(entry->GetSize(), 2u);
  EXPECT_EQ(entry->GetValues()[0], 2.5f);
  EXPECT_EQ(entry->GetValues()[1], 3.5f);

  // A null source wins over the count: the entry ends up empty, not with five values.
  EXPECT_TRUE(object.SetFloatArrayData(tagA, nullptr, 5));
  EXPECT_EQ(entry->GetSize(), 0u);
  EXPECT_EQ(entry->GetValues(), nullptr);

  const int ints[] = {4, 5};
  EXPECT_TRUE(object.Store().SetIntArrayData(tagB, ints, 2));
  std::unique_ptr<QZBaseData> copy(object.GetImpl()->FindData(tagB)->CreateCopy());
  EXPECT_EQ(copy->GetSize(), 2u);
  // The cast is unchecked and relies on the int array stored under tagB just above.
  EXPECT_EQ(static_cast<QZBaseDataTPtr<int*>*>(copy.get())->GetValues()[1], 5);

  bool result = true;
  const std::string written = CaptureStandardError([&] {
    result = object.SetFloatArrayData(tagB, values, 1);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(written, mismatchLine);
}

// An array of int and a single int* value report the same identifier; the store tells them apart.
TEST(QZBase, PointerValueDoesNotOverwriteAnArrayOfItsPointee) {
  QZContainer object;
  const int ints[] = {1, 2};
  object.Store().SetIntArrayData(tagA, ints, 2);
  int other = 0;
  bool result = true;
  const std::string written = CaptureStandardError([&] {
    result = object.SetTypedData<int*>(tagA, &other);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(written, mismatchLine);
  // A size of 2 shows that the array is still there and no single pointer has taken its place.
  EXPECT_EQ(object.GetImpl()->FindData(tagA)->GetSize(), 2u);
}

TEST(QZContainer, IdentityAnswersForItselfAndItsBase) {
  const QZContainer container;
  // The identifier is a hash of the full text, "class " and namespace included, so renaming the
  // class or moving it to another namespace affects this test.
  EXPECT_EQ(container.GetDataType(), QZFnv1a("class QZSystem::QZContainer"));
  EXPECT_TRUE(container.IsDataType(QZFnv1a("class QZSystem::QZContainer")));
  // GetDataType gives one identifier, while IsDataType also accepts that of the base class.
  EXPECT_TRUE(container.IsDataType(QZFnv1a("class QZSystem::QZBase")));
  EXPECT_FALSE(container.IsDataType(QZFnv1a("int")));
}

TEST(QZContainer, StoredAsDatumReportsItsOwnIdentifierAndCopiesDeeply) {
  QZContainer inner;
  inner.SetIntData(tagA, 9);
  QZContainer outer;
  EXPECT_TRUE(outer.SetTypedData(tagB, inner));
  const QZBaseData* entry = outer.GetImpl()->FindData(tagB);
  EXPECT_EQ(entry->GetDataType(), inner.GetDataType());
  // Changed after being stored, so the 9 read below can only come from the outer object's own
  // copy.
  inner.SetIntData(tagA, 10);
  // The nested container must be copied along with its entries, through both levels.
  QZContainer copy(outer);
  EXPECT_EQ(copy.GetTypedData<QZContainer>(tagB).GetTypedData<int>(tagA), 9);
}

TEST(QZHeader, IsAContainerAndCopiesAsOne) {
  QZHeader header;
  header.SetStringData(tagA, "title");
  // A header has no identifier of its own and reports the container's, so the identifier cannot
  // tell the two apart.
  EXPECT_EQ(header.GetDataType(), QZTypeId<QZContainer>);
  EXPECT_TRUE(header.IsDataType(QZTypeId<QZBase>));
  const QZHeader copy(header);
  EXPECT_EQ(copy.GetStringDataById(tagA), "title");
  std::unique_ptr<QZBase> clone(header.CreateCopy());
  // The clone is a plain container: the data are kept but the header type is not, so code holding
  // a clone must not cast it back to QZHeader.
  EXPECT_EQ(dynamic_cast<QZHeader*>(clone.get()), nullptr);
  EXPECT_NE(dynamic_cast<QZContainer*>(clone.get()), nullptr);
  EXPECT_EQ(clone->GetStringDataById(tagA), "title");
}

}  // namespace qzbase_test

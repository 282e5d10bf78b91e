// Residue records on atoms: the default record, set and get with their type checks, the ordering
// keys in their order, and the text form.
#include "chem/perception/residue/qzresidue.h"

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"        // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"              // for QZChem::QZFixedTag::Residue
#include "foundation/qzbaseimpl.h"             // for QZSystem::QZBaseImpl::GetEntries
#include "foundation/qzmempool.h"              // for QZSystem::QZPoolSizeClassFor
#include "tests/chem/model/qzmoltesting.h"     // for QZMolTesting::Build
#include "tests/foundation/qzerrortesting.h"   // for RecordingHandler, ScopedHandler

namespace qzresidue_test {

namespace {

using QZChem::QZResidue;

// Every atom of a macromolecule carries a record: its entry takes a pool cell of 80 bytes, less
// than half of what four std::string texts would need.
static_assert(QZSystem::QZPoolSizeClassFor(sizeof(QZSystem::QZBaseDataT<QZResidue>),
                                           alignof(QZSystem::QZBaseDataT<QZResidue>)) == 80);

// Takes the seven fields that take part in the ordering, in the sequence in which they decide, so
// a table row reads from the strongest key to the weakest. The other fields keep their defaults
// and so cannot cause a difference between two records made here.
QZResidue Record(int model, const char* chain, int fragment, const char* entity, int number,
                 char insert, const char* name) {
  QZResidue residue;
  residue.ModelNumber = model;
  residue.ChainId = chain;
  residue.FragmentNumber = fragment;
  residue.EntityId = entity;
  residue.ResidueNumber = number;
  residue.InsertCode = insert;
  residue.Name = name;
  return residue;
}

// The getter returns a usable record even for an atom that has none stored, so the values below
// are what a caller sees for an unannotated atom.
TEST(QZResidue, AtomWithoutDataHasTheDefaultRecord) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = mol.NewAtom(6);
  const QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
  EXPECT_EQ(residue.Name, "UNL");
  EXPECT_EQ(residue.Occupancy, 1.0f);
  EXPECT_EQ(residue.BFactor, 20.0f);
  EXPECT_EQ(residue.ResidueNumber, 1);
  EXPECT_EQ(residue.SerialNumber, 0);
  EXPECT_EQ(residue.ModelNumber, 0);
  EXPECT_EQ(residue.FragmentNumber, 0);
  EXPECT_EQ(residue.SecondaryStructure, 0);
  EXPECT_EQ(residue.AlternateLocation, ' ');
  EXPECT_EQ(residue.InsertCode, ' ');
  EXPECT_FALSE(residue.HetAtom);
  EXPECT_EQ(residue.SequenceId, -1);
  EXPECT_EQ(residue.SubChainId, " ");
  EXPECT_EQ(residue.ChainId, " ");
  EXPECT_EQ(residue.EntityId, " ");
  // Asked after the read above, so it also shows that reading does not store an entry. Presence
  // has to be asked for separately, because a stored default record has the same field values.
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atom));
  EXPECT_FALSE(QZChem::QZHasResidues(mol));
  // The blanks are field values, not padding: the third and fourth fields are the insertion code
  // and the chain, and the trailing blank is the alternate location.
  EXPECT_EQ(QZChem::QZResidueToText(residue, ":"), "UNL:1: : :0: ");
}

// The second record must replace the first as a whole. Setting goes by the tag, so the entry list
// may not grow with repeated calls.
TEST(QZResidue, SettingTwiceKeepsOneEntryWithTheSecondRecord) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = mol.NewAtom(6);
  QZResidue first;
  first.Name = "ALA";
  QZResidue second;
  second.Name = "GLY";
  second.ChainId = "B";
  ASSERT_TRUE(QZChem::QZSetAtomResidue(*atom, first));
  ASSERT_TRUE(QZChem::QZSetAtomResidue(*atom, second));
  EXPECT_EQ(atom->GetImpl()->GetEntries().size(), 1u);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).Name, "GLY");
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).ChainId, "B");
  // The type identifier is pinned as a literal, so a change to it fails here even when set and get
  // still agree with one another.
  EXPECT_EQ(atom->GetImpl()->GetEntries()[0]->GetDataType(), 0x804BE9A0A9631509ull);
  EXPECT_TRUE(QZChem::QZHasResidues(mol));

  // Clearing removes the entry instead of resetting its value: presence turns false, and the
  // getter falls back to the default name.
  QZChem::QZClearResidues(mol);
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atom));
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).Name, "UNL");
}

// An integer sits under the residue tag. Reading falls back to the default record, and writing is
// refused with false, so the foreign value is not overwritten.
TEST(QZResidue, ForeignEntryUnderTheTagIsReportedAndKept) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = mol.NewAtom(6);
  atom->SetIntData(QZChem::QZFixedTag::Residue, 7);
  // Installed after the integer is stored, so the list holds messages of the residue calls alone.
  // The handler is declared before the scope that refers to it and therefore outlives it.
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).Name, "UNL");
  EXPECT_FALSE(QZChem::QZSetAtomResidue(*atom, QZResidue()));
  // Presence goes by the tag and not by the type of the entry, so it is true here although no
  // residue can be read.
  EXPECT_TRUE(QZChem::QZAtomHasResidueData(*atom));
  // The read and the refused write account for the two messages. The assertion stops the test
  // before the list is indexed if nothing was reported.
  ASSERT_EQ(handler.Messages().size(), 2u);
  EXPECT_EQ(handler.Messages()[0].text, "data type mismatch found when using generic data");
}

TEST(QZResidue, CopiedAtomDataCarriesTheRecord) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = mol.NewAtom(7);
  QZResidue residue;
  residue.Name = "LYS";
  residue.ResidueNumber = 12;
  QZChem::QZSetAtomResidue(*atom, residue);
  QZChem::QZGraphMolecule copy;
  copy.CopyFrom(mol);
  // The copy has atoms of its own, so the record is looked up by position in the copy and not
  // through the pointer into the source.
  QZChem::QZAtomBase* copied = QZMolTesting::Atoms(copy).at(0);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*copied).Name, "LYS");
  EXPECT_EQ(QZChem::QZGetAtomResidue(*copied).ResidueNumber, 12);
}

TEST(QZResidue, OrderingKeysDecideInTheirOrder) {
  struct Row {
    const char* what;
    QZResidue first;   // expected to order before second, or equal to it
    QZResidue second;
    bool equal;
  };
  // Where a key ahead of the residue number is to decide, the number points the other way, such as
  // 5 against 1, so a comparison that looked at numbers too early would fail. A blank chain goes
  // after "A" although its byte is smaller, while an empty one goes before. With fragments 2 and 0
  // the numbers 1 and 2 decide; had the fragments counted, the second record would come first.
  const Row rows[] = {
      {"model first", Record(1, "Z", 0, " ", 9, ' ', "ZZZ"), Record(2, "A", 0, " ", 1, ' ', "AAA"),
       false},
      {"named chain before unnamed", Record(0, "A", 0, " ", 5, ' ', "ALA"),
       Record(0, " ", 0, " ", 1, ' ', "ALA"), false},
      {"chains by bytes", Record(0, "A", 0, " ", 5, ' ', "ALA"),
       Record(0, "B", 0, " ", 1, ' ', "ALA"), false},
      {"empty chain before A", Record(0, "", 0, " ", 5, ' ', "ALA"),
       Record(0, "A", 0, " ", 1, ' ', "ALA"), false},
      {"fragments when both positive", Record(0, "A", 1, " ", 5, ' ', "ALA"),
       Record(0, "A", 2, " ", 1, ' ', "ALA"), false},
      {"fragment 0 does not decide", Record(0, "A", 2, " ", 1, ' ', "ALA"),
       Record(0, "A", 0, " ", 2, ' ', "ALA"), false},
      {"entity as chain", Record(0, "A", 0, "1", 5, ' ', "ALA"),
       Record(0, "A", 0, " ", 1, ' ', "ALA"), false},
      {"residue numbers", Record(0, "A", 0, " ", 9, ' ', "ALA"),
       Record(0, "A", 0, " ", 10, ' ', "ALA"), false},
      {"blank insertion code first", Record(0, "A", 0, " ", 9, ' ', "ALA"),
       Record(0, "A", 0, " ", 9, 'A', "ALA"), false},
      {"names last", Record(0, "A", 0, " ", 9, ' ', "ALA"),
       Record(0, "A", 0, " ", 9, ' ', "GLY"), false},
  };
  // Both directions are checked, since a comparison that returned true for either order would pass
  // the first expectation alone.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_TRUE(QZChem::QZResidueLess(row.first, row.second));
    EXPECT_FALSE(QZChem::QZResidueLess(row.second, row.first));
    EXPECT_FALSE(QZChem::QZResiduesEqual(row.first, row.second));
  }
}

// These fields may differ between atoms of one residue, so a grouping of atoms by residue must not
// split on them.
TEST(QZResidue, FieldsThatAreNotKeysDoNotSeparateResidues) {
  QZResidue a = Record(0, "A", 0, " ", 3, ' ', "SER");
  QZResidue b = a;
  b.Occupancy = 0.5f;
  b.BFactor = 7.0f;
  b.SerialNumber = 99;
  b.SecondaryStructure = 3;
  b.AlternateLocation = 'B';
  b.HetAtom = true;
  b.SequenceId = 4;
  b.SubChainId = "Q";
  // Fragments count when both are positive. Here 0 meets 5, so the pair stays equal.
  b.FragmentNumber = 5;  // a itself has none
  EXPECT_TRUE(QZChem::QZResiduesEqual(a, b));
  EXPECT_TRUE(QZChem::QZSameChain(a, b));
  b.ChainId = "B";
  EXPECT_FALSE(QZChem::QZSameChain(a, b));
}

// Equality is computed on its own, not from the ordering, and the identifiers are compared in
// line: over every pair of these records, each differing from the first in one key or in how a
// text compares (bytes above 0x7F, a prefix, a blank), the two must agree, and the ordering must
// order the names as std::string does.
TEST(QZResidue, EqualityIsNeitherOrderingFirst) {
  // The last record repeats the eighth, which gives an equal pair of separate objects besides each
  // record against itself. Equality is not transitive here: fragment 0 equals both 1 and 2, yet 1
  // orders before 2. That is why pairs are checked and not a sorted sequence.
  const QZResidue records[] = {
      Record(0, "A", 0, " ", 5, ' ', "ALA"),   Record(1, "A", 0, " ", 5, ' ', "ALA"),
      Record(0, " ", 0, " ", 5, ' ', "ALA"),   Record(0, "", 0, " ", 5, ' ', "ALA"),
      Record(0, "AB", 0, " ", 5, ' ', "ALA"),  Record(0, "\xC1", 0, " ", 5, ' ', "ALA"),
      Record(0, "A", 1, " ", 5, ' ', "ALA"),   Record(0, "A", 2, " ", 5, ' ', "ALA"),
      Record(0, "A", -1, " ", 5, ' ', "ALA"),  Record(0, "A", 0, "1", 5, ' ', "ALA"),
      Record(0, "A", 0, "  ", 5, ' ', "ALA"),  Record(0, "A", 0, " ", 6, ' ', "ALA"),
      Record(0, "A", 0, " ", 5, 'A', "ALA"),   Record(0, "A", 0, " ", 5, '\xE9', "ALA"),
      Record(0, "A", 0, " ", 5, ' ', "AL"),    Record(0, "A", 0, " ", 5, ' ', "AL\xC1"),
      Record(0, "A", 0, " ", 5, ' ', "ALAN"),  Record(0, "A", 0, " ", 5, ' ', ""),
      Record(0, "A", 2, " ", 5, ' ', "ALA"),
  };
  for (const QZResidue& a : records) {
    for (const QZResidue& b : records) {
      // The text leaves out the model and the entity, so records that differ in just one of these
      // print alike in a failure message.
      SCOPED_TRACE(QZChem::QZResidueToText(a, "|") + " against " +
                   QZChem::QZResidueToText(b, "|"));
      const bool less = QZChem::QZResidueLess(a, b);
      // Two records are equal exactly when neither orders before the other, which is what lets
      // sorted records be grouped with the equality test.
      EXPECT_EQ(QZChem::QZResiduesEqual(a, b), !less && !QZChem::QZResidueLess(b, a));
      // Stricter than the ordering itself: fragments must be identical here, so a pair such as 0
      // and 2 is left out although its names would decide.
      const bool keysBeforeName = a.ChainId == b.ChainId && a.EntityId == b.EntityId &&
                                  a.ResidueNumber == b.ResidueNumber &&
                                  a.InsertCode == b.InsertCode && a.ModelNumber == b.ModelNumber &&
                                  a.FragmentNumber == b.FragmentNumber;
      if (keysBeforeName) {
        // std::string compares bytes as unsigned, so "AL\xC1" goes after "ALA", where a comparison
        // of signed characters would put it before. A prefix such as "AL" goes before "ALA".
        EXPECT_EQ(less, a.Name < b.Name);
      }
    }
  }
}

TEST(QZResidue, AlternateLocationsCompatibility) {
  QZChem::QZGraphMolecule mol;
  auto atoms = QZMolTesting::Build(mol, {6, 6, 6, 6});
  // The residues differ in nothing but this character, so the location alone decides each answer
  // below. A space and a tab both stand for a blank location.
  const char locations[] = {' ', 'A', 'B', '\t'};
  for (size_t i = 0; i < atoms.size(); ++i) {
    QZResidue residue;
    residue.AlternateLocation = locations[i];
    QZChem::QZSetAtomResidue(*atoms[i], residue);
  }
  // The last argument says whether a blank location goes with a lettered one. Without it, the
  // blank and 'A' exclude each other.
  EXPECT_FALSE(QZChem::QZAltLocsCompatible(*atoms[0], *atoms[1], false));
  EXPECT_TRUE(QZChem::QZAltLocsCompatible(*atoms[0], *atoms[1], true));
  EXPECT_FALSE(QZChem::QZAltLocsCompatible(*atoms[1], *atoms[2], true));
  EXPECT_TRUE(QZChem::QZAltLocsCompatible(*atoms[3], *atoms[2], true));
  // A space and a tab each go with a letter when blanks are allowed, but not with one another: the
  // characters differ and neither is a letter.
  EXPECT_FALSE(QZChem::QZAltLocsCompatible(*atoms[0], *atoms[3], true));
  EXPECT_TRUE(QZChem::QZAltLocsCompatible(*atoms[1], *atoms[1], false));
}

// All six values differ, so two exchanged fields would show. The order is name, number, insertion
// code, chain, fragment, alternate location; the negative number keeps its sign.
TEST(QZResidue, TextFormJoinsTheSixFields) {
  QZResidue residue = Record(0, "A", 2, " ", -4, 'B', "HOH");
  residue.AlternateLocation = 'C';
  EXPECT_EQ(QZChem::QZResidueToText(residue, "/"), "HOH/-4/B/A/2/C");
}

}  // namespace

}  // namespace qzresidue_test

// Molecule annotations: comments on molecules and atoms (an empty text deletes), PDB records and
// CIF block text as tag data (adding beside an existing key, copying, also onto the same molecule,
// deleting), the fixed tag names, and the annotations carried by whole and subset molecule copies.
#include "chem/formats/qzmolannotations.h"

#include <gtest/gtest.h>

#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzhasidx.h"              // for QZChem::QZHasIdx
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewMolBase
#include "chem/model/qzsubsetmol.h"           // for QZChem::QZSubsetMol
#include "chem/model/qztagdata.h"             // for QZChem::QZTagData
#include "foundation/qzbasedata.h"            // for QZSystem::QZBaseData
#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "foundation/qzfunctors.h"            // for QZSystem::QZIsTrue
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZGetTag, QZSystem::QZGetTagName
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace qzmolannotations_test {

namespace {

using namespace QZChem;
using QZSystem::QZBaseData;
using QZSystem::QZGetTag;
using QZSystem::QZIterHandle;

using Pairs = std::vector<std::pair<std::string, std::string>>;

const QZErrorTesting::Message mismatch{QZSystem::QZErrorLevel::Warning,
                                       "data type mismatch found when using generic data"};

Pairs PDBPairs(const QZMolBase& mol) {
  Pairs pairs;
  for (QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    pairs.emplace_back((*pair)->key, (*pair)->value);
  }
  return pairs;
}

QZAtomBase* AtomOf(const QZMolBase& mol, uint32_t index) {
  return mol.GetAtom(QZHasIdx<QZAtomBase>(index));
}

// The key names of the entries, in entry order.
std::vector<std::string> EntryKeys(QZSystem::QZIterBase<QZBaseData>* entries) {
  std::vector<std::string> keys;
  for (QZIterHandle<QZBaseData> entry(entries); entry; ++entry) {
    keys.push_back(QZSystem::QZGetTagName((*entry)->GetTag()));
  }
  return keys;
}

// A molecule with two atoms, a comment on it and on its second atom, two PDB records and a CIF
// block text: every molecule-level annotation at once.
std::unique_ptr<QZMolBase> AnnotatedMol() {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  mol->NewAtom(6);
  QZAtomBase* oxygen = mol->NewAtom(8);
  mol->NewBond(AtomOf(*mol, 0), oxygen, 1);
  QZSetMolComment(*mol, "made by hand");
  QZSetAtomComment(oxygen, "carbonyl");
  QZAddPDBData(*mol, "HEADER", "    HYDROLASE");
  QZAddPDBData(*mol, "REMARK", "   2 RESOLUTION.");
  QZSetCIFBlockText(*mol, "data_1ABC\n_entry.id 1ABC\n");
  return mol;
}

void ExpectAnnotations(const QZMolBase& mol) {
  EXPECT_STREQ("made by hand", QZGetMolComment(mol));
  EXPECT_EQ((Pairs{{"HEADER", "    HYDROLASE"}, {"REMARK", "   2 RESOLUTION."}}), PDBPairs(mol));
  EXPECT_EQ("data_1ABC\n_entry.id 1ABC\n", QZGetCIFBlockText(mol));
}

}  // namespace

TEST(QZMolAnnotations, TagsAreTheIdsOfTheirNames) {
  EXPECT_EQ(QZGetTag("QZMolComment"), QZMolCommentTag());
  EXPECT_EQ(QZGetTag("QZAtomComment"), QZAtomCommentTag());
  EXPECT_EQ(QZGetTag("PDBTagData"), QZPDBDataTag());
  EXPECT_EQ(QZGetTag("CIFBlockTagData"), QZCIFBlockDataTag());
}

TEST(QZMolAnnotations, MolCommentIsSetReplacedAndDeletedByAnEmptyText) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  EXPECT_STREQ("", QZGetMolComment(*mol));
  EXPECT_TRUE(QZSetMolComment(*mol, std::string("first")));
  EXPECT_TRUE(QZSetMolComment(*mol, "second"));
  EXPECT_STREQ("second", QZGetMolComment(*mol));
  EXPECT_EQ("second", mol->GetStringData("QZMolComment"));

  // Each way of passing nothing removes the datum rather than storing an empty text.
  const std::vector<const char*> empties = {"", nullptr};
  for (const char* empty : empties) {
    SCOPED_TRACE(empty ? "empty C text" : "null C text");
    QZSetMolComment(*mol, "again");
    EXPECT_TRUE(QZSetMolComment(*mol, empty));
    EXPECT_FALSE(mol->HasDataByName("QZMolComment"));
    EXPECT_STREQ("", QZGetMolComment(*mol));
  }
  QZSetMolComment(*mol, "again");
  EXPECT_TRUE(QZSetMolComment(*mol, std::string()));
  EXPECT_FALSE(mol->HasDataByName("QZMolComment"));
}

TEST(QZMolAnnotations, AtomCommentIsSetAndDeletedAndNullAtomsAreIgnored) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* atom = mol->NewAtom(7);
  EXPECT_STREQ("", QZGetAtomComment(atom));
  EXPECT_TRUE(QZSetAtomComment(atom, "amine"));
  EXPECT_STREQ("amine", QZGetAtomComment(atom));
  EXPECT_TRUE(QZSetAtomCommentText(atom, "amide"));
  EXPECT_STREQ("amide", QZGetAtomComment(atom));
  EXPECT_FALSE(mol->HasDataByName("QZAtomComment"));  // the atom's, not the molecule's

  EXPECT_TRUE(QZSetAtomComment(atom, ""));
  EXPECT_FALSE(atom->HasDataByName("QZAtomComment"));
  QZSetAtomComment(atom, "again");
  EXPECT_TRUE(QZSetAtomCommentText(atom, nullptr));
  EXPECT_FALSE(atom->HasDataByName("QZAtomComment"));

  EXPECT_FALSE(QZSetAtomComment(nullptr, "lost"));
  EXPECT_FALSE(QZSetAtomCommentText(nullptr, "lost"));
  EXPECT_STREQ("", QZGetAtomComment(nullptr));
}

// A comment tag that already holds a number is left alone; the refusal is the store's.
TEST(QZMolAnnotations, CommentOverADatumOfAnotherTypeIsRefused) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  mol->SetIntData(QZMolCommentTag(), 5);
  EXPECT_FALSE(QZSetMolComment(*mol, "text"));
  EXPECT_STREQ("", QZGetMolComment(*mol));
  EXPECT_EQ(5, mol->GetTypedData<int>(QZMolCommentTag()));
  EXPECT_EQ((std::vector<QZErrorTesting::Message>{mismatch, mismatch}), handler.Messages());
  // Deleting takes whatever the tag holds.
  EXPECT_TRUE(QZSetMolComment(*mol, ""));
  EXPECT_FALSE(mol->HasData(QZMolCommentTag()));
}

TEST(QZMolAnnotations, PDBDataKeepsRepeatedKeysInTheOrderAdded) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  EXPECT_FALSE(QZHasPDBData(*mol));
  EXPECT_TRUE(PDBPairs(*mol).empty());
  EXPECT_TRUE(QZAddPDBData(*mol, "REMARK", "   1 first"));
  EXPECT_TRUE(QZAddPDBData(*mol, "HEADER", "    LYASE"));
  EXPECT_TRUE(QZAddPDBData(*mol, "REMARK", "   2 second"));
  EXPECT_TRUE(QZHasPDBData(*mol));
  EXPECT_EQ((Pairs{{"REMARK", "   1 first"}, {"HEADER", "    LYASE"}, {"REMARK", "   2 second"}}),
            PDBPairs(*mol));
  EXPECT_EQ((std::vector<std::string>{"REMARK", "HEADER", "REMARK"}),
            EntryKeys(QZGetPDBDataEntries(*mol)));
  // All in one holder under the PDB tag, none under the SD tag.
  EXPECT_EQ(1u, QZGetTagDataHolders(*mol, QZPDBDataTag()).size());
  EXPECT_FALSE(mol->HasDataByName("SDTagData"));

  EXPECT_TRUE(QZDeletePDBData(*mol));
  EXPECT_FALSE(QZHasPDBData(*mol));
  EXPECT_FALSE(mol->HasData(QZPDBDataTag()));
  EXPECT_FALSE(QZDeletePDBData(*mol));
}

TEST(QZMolAnnotations, PDBDataOverADatumOfAnotherTypeIsRefused) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  mol->SetStringData(QZPDBDataTag(), "not a holder");
  EXPECT_FALSE(QZAddPDBData(*mol, "HEADER", "x"));
  EXPECT_FALSE(QZHasPDBData(*mol));
  EXPECT_EQ(std::vector<QZErrorTesting::Message>{mismatch}, handler.Messages());
}

TEST(QZMolAnnotations, CopiesAppendToWhatTheDestinationHolds) {
  std::unique_ptr<QZMolBase> source = AnnotatedMol();
  std::unique_ptr<QZMolBase> destination = QZAtomBuilding::NewGraphMol();
  QZAddPDBData(*destination, "TITLE", "     kept");
  QZSetCIFBlockText(*destination, "data_kept\n");

  EXPECT_TRUE(QZCopyPDBData(*destination, *source));
  EXPECT_TRUE(QZCopyCIFBlockData(*destination, *source));
  EXPECT_EQ((Pairs{{"TITLE", "     kept"}, {"HEADER", "    HYDROLASE"},
                   {"REMARK", "   2 RESOLUTION."}}),
            PDBPairs(*destination));
  // Two CIF entries now; the text read back is the first.
  EXPECT_EQ((std::vector<std::string>{"CIFBlockTagData", "CIFBlockTagData"}),
            EntryKeys(QZGetCIFBlockDataEntries(*destination)));
  EXPECT_EQ("data_kept\n", QZGetCIFBlockText(*destination));
  // Neither copy takes the comment, and the source is unchanged.
  EXPECT_STREQ("", QZGetMolComment(*destination));
  ExpectAnnotations(*source);

  // Deleting first, as a caller that wants a replacement does, leaves exactly the source's.
  EXPECT_TRUE(QZDeletePDBData(*destination));
  EXPECT_TRUE(QZDeleteCIFBlockData(*destination));
  EXPECT_TRUE(QZCopyPDBData(*destination, *source));
  EXPECT_TRUE(QZCopyCIFBlockData(*destination, *source));
  EXPECT_EQ(PDBPairs(*source), PDBPairs(*destination));
  EXPECT_EQ(QZGetCIFBlockText(*source), QZGetCIFBlockText(*destination));
}

TEST(QZMolAnnotations, CopyFromAMolWithoutDataSucceedsAndAddsNothing) {
  std::unique_ptr<QZMolBase> source = QZAtomBuilding::NewGraphMol();
  std::unique_ptr<QZMolBase> destination = QZAtomBuilding::NewGraphMol();
  EXPECT_TRUE(QZCopyPDBData(*destination, *source));
  EXPECT_TRUE(QZCopyCIFBlockData(*destination, *source));
  EXPECT_FALSE(destination->HasData(QZPDBDataTag()));
  EXPECT_FALSE(destination->HasData(QZCIFBlockDataTag()));
}

// The store operation underneath would double the entries; the copies refuse instead.
TEST(QZMolAnnotations, CopyOntoTheSameMolIsRefusedAndChangesNothing) {
  std::unique_ptr<QZMolBase> mol = AnnotatedMol();
  EXPECT_FALSE(QZCopyPDBData(*mol, *mol));
  EXPECT_FALSE(QZCopyCIFBlockData(*mol, *mol));
  ExpectAnnotations(*mol);
  EXPECT_EQ(1u, EntryKeys(QZGetCIFBlockDataEntries(*mol)).size());
}

TEST(QZMolAnnotations, CIFBlockTextIsSetAppendedAndDeleted) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  EXPECT_EQ("", QZGetCIFBlockText(*mol));
  EXPECT_FALSE(QZHasCIFBlockData(*mol));
  EXPECT_TRUE(QZAppendCIFBlockText(*mol, "abc"));
  EXPECT_EQ("abc", QZGetCIFBlockText(*mol));
  EXPECT_TRUE(QZHasCIFBlockData(*mol));
  EXPECT_TRUE(QZAppendCIFBlockText(*mol, "def"));
  EXPECT_EQ("abcdef", QZGetCIFBlockText(*mol));
  EXPECT_TRUE(QZSetCIFBlockText(*mol, "data_X\n"));
  EXPECT_EQ("data_X\n", QZGetCIFBlockText(*mol));

  // One entry, keyed by the store's own tag, in one holder of that tag.
  const std::vector<QZTagData*> holders = QZGetTagDataHolders(*mol, QZCIFBlockDataTag());
  ASSERT_EQ(1u, holders.size());
  EXPECT_EQ("data_X\n", holders[0]->GetStringDataById(QZCIFBlockDataTag()));
  EXPECT_EQ(std::vector<std::string>{"CIFBlockTagData"},
            EntryKeys(QZGetCIFBlockDataEntries(*mol)));

  EXPECT_TRUE(QZDeleteCIFBlockData(*mol));
  EXPECT_FALSE(QZHasCIFBlockData(*mol));
  EXPECT_EQ("", QZGetCIFBlockText(*mol));
  EXPECT_FALSE(QZDeleteCIFBlockData(*mol));
}

// Molecule copies carry the annotations as they carry all generic data, atom comments included.
TEST(QZMolAnnotations, MolCopiesCarryTheAnnotations) {
  std::unique_ptr<QZMolBase> source = AnnotatedMol();
  for (unsigned type : {1u, 3u}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QZMolBase> copy(QZNewMolBase(*source, type));
    ExpectAnnotations(*copy);
    EXPECT_STREQ("carbonyl", QZGetAtomComment(AtomOf(*copy, 1)));
    EXPECT_STREQ("", QZGetAtomComment(AtomOf(*copy, 0)));
  }
  std::unique_ptr<QZMolBase> subset = QZAtomBuilding::NewGraphMol();
  ASSERT_TRUE(QZSubsetMol(*subset, *source, QZSystem::QZIsTrue<QZAtomBase>()));
  ExpectAnnotations(*subset);
  EXPECT_STREQ("carbonyl", QZGetAtomComment(AtomOf(*subset, 1)));

  // Clearing a molecule drops its generic data, annotations included.
  source->Clear();
  EXPECT_STREQ("", QZGetMolComment(*source));
  EXPECT_FALSE(QZHasPDBData(*source));
  EXPECT_FALSE(QZHasCIFBlockData(*source));
}

}  // namespace qzmolannotations_test

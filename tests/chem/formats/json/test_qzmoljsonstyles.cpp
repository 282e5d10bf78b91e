// The "styles" member of molecule JSON: written with the styles flag, read after the conformers
// exist, by position through deletions, refused lists failing the read with warnings only; and
// Python's json module reading every text the style writers emit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/json/qzmoljson.h"
#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "chem/io/qzformat.h"
#include "chem/model/qzconfbase.h"
#include "chem/styles/qzstylelist.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/formats/json/qzmoljsontesting.h"
#include "tests/chem/styles/qzstyletesting.h"

namespace qzmoljsonstyles_test {

using namespace QZChem;
using QZSystem::QZIterHandle;

namespace {

namespace Property = QZChem::QZStyleProperty;
// Checks the style data of molecule JSON from three sides. StyledMolecule builds the molecule that
// the round-trip test writes, reads into a multi-conformer and a single-conformer molecule, and
// compares by style list, by ids and by text. StyledElements sets the order of comparison, atoms
// before conformers, and the ids assigned and expected depend on that order. A second test gives
// the reader malformed style members, and the last one puts texts in a file, one per line, for a
// Python process to parse.
constexpr uint32_t kWithStyles = QZOFlavor::JSON::Default | QZOFlavor::JSON::Styles;

std::vector<QZSystem::QZBase*> StyledElements(QZMolBase& mol) {
  std::vector<QZSystem::QZBase*> elements;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) elements.push_back(&**atom);
  if (auto* multi = dynamic_cast<QZMCMolBase*>(&mol)) {
    for (QZIterHandle<QZConfBase> conf(multi->GetConfs()); conf; ++conf) elements.push_back(&**conf);
  }
  return elements;
}

std::vector<uint32_t> StyleIDs(QZMolBase& mol) {
  std::vector<uint32_t> ids;
  for (QZSystem::QZBase* element : StyledElements(mol)) ids.push_back(QZGetStyleID(*element));
  return ids;
}

// Three conformers, the second atom deleted, ids on atoms and on the last conformer, and colorers.
std::unique_ptr<QZFloatMCMol> StyledMolecule() {
  auto mol = QZStyleTesting::WithConformers("CCOCCN", 3);
  // Removing the second atom makes position differ from order of creation: C, O, C, C, N are left
  // at positions 0 to 4, so elements[3] below was the fifth atom made.
  QZIterHandle<QZAtomBase> atoms(mol->GetAtoms());
  ++atoms;
  mol->DeleteAtom(&**atoms);
  QZ3DMolStyle base = QZStyleTesting::StyleWith(Property::AtomStyle, 4);
  QZStyleColorer chain(5);
  chain.AddColor(std::string("Z"), QZSystem::QZColor{1, 2, 3});
  base.SetColorer(Property::ProteinColorer, chain);
  QZ3DMolStyle labelled = QZStyleTesting::StyleWith(Property::LabelType, 2);
  labelled.SetText(Property::LabelText, "label \"quoted\" <tag>");
  QZStyleColorer signedKeys(6);
  signedKeys.AddColor(-3, QZSystem::QZColor{9, 8, 7});
  labelled.SetColorer(Property::AtomColorer, signedKeys);
  // Three styles, so the ids 1 and 2 set below fall inside the list.
  QZSetStyleList(*mol, {base, QZStyleTesting::StyleWith(Property::AtomStyle, 2), labelled});
  const std::vector<QZSystem::QZBase*> elements = StyledElements(*mol);
  QZSetStyleID(*elements[0], 2);
  QZSetStyleID(*elements[3], 1);
  QZSetStyleID(*elements[4], 2);
  // The last element is the third conformer, which the round-trip test expects as
  // "conformers":[2].
  QZSetStyleID(*elements.back(), 1);
  return mol;
}

TEST(QZMolJSONStyles, MultiConformerMoleculesWithDeletedAtomsRoundTrip) {
  auto mol = StyledMolecule();
  const std::string text = QZMolToJSONString(*mol, kWithStyles);
  ASSERT_NE(text.find(R"("styles":{"atomstylemap":)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("confstylemap":[{"styleid":1,"conformers":[2]}])"), std::string::npos);
  EXPECT_EQ(QZMolToJSONString(*mol, QZOFlavor::JSON::Default).find("styles"), std::string::npos);

  QZFloatMCMol copy;
  const auto read = QZMolJSONTesting::ReadDocument(copy, text);
  ASSERT_TRUE(read.ok) << text;
  EXPECT_EQ(copy.NumConfs(), 3u);
  EXPECT_EQ(QZGetStyleList(copy), QZGetStyleList(*mol));
  EXPECT_EQ(StyleIDs(copy), StyleIDs(*mol));
  EXPECT_EQ(QZMolToJSONString(copy, kWithStyles), text);

  QZGraphMolecule single;
  ASSERT_TRUE(QZMolJSONTesting::ReadDocument(single, text).ok);
  EXPECT_EQ(QZGetStyleList(single), QZGetStyleList(*mol));
  std::vector<uint32_t> atomIDs = StyleIDs(*mol);
  // Atoms come first in StyleIDs, so cutting the list to the atom count drops the three conformer
  // ids, which a single-conformer molecule has no place for.
  atomIDs.resize(mol->NumAtoms());
  EXPECT_EQ(StyleIDs(single), atomIDs);
}

TEST(QZMolJSONStyles, RefusedStyleListsFailTheReadWithWarnings) {
  // In turn: an empty style list, an array where an object belongs, and a map naming atom position
  // 5 in a molecule of two atoms.
  const std::string cases[] = {
      R"("styles":{"stylelist":[]})",
      R"("styles":[])",
      R"("styles":{"atomstylemap":[{"styleid":1,"atoms":[5]}],"stylelist":[{},{"atomstyle":"cpk"}]})",
  };
  for (const std::string& members : cases) {
    SCOPED_TRACE(members);
    QZGraphMolecule mol;
    const auto read = QZMolJSONTesting::ReadDocument(
        mol, QZMolJSONTesting::Doc(R"("atoms":[{"atno":6},{"atno":8}],)" + members));
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.messages.empty());
    EXPECT_FALSE(QZHasStyleList(mol));
  }
}

TEST(QZMolJSONStyles, PythonJsonReadsEveryEmittedText) {
  std::vector<std::string> texts;
  auto mol = StyledMolecule();
  texts.push_back(QZMolToJSONString(*mol, kWithStyles));
  texts.push_back(QZStyleListToJSONText(*mol));
  QZ3DMolStyle everything;
  for (uint32_t id = 0; id < Property::IntegerCount; ++id) everything.SetInt(id, 3);
  // The length 7 counts bytes: two control characters, a quote, a backslash, a slash and one
  // two-byte UTF-8 letter. Python's parser rejects raw control characters inside a string, so the
  // writer has to escape them.
  everything.SetText(Property::LabelText, std::string("\x01\t\"\\/\xc3\xa9", 7));
  everything.SetText(Property::LabelDataTag, "");
  const int schemes[] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 103, 108, 999};
  for (int scheme : schemes) {
    QZStyleColorer colorer(scheme);
    colorer.AddColor(1e300, QZSystem::QZColor{});
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
    // int and would give the argument another type.
    colorer.AddColor(-2147483647 - 1, QZSystem::QZColor{});
    for (uint32_t id = Property::FirstColorer; id < Property::FirstColorer + 5; ++id) {
      everything.SetColorer(id, colorer);
    }
    texts.push_back(QZStyleTesting::StyleText(everything));
  }
  const std::string path = std::string(QZTestDirs::BuildTests()) + "/style_texts.jsonl";
  {
    // The enclosing block ends the stream's life, which flushes the file before Python opens it.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& text : texts) out << text << '\n';
  }
  // The script sits in single shell quotes, so it may use only double quotes itself. Its line
  // count assertion catches a text that contains a line break, and a failed assertion or parse
  // gives a non-zero exit status.
  const std::string command =
      std::string("'") + QZTestDirs::PeerPython() +
      "' -c 'import json, sys\nlines = open(sys.argv[1], encoding=\"utf-8\").read().splitlines()\n"
      "assert len(lines) == " + std::to_string(texts.size()) +
      "\nfor line in lines: json.loads(line)' '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace

}  // namespace qzmoljsonstyles_test

// Canonical isomeric SMILES of the corpus (tests/data/chem/smiles/corpus.smi, written by
// make_smiles_corpus.py from the molecules RDKit ships) does not depend on the order in which a
// molecule's atoms and bonds were made: every molecule is rebuilt 50 times with its atoms, its
// bonds and the ends of each bond in a seeded random order, stereo carried over through the
// neighbour-list accessors, and each rebuild must give the text of the parsed molecule, canonical
// isomeric and canonical plain alike. The canonical isomeric text read back must give itself again.
#include <gtest/gtest.h>

#include <algorithm>  // for std::shuffle
#include <cstdint>    // for uint32_t
#include <fstream>    // for std::ifstream
#include <map>        // for std::map
#include <random>     // for std::mt19937
#include <sstream>    // for std::ostringstream
#include <string>     // for std::string, std::getline
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo, QZChem::QZPerceived
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesflavor.h"         // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"         // for QZChem::QZCreateSmilesString
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesoracle_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
namespace QZOFlavor = QZChem::QZOFlavor;
namespace QZStereo = QZChem::QZStereo;

constexpr uint32_t CanonicalIsomeric =
    QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
    QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::WriteBondStereo;
constexpr uint32_t CanonicalFlavors[] = {CanonicalIsomeric, QZOFlavor::SMILES::CanonicalOrder};
constexpr int Permutations = 50;
constexpr int Shards = 8;  // separate tests, so that CTest runs them side by side
constexpr size_t FailuresShown = 10;

std::vector<std::string> CorpusInputs() {
  std::vector<std::string> inputs;
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::string line;
  while (std::getline(in, line)) inputs.push_back(line.substr(0, line.find('\t')));
  return inputs;
}

std::string Canonical(const QZMolBase& mol, uint32_t flavor = CanonicalIsomeric) {
  std::string text;
  QZChem::QZCreateSmilesString(text, mol, flavor);
  return text;
}

// The canonical isomeric and the canonical plain text, joined by a blank.
std::string CanonicalTexts(const QZMolBase& mol) {
  std::string texts;
  for (uint32_t flavor : CanonicalFlavors) {
    texts += (texts.empty() ? "" : " ") + Canonical(mol, flavor);
  }
  return texts;
}

// The first neighbour of one end of bond other than the bond's other end.
QZAtomBase* ReferenceBeside(const QZBondBase& bond, const QZAtomBase& end) {
  for (QZAtomBase* neighbour : QZSmilesTesting::Neighbours(end)) {
    if (neighbour != bond.GetNbr(&end)) return neighbour;
  }
  return nullptr;
}

// A copy of source made in a random order: atoms, bonds and the two ends of every bond shuffled,
// so that atom indices, bond indices and every atom's bond list differ from the source's.
void BuildPermuted(const QZMolBase& source, std::mt19937& random, QZMolBase& copy) {
  std::vector<QZAtomBase*> atoms = QZSmilesTesting::Atoms(source);
  std::vector<QZBondBase*> bonds = QZSmilesTesting::Bonds(source);
  std::shuffle(atoms.begin(), atoms.end(), random);
  std::shuffle(bonds.begin(), bonds.end(), random);
  std::map<const QZAtomBase*, QZAtomBase*> image;
  for (const QZAtomBase* atom : atoms) {
    QZAtomBase* made = copy.NewAtom(atom->GetAtomicNum());
    made->SetIsotope(atom->GetIsotope());
    made->SetFormalCharge(atom->GetFormalCharge());
    made->SetImplicitHCount(atom->GetImplicitHCount());
    made->SetAromatic(atom->IsAromatic());
    made->SetMapIdx(atom->GetMapIdx());
    image[atom] = made;
  }
  std::map<const QZBondBase*, QZBondBase*> bondImage;
  for (const QZBondBase* bond : bonds) {
    const bool swapped = random() & 1;
    QZAtomBase* begin = image[swapped ? bond->GetEnd() : bond->GetBgn()];
    QZAtomBase* end = image[swapped ? bond->GetBgn() : bond->GetEnd()];
    QZBondBase* made = copy.NewBond(begin, end, bond->GetOrder());
    made->SetIntType(bond->GetIntType());
    made->SetAromatic(bond->IsAromatic());
    bondImage[bond] = made;
  }
  QZChem::QZPerceiveRings(copy);
  for (const QZAtomBase* atom : atoms) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    std::vector<QZAtomBase*> refs = QZSmilesTesting::Neighbours(*atom);
    const uint32_t value = atom->GetStereo(refs, QZStereo::Tetrahedral);
    for (QZAtomBase*& ref : refs) ref = image[ref];
    image[atom]->SetStereo(refs, QZStereo::Tetrahedral, value);
  }
  for (const QZBondBase* bond : bonds) {
    if (!bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    QZAtomBase* first = ReferenceBeside(*bond, *bond->GetBgn());
    QZAtomBase* second = ReferenceBeside(*bond, *bond->GetEnd());
    if (!first || !second) continue;
    const uint32_t value = bond->GetStereo({first, second}, QZStereo::CisTrans);
    bondImage[bond]->SetStereo({image[first], image[second]}, QZStereo::CisTrans, value);
  }
  copy.SetPerceived(QZChem::QZPerceived::AtomStereo | QZChem::QZPerceived::BondStereo, true);
}

class SmilesOracle : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { inputs_ = new std::vector<std::string>(CorpusInputs()); }
  static void TearDownTestSuite() {
    delete inputs_;
    inputs_ = nullptr;
  }

  // The corpus lines of this test's shard.
  std::vector<size_t> Lines() const {
    std::vector<size_t> lines;
    for (size_t line = GetParam(); line < inputs_->size(); line += Shards) lines.push_back(line);
    return lines;
  }

  static std::vector<std::string>* inputs_;
};

std::vector<std::string>* SmilesOracle::inputs_ = nullptr;

TEST_P(SmilesOracle, CanonicalTextIgnoresAtomAndBondOrder) {
  ASSERT_GE(inputs_->size(), 2000u);
  std::vector<std::string> failures;
  for (size_t line : Lines()) {
    const std::string& input = (*inputs_)[line];
    QZGraphMolecule mol;
    const auto parsed = QZSmilesTesting::Parse(mol, input.c_str());
    ASSERT_TRUE(parsed.ok) << input;
    const std::string expected = CanonicalTexts(mol);
    if (Canonical(mol).empty()) {
      failures.push_back(input + " gives no text");
      continue;
    }
    std::mt19937 random(static_cast<uint32_t>(line) * 7919u + 17u);
    for (int round = 0; round < Permutations; ++round) {
      QZGraphMolecule permuted;
      BuildPermuted(mol, random, permuted);
      const std::string texts = CanonicalTexts(permuted);
      if (texts != expected) {
        failures.push_back(input + " gives " + expected + ", permutation " +
                           std::to_string(round) + " gives " + texts);
        break;
      }
    }
  }
  std::ostringstream shown;
  for (size_t i = 0; i < failures.size() && i < FailuresShown; ++i) shown << failures[i] << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << Lines().size()
                                << " molecules differ, first ones:\n" << shown.str();
}

TEST_P(SmilesOracle, CanonicalTextReadBackGivesItself) {
  std::vector<std::string> failures;
  for (size_t line : Lines()) {
    const std::string& input = (*inputs_)[line];
    QZGraphMolecule mol;
    ASSERT_TRUE(QZSmilesTesting::Parse(mol, input.c_str()).ok) << input;
    const std::string text = Canonical(mol);
    QZGraphMolecule again;
    const auto parsed = QZSmilesTesting::Parse(again, text.c_str());
    const std::string textAgain = parsed.ok ? Canonical(again) : "(not read)";
    if (text.empty() || textAgain != text) {
      failures.push_back(text + " read back gives " + textAgain);
    }
  }
  std::ostringstream shown;
  for (size_t i = 0; i < failures.size() && i < FailuresShown; ++i) shown << failures[i] << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << Lines().size()
                                << " molecules differ, first ones:\n" << shown.str();
}

INSTANTIATE_TEST_SUITE_P(CorpusShard, SmilesOracle, testing::Range(0, Shards));

}  // namespace

}  // namespace qzsmilesoracle_test

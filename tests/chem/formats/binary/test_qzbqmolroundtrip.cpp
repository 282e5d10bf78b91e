// Query molecules through the binary molecule streams (formats 14 and 25): patterns parsed from
// SMARTS and built from MDL molfiles come back with the same expression trees and find the same
// matches in a set of molecules. The "QZQMolExprs" record hands its trees out in atom and bond
// order; queries the format cannot hold are refused when written, and damaged streams end cleanly.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbexprrecord.h"
#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbqmolrecords.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/match/qzmatch.h"
#include "chem/match/qzsubsearch.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzqmolbase.h"
#include "chem/query/qzexprbuilder.h"
#include "chem/smiles/qzsmartsparse.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztypeid.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"
#include "tests/qztestdirs.h"

namespace qzbqmolroundtrip_test {

namespace QZFormat = QZChem::QZFormat;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZChem::QZQMolBase;
using QZSystem::QZBReturn;
using QZSystem::QZIterHandle;
using Query = std::unique_ptr<QZQMolBase>;
using Targets = std::vector<std::unique_ptr<QZGraphMolecule>>;

Query NewQuery() { return Query(QZChem::QZNewQMolBase(1)); }

// The molecules matched against: the first molecules of the SMILES corpus.
const Targets& MatchTargets() {
  static const Targets targets = [] {
    Targets read;
    std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
    std::string line;
    while (read.size() < 250 && std::getline(in, line)) {
      auto mol = std::make_unique<QZGraphMolecule>();
      if (QZChem::QZParseSmiles(*mol, line.substr(0, line.find('\t')), false, false)) {
        read.push_back(std::move(mol));
      }
    }
    return read;
  }();
  return targets;
}

uint32_t CountMatches(const QZChem::QZSubSearch& search, const QZMolBase& target) {
  uint32_t found = 0;
  for (QZIterHandle<QZChem::QZMatchBase> match(search.Match(target, true)); match; ++match) {
    ++found;
  }
  return found;
}

// The number of unique matches in every target, and in the molecule the query was made from when
// there is one, as one text. The hydrogen warnings of patterns with explicit hydrogens are the
// search's own business.
std::string Matches(const QZQMolBase& query, const QZMolBase* source) {
  const QZBTesting::Messages quiet;
  const QZChem::QZSubSearch search(query);
  std::string counts;
  for (const auto& target : MatchTargets()) {
    counts += std::to_string(CountMatches(search, *target)) + " ";
  }
  if (source) {
    const uint32_t self = CountMatches(search, *source);
    EXPECT_GT(self, 0u) << "a query built from a molecule finds it";
    counts += "source " + std::to_string(self);
  }
  return counts;
}

std::string Written(const QZMolBase& mol, uint32_t format, uint32_t expected = 0) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(format));
  EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, const_cast<QZMolBase&>(mol)), expected);
  return oms.GetString();
}

// Every molecule of the bytes read into a query molecule each.
std::vector<Query> ReadQueries(const std::string& bytes, uint32_t format) {
  std::vector<Query> read;
  QZChem::qzmolistream ims;
  if (bytes.empty()) return read;
  EXPECT_TRUE(ims.openstring(bytes));
  EXPECT_TRUE(ims.SetFormat(format));
  for (Query query = NewQuery(); QZChem::QZReadMoleculeLoop(ims, *query); query = NewQuery()) {
    read.push_back(std::move(query));
  }
  return read;
}

void ExpectSameQueryBack(const QZQMolBase& query, const std::string& what,
                         const QZMolBase* source = nullptr) {
  ASSERT_GT(query.NumAtoms(), 0u) << what;
  const std::string trees = QZExprTesting::DescribeQuery(query);
  const std::string matches = Matches(query, source);
  for (uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(what + " in format " + std::to_string(format));
    const std::vector<Query> back = ReadQueries(Written(query, format), format);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->NumAtoms(), query.NumAtoms());
    EXPECT_EQ(back[0]->NumBonds(), query.NumBonds());
    EXPECT_EQ(QZExprTesting::DescribeQuery(*back[0]), trees);
    EXPECT_EQ(Matches(*back[0], source), matches);
  }
}

// Atom lists, charges, hydrogens, isotopes, ring tests, bond expressions, NOT, AND, OR, the
// constant and stereo.
const char* const kPatterns[] = {
    "C",          "[#6]",          "c",               "[c,n]",          "[C,N,O,S]",
    "[F,Cl,Br,I]", "[!C]",         "[!#1;!#6]",       "[N+]",           "[O-]",
    "[#7;+1]",    "[N+,n+]",       "[CH3]",           "[NH2]",          "[C;H0]",
    "[13C]",      "[2H]",          "*",               "[*]",            "[a]",
    "[A]",        "[C;R]",         "[C;R0]",          "[c;r6]",         "[C;r5,r6]",
    "[C;x2]",     "[C;D3]",        "[C;X4]",          "[C;v4]",         "[c;!R0;!r5]",
    "C=O",        "C#N",           "C-C",             "c:c",            "C~C",
    "C@C",        "C!@C",          "C=,#C",           "C!=C",           "[#6]~[#7]",
    "c1ccccc1",   "C(=O)[O-,OH]",  "[N;!H0]",         "[C;!D1]=[O,S]",  "[c,C]1[c,C][c,C]1",
    "O=C-[N;H1,H2]", "[C@@H](*)(*)*", "[C@H](*)(*)*",  "*/C=C/*",       "*/C=C\\*",
};

TEST(QZBQueryRoundTrip, SmartsPatternsComeBackAndMatchTheSame) {
  size_t patterns = 0;
  for (const char* smarts : kPatterns) {
    for (unsigned flags : {0u, unsigned{QZChem::QZSmartsFlag::RingPostPass}}) {
      Query query = NewQuery();
      QZBTesting::Messages messages;
      ASSERT_TRUE(QZChem::QZParseSmarts(*query, smarts, flags)) << smarts;
      ExpectSameQueryBack(*query, std::string(smarts) + " flags " + std::to_string(flags));
      EXPECT_EQ(messages.Texts(), std::vector<std::string>{}) << smarts;
    }
    ++patterns;
  }
  EXPECT_GE(patterns, 40u);
}

// Several queries in one stream, and the expressions line up with the atoms and bonds of each.
TEST(QZBQueryRoundTrip, AStreamOfQueriesReadsBackInOrder) {
  std::vector<Query> queries;
  std::string texts;
  QZChem::qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZZ));
  for (const char* smarts : {"[C;R]=O", "[N+](=O)[O-]", "c1ccncc1", "[Cl,Br]C(F)(F)F"}) {
    queries.push_back(NewQuery());
    ASSERT_TRUE(QZChem::QZParseSmarts(*queries.back(), smarts, 0));
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, *queries.back()), 0u);
    texts += QZExprTesting::DescribeQuery(*queries.back()) + "\n";
  }
  std::string back;
  for (const Query& query : ReadQueries(oms.GetString(), QZFormat::QZZ)) {
    back += QZExprTesting::DescribeQuery(*query) + "\n";
  }
  EXPECT_EQ(back, texts);
}

// The reader's warnings about the real files' extras do not matter here.
std::unique_ptr<QZGraphMolecule> ReadMolfile(const std::string& path) {
  const QZBTesting::Messages quiet;
  QZChem::qzmolistream ims;
  auto mol = std::make_unique<QZGraphMolecule>();
  if (!ims.open(path.c_str()) || !QZChem::QZReadMoleculeLoop(ims, *mol)) return nullptr;
  return mol;
}

// Queries built from molfiles (an atom list, aromatic and query bond types, charges, isotopes)
// with the builder's option sets; the element equivalences make OR trees.
TEST(QZBQueryRoundTrip, QueriesBuiltFromMolfilesComeBackAndMatchTheSame) {
  namespace Atom = QZChem::QZAtomExprOption;
  namespace Bond = QZChem::QZBondExprOption;
  const struct {
    uint32_t atoms;
    uint32_t bonds;
  } options[] = {
      {Atom::DefaultAtoms, Bond::DefaultBonds},
      {Atom::ExactAtoms, Bond::ExactBonds},
      {Atom::AtomicNumber | Atom::EqHalogen | Atom::EqONS | Atom::EqMetal | Atom::EqAromatic,
       Bond::BondOrder | Bond::EqSingleDouble | Bond::EqNotAromatic},
      {Atom::AtomicNumber | Atom::Valence | Atom::Hybridization | Atom::ImplicitHCount |
           Atom::ExplicitDegree | Atom::IntType | Atom::StringType | Atom::SymmetryClass,
       Bond::BondOrder | Bond::IntType | Bond::RingMember},
  };
  std::vector<std::string> paths = {std::string(QZ_TEST_DATA_DIR) +
                                    "/chem/formats/binary/query_bonds.mol"};
  for (const char* name : {"list-query.mol", "manycharges.mol", "chebi_57262.v3k.mol"}) {
    const std::string path = std::string(QZ_REAL_DATA_DIR) + "/sdf/" + name;
    if (std::ifstream(path)) paths.push_back(path);
  }
  for (const std::string& path : paths) {
    const auto mol = ReadMolfile(path);
    ASSERT_NE(mol, nullptr) << path;
    uint32_t k = 0;
    for (QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom, ++k) {
      atom->SetType(k % 2 ? "C.ar" : "N.am");
    }
    for (const auto& option : options) {
      Query query(QZChem::QZNewQMolBase(*mol, 1));
      ASSERT_TRUE(query->BuildExpressions(option.atoms, option.bonds));
      ExpectSameQueryBack(*query, path + " options " + std::to_string(option.atoms), mol.get());
    }
  }
}

// The function objects, their copies and where the standard registration puts them.
TEST(QZBQueryRoundTrip, RecordFunctionsAndTheirRegistration) {
  const uint64_t exprPointer = QZSystem::QZTypeId<QZChem::QZExprBase*>;
  const uint64_t expr = QZSystem::QZTypeId<QZChem::QZExprBase>;
  const uint64_t queryMol = QZSystem::QZTypeId<QZQMolBase>;
  EXPECT_EQ(exprPointer, QZSystem::QZFnv1a("class QZChem::QZExprBase*"));
  EXPECT_EQ(expr, QZSystem::QZFnv1a("class QZChem::QZExprBase"));
  const struct {
    std::unique_ptr<QZSystem::QZReadFxnBase> reader;
    std::string name;
    uint64_t target;
  } readers[] = {
      {std::make_unique<QZChem::QZExprReadFxn>(), "QZExprBase", exprPointer},
      {std::make_unique<QZChem::QZQMolExprReadFxn>(), "QZQMolExprs", queryMol},
      {std::make_unique<QZChem::QZQMolBaseReadFxn>(), "QZQMolBase",
       QZSystem::QZTypeId<QZMolBase>},
  };
  QZSystem::QZBinaryIOHandler handler;
  handler.RegisterDefaults(false, false);
  QZSystem::QZBinaryIOHandler withoutReaders;
  withoutReaders.RegisterDefaultsByMask("0000F87C", "0000F87E");
  for (const auto& r : readers) {
    const std::unique_ptr<QZSystem::QZReadFxnBase> copy(r.reader->Clone());
    EXPECT_EQ(copy->TagName(), r.name);
    EXPECT_EQ(copy->TargetType(), r.target);
    EXPECT_EQ(r.reader->TargetType(), r.target);
    EXPECT_NE(handler.FindReader(r.name.c_str(), r.target), nullptr) << r.name;
    EXPECT_EQ(withoutReaders.FindReader(r.name.c_str(), r.target), nullptr) << r.name;
  }
  EXPECT_NE(handler.FindReader("QZMolBase", queryMol), nullptr);
  const struct {
    std::unique_ptr<QZSystem::QZWriteFxnBase> writer;
    std::string name;
    uint64_t target;
  } writers[] = {
      {std::make_unique<QZChem::QZExprWriteFxn>(), "QZExprBase", expr},
      {std::make_unique<QZChem::QZQMolExprWriteFxn>(), "QZQMolExprs", queryMol},
      {QZChem::QZBMakeQMolWriter(), "QZQMolBase", queryMol},
  };
  for (const auto& w : writers) {
    const std::unique_ptr<QZSystem::QZWriteFxnBase> copy(w.writer->Clone());
    EXPECT_EQ(copy->TagName(), w.name);
    EXPECT_EQ(copy->TargetType(), w.target);
  }
  ASSERT_NE(handler.FindWriter(expr), nullptr);
  EXPECT_STREQ(handler.FindWriter(expr)->TagName(), "QZExprBase");
  ASSERT_NE(handler.FindWriter(queryMol), nullptr);
  EXPECT_STREQ(handler.FindWriter(queryMol)->TagName(), "QZQMolBase");
  QZSystem::QZBinaryIOHandler readersOnly;
  readersOnly.RegisterDefaultsByMask("0000F87E", "0000F87A");
  EXPECT_EQ(readersOnly.FindWriter(expr), nullptr);
  EXPECT_EQ(readersOnly.FindWriter(queryMol), nullptr);
}

// The "QZQMolExprs" record of a query of 3 atoms and 2 bonds that holds only 4 trees: the atoms
// and the first bond get theirs, the second bond keeps its old one.
TEST(QZBQueryRoundTrip, ExpressionRecordShortOfTreesFails) {
  using namespace QZExprTreeTesting;
  auto query = QZExprTesting::MakeQuery({Elem(1), Elem(1), Elem(1)},
                                        {{0, 1, Order(1)}, {1, 2, Order(1)}});
  auto source = QZExprTesting::MakeQuery({Elem(6), Elem(7), Elem(8)},
                                         {{0, 1, Order(2)}, {1, 2, Order(3)}});
  QZSystem::QZBinaryIOHandler handler;
  handler.RegisterDefaults(false, false);
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZChem::QZQMolExprWriteFxn().Write(*out, *source, handler));
  const std::string record = out->Str();
  // Tag (1 + 1 + 11 bytes), one length byte, five nested records; the last one dropped.
  const std::string payload = record.substr(14);
  const std::string lastTree =
      QZBTesting::Bytes("00 8A") + "QZExprBase" + QZBTesting::Bytes("82 18 03");
  ASSERT_EQ(payload.substr(payload.size() - lastTree.size()), lastTree);
  const std::string four = payload.substr(0, payload.size() - lastTree.size());
  const auto in = QZBTesting::Reading(four);
  EXPECT_EQ(QZChem::QZQMolExprReadFxn().Read(*in, *query, four.size(), handler),
            QZBReturn::IncorrectSize);
  EXPECT_EQ(QZExprTesting::DescribeQuery(*query), "#6, #7, #8; 0-1:order(2), 1-2:order(1)");

  // A whole record gives every tree.
  const auto whole = QZBTesting::Reading(payload);
  EXPECT_EQ(QZChem::QZQMolExprReadFxn().Read(*whole, *query, payload.size(), handler),
            QZBReturn::Success);
  EXPECT_EQ(QZExprTesting::DescribeQuery(*query), QZExprTesting::DescribeQuery(*source));
}

TEST(QZBQueryRoundTrip, QueriesTheFormatCannotHoldAreNotWritten) {
  using namespace QZExprTreeTesting;
  const struct {
    Query query;
    std::string warning;
  } cases[] = {
      {QZExprTesting::MakeQuery({Elem(6), nullptr}, {{0, 1, Order(1)}}),
       "unable to write QZQMolBase -- missing atom expression"},
      {QZExprTesting::MakeQuery({Elem(6), Elem(8)}, {{0, 1, nullptr}}),
       "unable to write QZQMolBase -- mising bond expression"},
      {QZExprTesting::MakeQuery({Elem(6), Recursive(Elem(6), Elem(8), Order(2))},
                                {{0, 1, Order(1)}}),
       "unable to write QZExprBase -- recursive expressions cannot be stored"},
      {[] {
         Query optimised = NewQuery();
         QZChem::QZParseSmarts(*optimised, "[C;R]=[O;X1]", QZChem::QZSmartsFlag::Optimize);
         return optimised;
       }(),
       "attempt to write unknown expression to QZBinary file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    QZBTesting::Messages messages;
    EXPECT_EQ(Written(*c.query, QZFormat::QZB, QZChem::QZWriteResult::WriteFailed), "");
    EXPECT_TRUE(messages.Has(c.warning));
  }
}

// The deepest tree the writer takes is one the reader reads.
TEST(QZBQueryRoundTrip, TheDeepestWrittenTreeReadsBack) {
  using namespace QZExprTreeTesting;
  const Query query = QZExprTesting::MakeQuery(
      {LeftChain(QZChem::QZBMaxExprDepth - 1, [] { return Elem(6); })});
  const std::vector<Query> back = ReadQueries(Written(*query, QZFormat::QZB), QZFormat::QZB);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(QZExprTesting::DescribeQuery(*back[0]), QZExprTesting::DescribeQuery(*query));
}

// A stored recursive pattern: the molecule is not read, and the reader says why with warnings only.
TEST(QZBQueryRoundTrip, AStoredRecursivePatternIsReportedNotFatal) {
  Query first = NewQuery();
  ASSERT_TRUE(QZChem::QZParseSmarts(*first, "[#6][#7]", 0));
  std::string bytes = Written(*first, QZFormat::QZB);
  // The nitrogen's tree, the record "05 07", becomes the recursive kind.
  const std::string nitrogen =
      QZBTesting::Bytes("00 8A") + "QZExprBase" + QZBTesting::Bytes("82 05 07");
  const size_t at = bytes.find(nitrogen);
  ASSERT_NE(at, std::string::npos);
  bytes[at + nitrogen.size() - 2] = 21;
  QZBTesting::Messages messages;
  EXPECT_TRUE(ReadQueries(bytes, QZFormat::QZB).empty());
  EXPECT_TRUE(messages.Has("unable to read QZExprBase -- recursive expressions are not stored, "
                           "the expression is skipped"));
  EXPECT_TRUE(messages.Has("No Parent Class"));
}

// A stored tree the reader cannot rebuild: the molecule is not read, with a warning saying why.
// Read as a success, the nitrogen would be left without a tree, and a search built from the query
// would match every target.
TEST(QZBQueryRoundTrip, AnUnreadableTreeFailsTheQuery) {
  Query first = NewQuery();
  ASSERT_TRUE(QZChem::QZParseSmarts(*first, "[#6][#7]", 0));
  const std::string bytes = Written(*first, QZFormat::QZB);
  const std::string nitrogen =
      QZBTesting::Bytes("00 8A") + "QZExprBase" + QZBTesting::Bytes("82 05 07");
  const size_t at = bytes.find(nitrogen);
  ASSERT_NE(at, std::string::npos);
  const struct {
    std::string replacement;
    std::string warning;
  } cases[] = {
      // A fused kind of the optimiser, which has no coding.
      {QZBTesting::Bytes("00 8A") + "QZExprBase" + QZBTesting::Bytes("82 29 07"),
       "unable to read QZExprBase -- expression kind 41 has no coding"},
      {QZBTesting::Bytes("00 8A") + "QZExprBase" + QZBTesting::Bytes("82 1E 07"),
       "unable to read QZExprBase -- expression kind 30 has no coding"},
      // A record of another name, which no reader takes.
      {QZBTesting::Bytes("00 8A") + "QZExprBasf" + QZBTesting::Bytes("82 05 07"),
       "unable to read QZQMolBase -- a record of \"QZQMolExprs\" holds no expression"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    std::string damaged = bytes;
    damaged.replace(at, nitrogen.size(), c.replacement);
    QZBTesting::Messages messages;
    EXPECT_TRUE(ReadQueries(damaged, QZFormat::QZB).empty());
    EXPECT_TRUE(messages.Has(c.warning)) << ::testing::PrintToString(messages.Texts());
    EXPECT_TRUE(messages.Has("No Parent Class"));
  }
}

// A molecule that is not a query reads the structure of a query record.
TEST(QZBQueryRoundTrip, AGraphMoleculeReadsTheStructure) {
  Query query = NewQuery();
  ASSERT_TRUE(QZChem::QZParseSmarts(*query, "C(=O)N", 0));
  QZChem::qzmolistream ims;
  ASSERT_TRUE(ims.openstring(Written(*query, QZFormat::QZB)));
  ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  EXPECT_EQ(mol.NumAtoms(), 3u);
  EXPECT_EQ(mol.NumBonds(), 2u);
}

// Every cut of a stream of two queries reads at most the molecules it holds whole, never fails
// loudly.
TEST(QZBQueryRoundTrip, EveryCutOfAStreamEndsCleanly) {
  Query first = NewQuery();
  Query second = NewQuery();
  ASSERT_TRUE(QZChem::QZParseSmarts(*first, "[C;R](=O)[N+,n]", 0));
  ASSERT_TRUE(QZChem::QZParseSmarts(*second, "[!#6;!#1]~*", 0));
  const std::string bytes = Written(*first, QZFormat::QZB) + Written(*second, QZFormat::QZB);
  const size_t firstSize = Written(*first, QZFormat::QZB).size();
  QZBTesting::Messages messages;
  for (size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<Query> back = ReadQueries(bytes.substr(0, size), QZFormat::QZB);
    EXPECT_EQ(back.size(), size >= firstSize ? 1u : 0u) << size;
  }
  EXPECT_EQ(ReadQueries(bytes, QZFormat::QZB).size(), 2u);
}

}  // namespace qzbqmolroundtrip_test

// The Maestro reader's pieces: the text cut between entries and parsed piece by piece, on the
// caller's thread or on the pipeline, must read exactly as the entry-by-entry record reader does
// (the oracle), on every thread count, with small and large entries and errors in between; the
// pipeline hands a graph molecule over by exchange and copies into any other class.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "maestro/qzmaestrochunkentries.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroentrysplitter.h"
#include "maestro/qzmaestroinput.h"
#include "maestro/qzmaestroreader.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace {

using QZChem::QZMolBase;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroReaderTesting::GeneratedEntry;

// Entry number n with atoms carbon atoms in a chain: n decides the rest as for the small entries.
GeneratedEntry LargePieceEntry(int number, size_t atoms) {
  GeneratedEntry entry = QZMaestroReaderTesting::MakeGeneratedEntry(number);
  entry.title = "large " + std::to_string(number);
  entry.elements.assign(atoms, 6);
  entry.charges.assign(atoms, 0);
  entry.coords.clear();
  entry.bonds.clear();
  for (size_t atom = 0; atom < atoms; ++atom) {
    entry.coords.push_back({static_cast<double>(atom % 64) * 1.5,
                            static_cast<double>(atom / 64 % 64) * 1.5,
                            static_cast<double>(atom / 4096) * 1.5 + 0.125});
    if (atom > 0)
      entry.bonds.push_back({static_cast<uint32_t>(atom - 1), static_cast<uint32_t>(atom), 1});
  }
  return entry;
}

std::string LargePieceEntryText(int number, size_t atoms) {
  const GeneratedEntry entry = LargePieceEntry(number, atoms);
  return QZMaestroReaderTesting::EntryText(
      entry, QZMaestroReaderTesting::BondTable(QZMaestroReaderTesting::StandardBondColumns(),
                                               QZMaestroReaderTesting::BondRows(entry)));
}

// What one thread count read: each Read's outcome and, for a molecule, a copy of it.
struct PiecesRun {
  std::vector<std::string> outcomes;
  std::vector<QZChem::QZGraphMol> molecules;
};

PiecesRun ReadPiecesRun(const std::string& path, unsigned threads) {
  PiecesRun run;
  QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(threads));
  QZChem::QZGraphMol mol;
  for (int calls = 0; calls < 400; ++calls) {
    run.outcomes.push_back(QZMaestroReaderTesting::ReadOutcome(reader, mol));
    if (run.outcomes.back().rfind("mol ", 0) == 0) run.molecules.emplace_back(mol);
    if (run.outcomes.back() == "false") break;
  }
  return run;
}

// The entry written at position p of the mixed file: two large entries among small ones; numbers
// that give 3-D entries without rings.
GeneratedEntry MixedFileEntry(int position) {
  if (position == 40) return LargePieceEntry(41, 5000);
  if (position == 41) return LargePieceEntry(43, 1500);
  return QZMaestroReaderTesting::MakeGeneratedEntry(position);
}

// Small entries and entries larger than a piece (one of several hundred kilobytes, whose parse
// buffer is larger than the small entries' one), a conversion error in the middle and a parse
// error near the end: every thread count reads the same molecules with the same outcomes, and the
// molecules are those written.
TEST(MaestroReaderPieces, MixedFileReadsTheSameOnEveryThreadCount) {
  std::vector<std::string> entries;
  for (int number = 0; number < 120; ++number) {
    if (number == 40) entries.push_back(LargePieceEntryText(41, 5000));
    else if (number == 41) entries.push_back(LargePieceEntryText(43, 1500));
    else if (number == 60) entries.push_back(QZMaestroReaderTesting::BadBondIndexEntryText(number));
    else if (number == 110) entries.push_back(QZMaestroReaderTesting::UnparsableEntryText(number));
    else entries.push_back(QZMaestroReaderTesting::GoodEntryText(number));
  }
  const std::string path = QZMaestroTesting::WriteTempMaestro(
      "pieces_mixed.mae", QZMaestroReaderTesting::MaestroFileText(entries));
  ASSERT_FALSE(path.empty());

  const PiecesRun one = ReadPiecesRun(path, 1);
  ASSERT_EQ(112u, one.outcomes.size());  // 109 molecules, 2 errors, then false
  EXPECT_EQ(109u, one.molecules.size());
  EXPECT_EQ(0u, one.outcomes[60].rfind("MaestroConvertError: Bond index out of range", 0));
  EXPECT_EQ(0u, one.outcomes[110].rfind("MaestroParseError: Error reading CT block: ", 0))
      << one.outcomes[110];
  for (size_t i = 0; i < one.molecules.size(); ++i) {
    const int position = static_cast<int>(i < 60 ? i : i + 1);
    QZMaestroReaderTesting::ExpectGeneratedMolecule(MixedFileEntry(position), one.molecules[i]);
  }
  for (unsigned threads : {2u, 4u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const PiecesRun many = ReadPiecesRun(path, threads);
    EXPECT_EQ(one.outcomes, many.outcomes);
    ASSERT_EQ(one.molecules.size(), many.molecules.size());
    for (size_t i = 0; i < one.molecules.size(); ++i)
      QZMolTesting::ExpectSameMolecule(one.molecules[i], many.molecules[i]);
  }
}

// The parse buffer: the small entries' 16 KiB up to blocks of 128 KiB, an eighth of the block
// beyond, so that maeparser's walk over a table's buffers stays short.
TEST(MaestroReaderPieces, ParseBufferGrowsWithTheLongestBlock) {
  EXPECT_EQ(16384u, QZMaestro::MaestroParseBufferBytes(0));
  EXPECT_EQ(16384u, QZMaestro::MaestroParseBufferBytes(4000));
  EXPECT_EQ(16384u, QZMaestro::MaestroParseBufferBytes(131000));
  EXPECT_EQ(1000001u, QZMaestro::MaestroParseBufferBytes(8000000));
}

// An entry of 20,000 atoms (about 1.3 MB, parsed with 8 buffers of about 160 KiB) reads as the
// record reader reads it with its 16 KiB buffer.
TEST(MaestroReaderPieces, LargeEntryReadsAsTheRecordReaderReadsIt) {
  const std::string text =
      QZMaestroReaderTesting::MaestroFileText({LargePieceEntryText(7, 20000),
                                               QZMaestroReaderTesting::GoodEntryText(8)});
  const std::string path = QZMaestroTesting::WriteTempMaestro("pieces_large.mae", text);
  ASSERT_FALSE(path.empty());

  // Pieces of one block each: the version block, which holds no entry, then the two entries.
  QZMaestro::MaestroEntrySplitter splitter(QZMaestro::OpenMaestroInput(path));
  QZMaestro::MaestroTextChunk piece;
  QZMaestro::MaestroChunkEntries entries;
  ASSERT_TRUE(splitter.Next(1, piece));
  QZMaestro::ReadMaestroChunk(piece, entries);
  EXPECT_FALSE(entries.failed);
  EXPECT_EQ(0u, entries.count);
  ASSERT_TRUE(splitter.Next(1, piece));
  EXPECT_GT(QZMaestro::MaestroParseBufferBytes(piece.longest_block), 150000u);
  QZMaestro::ReadMaestroChunk(piece, entries);
  ASSERT_FALSE(entries.failed);
  ASSERT_EQ(1u, entries.count);

  QZMaestro::MaestroReader records(path);
  QZMaestro::MaestroMol expected;
  ASSERT_TRUE(records.Read(expected));
  const QZMaestro::MaestroMol& actual = entries.records[0];
  EXPECT_EQ(expected.ToString(), actual.ToString());
  EXPECT_EQ(expected.ct_properties, actual.ct_properties);
  ASSERT_EQ(expected.atoms.size(), actual.atoms.size());
  for (size_t i = 0; i < expected.atoms.size(); ++i)
    ASSERT_EQ(expected.atoms[i].properties, actual.atoms[i].properties) << i;

  // Then the last entry, and the white space after it.
  ASSERT_TRUE(splitter.Next(1, piece));
  QZMaestro::ReadMaestroChunk(piece, entries);
  ASSERT_EQ(1u, entries.count);
  EXPECT_EQ("entry 8", entries.records[0].title);
  ASSERT_TRUE(splitter.Next(1, piece));
  EXPECT_EQ("\n\n", piece.text);
  EXPECT_FALSE(splitter.Next(1, piece));

  QZChem::QZGraphMol mol;
  QZMaestro::QZMaestroReader reader(path, ConfigWithThreads(4));
  ASSERT_TRUE(reader.Read(mol));
  QZMaestroReaderTesting::ExpectGeneratedMolecule(LargePieceEntry(7, 20000), mol);
  EXPECT_EQ("mol entry 8", QZMaestroReaderTesting::ReadOutcome(reader, mol));
}

// On the pipeline a graph molecule receives the converted molecule's atoms themselves, which the
// converter made outside the molecule object (in heap blocks, even for a few atoms); the other
// classes receive copies. All hold what the caller's thread reads.
TEST(MaestroReaderPieces, GraphMoleculeIsHandedOverOtherClassesAreCopied) {
  const std::string path =
      QZMaestroTesting::WriteTempMaestro("pieces_handover.mae",
                                         QZMaestroReaderTesting::GoodFileText(40));
  ASSERT_FALSE(path.empty());
  QZMaestro::QZMaestroReader oracle(path, ConfigWithThreads(1));
  QZMaestro::QZMaestroReader graphReader(path, ConfigWithThreads(2));
  QZMaestro::QZMaestroReader multiReader(path, ConfigWithThreads(2));
  QZMaestro::QZMaestroReader leanReader(path, ConfigWithThreads(2));
  QZChem::QZGraphMolecule expected, graph;
  QZChem::QZMol multi;
  QZChem::QZMiniMol lean;
  for (int number = 0; number < 40; ++number) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(oracle.Read(expected));
    ASSERT_TRUE(graphReader.Read(graph));
    ASSERT_TRUE(multiReader.Read(multi));
    ASSERT_TRUE(leanReader.Read(lean));
    // Read in place on the caller's thread, the few atoms live in the molecule's inline cells.
    EXPECT_EQ(0u, expected.Record().ExtraAtomBlocks());
    EXPECT_GE(graph.Record().ExtraAtomBlocks(), 1u);
    for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(graph)) EXPECT_EQ(&graph, atom->GetParent());
    QZMolTesting::ExpectSameMolecule(expected, graph);
    QZMolTesting::ExpectSameMolecule(expected, static_cast<QZMolBase&>(multi));
    QZMolTesting::ExpectSameMolecule(expected, lean);
  }
  EXPECT_FALSE(graphReader.Read(graph));
}

}  // namespace

// Entries of many atoms: the look at the first text that sizes maeparser's buffers, the entries
// read with those buffers, and the errors that the threaded reader carries between its threads.
#include <memory>     // for std::make_shared
#include <new>        // for std::bad_alloc
#include <sstream>    // for std::istringstream
#include <stdexcept>  // for std::logic_error, std::runtime_error
#include <string>     // for std::string
#include <typeinfo>   // for typeid

#include <gtest/gtest.h>

#include "chem/model/qzgraphmol.h"           // for QZChem::QZGraphMol
#include "maestro/qzmaestrocarriederror.h"  // for QZMaestro::MaestroCarriedError
#include "maestro/qzmaestroerrors.h"        // for MaestroParseError, MaestroConvertError
#include "maestro/qzmaestroparserinput.h"   // for PeekMaestroTableRows, MakeMaeparserInput
#include "maestro/qzmaestroreader.h"        // for QZMaestro::QZMaestroReader
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrolargeentries_test {

namespace {

using QZMaestro::MaestroCarriedError;

TEST(MaestroTableRowsPeek, FindsTheLargestDeclaredTable) {
  const struct {
    const char* text;
    size_t bytes;
    size_t rows;
  } cases[] = {
      {"f_m_ct { s_m_title ::: t m_atom[36] { i_m_x ::: 1 2 ::: } }", 4096, 36},
      {"f_m_ct { m_atom[5] { ::: } m_bond[700] { ::: } } f_m_ct { m_atom[9] { ::: } }", 4096, 700},
      {"f_m_ct { s_m_title ::: \"no table\" }", 4096, 0},
      {"f_m_ct { s_m_a ::: [12] }", 4096, 0},            // a value, not a table
      {"m_atom[] m_atom[-3] m_atom[12", 4096, 0},         // no count
      {"m_atom[99999999999999999999999]", 4096, size_t{1} << 32},
      {"f_m_ct { s_m_title ::: t m_atom[36] {", 16, 0},  // beyond the look
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const auto input = QZMaestro::MakeMaeparserInput(std::make_shared<std::istringstream>(text));
    EXPECT_EQ(c.rows, QZMaestro::PeekMaestroTableRows(*input, c.bytes));
    // Every byte still comes, once, in order; a second look sees nothing.
    EXPECT_EQ(0u, QZMaestro::PeekMaestroTableRows(*input, c.bytes));
    std::string read(text.size() + 8, '\0');
    input->read(&read[0], static_cast<std::streamsize>(read.size()));
    read.resize(static_cast<size_t>(input->gcount()));
    EXPECT_EQ(text, read);
    EXPECT_EQ(text.size(), QZMaestro::MaestroTextBytesHandedOut(*input));
  }
}

// A chain of this many atoms: maeparser gets buffers of hundreds of kilobytes for it.
QZMaestroReaderTesting::GeneratedEntry LargeEntry(size_t atoms) {
  QZMaestroReaderTesting::GeneratedEntry entry = QZMaestroReaderTesting::MakeGeneratedEntry(1);
  entry.title = "large";
  entry.elements.assign(atoms, 6);
  entry.coords.clear();
  entry.charges.assign(atoms, 0);
  entry.bonds.clear();
  for (size_t atom = 0; atom < atoms; ++atom) {
    entry.coords.push_back({static_cast<double>(atom % 4096) / 8.0,
                            static_cast<double>(atom / 4096) / 8.0, 1.0 / 8.0});
    const auto index = static_cast<uint32_t>(atom);
    if (index > 0) entry.bonds.push_back({index - 1, index, 1});
  }
  return entry;
}

// A large first entry sizes the buffers; the small entries after it read with them as well, on
// every thread count.
TEST(MaestroLargeEntries, ReadWholeWithLargeBuffers) {
  const QZMaestroReaderTesting::GeneratedEntry large = LargeEntry(40000);
  const std::string text = QZMaestroReaderTesting::MaestroFileText(
      {QZMaestroReaderTesting::EntryText(
           large, QZMaestroReaderTesting::BondTable(QZMaestroReaderTesting::StandardBondColumns(),
                                                    QZMaestroReaderTesting::BondRows(large))),
       QZMaestroReaderTesting::GoodEntryText(1), QZMaestroReaderTesting::GoodEntryText(2)});
  const std::string path = QZMaestroTesting::WriteTempMaestro("large_entry.mae", text);
  ASSERT_FALSE(path.empty());
  for (unsigned threads : {1u, 4u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    QZMaestro::QZMaestroReader reader(path, QZMaestroReaderTesting::ConfigWithThreads(threads));
    QZChem::QZGraphMol mol;
    ASSERT_TRUE(reader.Read(mol));
    QZMaestroReaderTesting::ExpectGeneratedMolecule(large, mol);
    for (int number : {1, 2}) {
      ASSERT_TRUE(reader.Read(mol));
      QZMaestroReaderTesting::ExpectGeneratedMolecule(
          QZMaestroReaderTesting::MakeGeneratedEntry(number), mol);
    }
    EXPECT_FALSE(reader.Read(mol));
  }
}

// What a carried error raises: its class, its text, and a parse error's system error and file.
std::string RaisedAfterCarrying(void (*thrower)()) {
  MaestroCarriedError carried;
  try {
    thrower();
  } catch (...) {
    carried = MaestroCarriedError::OfCurrentException();
  }
  try {
    carried.Raise();
  } catch (const QZMaestro::MaestroParseError& error) {
    return std::string("MaestroParseError: ") + error.what() + " [" +
           std::to_string(error.SystemError()) + " " + error.FileName() + "]";
  } catch (const QZMaestro::MaestroConvertError& error) {
    return std::string("MaestroConvertError: ") + error.what();
  } catch (const QZMaestro::QZMaestroError& error) {
    return std::string("QZMaestroError: ") + error.what();
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (const std::runtime_error& error) {
    const bool plain = typeid(error) == typeid(std::runtime_error);
    return std::string(plain ? "runtime_error: " : "other: ") + error.what();
  }
  return "nothing";
}

TEST(MaestroCarriedErrors, RaiseTheCaughtKindAndText) {
  const struct {
    void (*thrower)();
    const char* raised;
  } cases[] = {
      {[] { throw QZMaestro::MaestroParseError("cannot read", 2, "a.mae"); },
       "MaestroParseError: cannot read [2 a.mae]"},
      {[] { throw QZMaestro::MaestroParseError("bad text"); }, "MaestroParseError: bad text [0 ]"},
      {[] { throw QZMaestro::MaestroConvertError("bad index"); },
       "MaestroConvertError: bad index"},
      {[] { throw QZMaestro::QZMaestroError("misuse"); }, "QZMaestroError: misuse"},
      {[] { throw std::bad_alloc(); }, "bad_alloc"},
      {[] { throw std::logic_error("logic"); }, "runtime_error: logic"},
      {[] { throw 5; }, "runtime_error: unknown error while reading a Maestro entry"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.raised, RaisedAfterCarrying(c.thrower));
}

}  // namespace

}  // namespace qzmaestrolargeentries_test

// The stream that maeparser reads through (qzmaestroparserinput.h), with maeparser itself as the
// oracle: escapes wherever its reads end read as in one read, a text that ends inside an escape
// gets maeparser's own error, and a quoted value that fills whole reads is refused.
#include <memory>     // for std::make_shared, std::shared_ptr
#include <sstream>    // for std::istringstream
#include <stdexcept>  // for std::exception
#include <string>     // for std::string

#include <gtest/gtest.h>
#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader

#include "chem/model/qzgraphmol.h"          // for QZChem::QZGraphMol
#include "maestro/qzmaestroentryreader.h"   // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"        // for MaestroParseError
#include "maestro/qzmaestroparserinput.h"   // for MakeMaeparserInput
#include "maestro/qzmaestroreader.h"        // for QZMaestroReader
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestroparserinput_test {

namespace {

using QZMaestro::MaestroParseError;

// Quoted block properties and table cells with escaped quotes and backslashes, among braces,
// comments and "<>".
const char kEscapedText[] = R"({ s_m_m2io_version ::: 2.0.0 }
f_m_ct {
 s_m_title s_m_b i_m_c r_m_d b_m_e s_m_f
 :::
 "a \"q\" \\ b" x}y 12 -3.5e2 1 "t\\"
 m_atom[2] {
  # First column is Index #
  i_m_atomic_number r_m_x_coord s_m_name
  :::
  1 6 0.5 "C \"1\""
  2 8 1.5 <>
  :::
 }
 m_sub {
  s_m_z s_m_y ::: "}" "\\\"{\\" #c { } "#
  m_deeper { ::: }
 }
}
)";

// The entries maeparser reads, as it writes them back, then the text of its error if any.
std::string MaeparserBlocks(std::shared_ptr<std::istream> stream, size_t buffer_size) {
  std::string blocks;
  try {
    schrodinger::mae::Reader reader(stream, buffer_size);
    while (const auto block = reader.next("f_m_ct")) blocks += block->toString();
  } catch (const std::exception& error) {
    blocks += std::string("error: ") + error.what();
  }
  return blocks;
}

std::shared_ptr<std::istream> TextStream(const std::string& text) {
  return std::make_shared<std::istringstream>(text);
}

// Where maeparser's buffer of 19 bytes ends, the text has an escaping backslash: maeparser alone
// fails its assertion there, which ends the process.
TEST(MaestroParserInputDeathTest, MaeparserAloneDiesOnAnEscapeAtTheEndOfItsBuffer) {
  EXPECT_DEATH(MaeparserBlocks(TextStream(kEscapedText), 19), "Assertion");
}

// Through the stream, every buffer size reads what one buffer for the whole text reads.
TEST(MaestroParserInput, EscapesAtEveryReadBoundaryReadAsInOneRead) {
  const std::string whole = MaeparserBlocks(TextStream(kEscapedText), 1 << 20);
  ASSERT_EQ(std::string::npos, whole.find("error: "));
  for (size_t buffer_size = 16; buffer_size <= 400; ++buffer_size) {
    SCOPED_TRACE("buffer of " + std::to_string(buffer_size));
    EXPECT_EQ(whole, MaeparserBlocks(QZMaestro::MakeMaeparserInput(TextStream(kEscapedText)),
                                     buffer_size));
  }
}

// An entry whose title's escaped backslash is byte 16383, the last of the readers' first read,
// behind a long property: every reader gives the title whole.
TEST(MaestroParserInput, EscapeAtTheEndOfTheReadersFirstReadReadsWhole) {
  const std::string head = QZMaestroReaderTesting::MaestroHeader() +
                           "f_m_ct {\n s_m_padding\n s_m_title\n :::\n \"";
  const std::string padding(16383 - head.size() - 4, 'x');
  const std::string text = head + padding + "\" \"t\\\\y\"\n}\n";
  ASSERT_EQ('\\', text[16383]);
  const std::string path = QZMaestroTesting::WriteTempMaestro("escape_16383.mae", text);
  ASSERT_FALSE(path.empty());
  QZMaestro::MaestroReader records(path);
  QZMaestro::MaestroMol record;
  ASSERT_TRUE(records.Read(record));
  EXPECT_EQ("t\\y", record.title);
  EXPECT_EQ(padding, record.ct_properties["s_m_padding"]);
  for (unsigned threads : {1u, 2u}) {
    QZMaestro::QZMaestroReader molecules(path, QZMaestroReaderTesting::ConfigWithThreads(threads));
    QZChem::QZGraphMol mol;
    ASSERT_TRUE(molecules.Read(mol));
    EXPECT_STREQ("t\\y", static_cast<const QZChem::QZMolBase&>(mol).GetTitle());
  }
}

// maeparser would step past the end of the text onto the escaped byte; it reports the value as
// unterminated instead.
TEST(MaestroParserInput, TextEndingInsideAnEscapeIsAnUnterminatedValue) {
  QZMaestro::MaestroReader reader(TextStream("f_m_ct {\n s_m_title\n :::\n \"x\\"));
  QZMaestro::MaestroMol record;
  try {
    reader.Read(record);
    ADD_FAILURE() << "read";
  } catch (const MaestroParseError& error) {
    EXPECT_STREQ("Error reading CT block: Line 4, column 6: Unterminated quoted string at EOF.\n",
                 error.what());
  }
}

// A value of 100 escaped backslashes is longer than maeparser's later reads of 23 bytes, and one of
// them would end on an escaping backslash with no whitespace before it to move it by; with 24
// bytes none does.
TEST(MaestroParserInput, QuotedValueFillingAReadAtAnEscapeIsRefused) {
  const std::string text = "f_m_ct {\n s_m_v\n :::\n \"" + std::string(200, '\\') + "\"\n}\n";
  EXPECT_EQ("error: Maestro text at line 4: a quoted value with backslash escapes too long to "
            "read",
            MaeparserBlocks(QZMaestro::MakeMaeparserInput(TextStream(text)), 23));
  EXPECT_EQ(MaeparserBlocks(TextStream(text), 1 << 20),
            MaeparserBlocks(QZMaestro::MakeMaeparserInput(TextStream(text)), 24));
}

}  // namespace

}  // namespace qzmaestroparserinput_test

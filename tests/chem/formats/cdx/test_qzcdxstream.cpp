// The CDX object stream: the header test, object skipping, property values bounded by their
// announced length (too long, too short, strings whose style runs do not fit), record splitting,
// the title scan, the y mirror and the string property writer.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput, QZCheckCDXHeader
#include "chem/formats/cdx/qzcdxoutput.h"       // for QZChem::QZCDXOutput
#include "chem/formats/cdx/qzcdxrecord.h"       // for QZChem::QZReadCDXRecord, QZScanCDXObject
#include "chem/formats/cdx/qzflip2d.h"          // for QZChem::QZFlip2DYCoords
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"            // for QZChem::QZNewMolBase
#include "foundation/qzsstream.h"               // for QZPlatform::qzisstream
#include "tests/chem/formats/cdx/qzcdxtesting.h"  // for QZCDXTesting::Header
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzcdxstream_test {

namespace test_qzcdxstream {

using namespace QZCDXTesting;

namespace {

// An input over bytes, with the messages it gives recorded.
struct Input {
  explicit Input(const std::string& bytes) : data(bytes), scope(handler) {
    stream = std::make_unique<QZPlatform::qzisstream>();
    stream->OpenBuffer(data.data(), data.size(), false);
    in = std::make_unique<QZChem::QZCDXInput>(*stream, "\"test.cdx\"");
  }
  std::string data;
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope;
  std::unique_ptr<QZPlatform::qzisstream> stream;
  std::unique_ptr<QZChem::QZCDXInput> in;
};

}  // namespace

TEST(CDXStream, HeaderTest) {
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
    const char* said;  // "" for no message
  };
  const Case cases[] = {
      {"no bytes left: the plain end of the input", "", false, ""},
      {"a cut header", Header().substr(0, 10), false, "CDX file header truncated!"},
      {"another magic", "XjCD" + Header().substr(4), false, "Incorrect CDX file magic number"},
      {"another version", Header("0101"), true, "Unrecognized CDX file version number\n"},
      {"the header as written", Header(), true, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Input input(row.bytes);
    EXPECT_EQ(QZChem::QZCheckCDXHeader(*input.in), row.accepted);
    const auto texts = input.handler.Texts();
    if (*row.said) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], row.said);
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

TEST(CDXStream, SkipsAnObjectWithALongProperty) {
  // An object (its start tag already read) holding a property of the 32-bit length 70000 and a
  // nested object, then a byte that must come next.
  const std::string object = U32(7) + U16(0x0123) + U16(0xFFFF) + U32(70000) +
                             std::string(70000, 'x') + Begin(0x8004, 8) + End() + End() + "!";
  Input input(object);
  EXPECT_TRUE(QZChem::QZSkipCDXObject(*input.in));
  EXPECT_EQ(input.stream->GetChar(), '!');
  Input cut(object.substr(0, 100));
  EXPECT_FALSE(QZChem::QZSkipCDXObject(*cut.in));
  // The property's data ends early: the skip starts at 12, after the id, the tag and both lengths.
  EXPECT_TRUE(cut.handler.Has("Error: ReadCDX failed at position: 12 reading \"test.cdx\""));
}

TEST(CDXStream, PropertyValuesStayInsideTheirAnnouncedLength) {
  struct Case {
    const char* what;
    std::string data;  // the property's data, followed in the input by "!"
    QZChem::QZCDXValue outcome;
    uint16_t value;
  };
  const Case cases[] = {
      {"the size of the table", U16(0x1234), QZChem::QZCDXValue::Read, 0x1234},
      {"more bytes than the value: the rest is skipped", U16(0x1234) + "abc",
       QZChem::QZCDXValue::Read, 0x1234},
      {"fewer bytes than the value: refused and skipped", "a", QZChem::QZCDXValue::Skipped, 0},
      {"no bytes", "", QZChem::QZCDXValue::Skipped, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Input input(row.data + "!");
    QZChem::QZCDXPropertyData data(*input.in, 0x0420, static_cast<uint32_t>(row.data.size()));
    uint16_t value = 0;
    EXPECT_EQ(data.ReadUInt16(value), row.outcome);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(input.stream->GetChar(), '!');
    EXPECT_EQ(input.handler.Has("too few"), row.outcome == QZChem::QZCDXValue::Skipped);
  }
}

TEST(CDXStream, StringData) {
  struct Case {
    const char* what;
    std::string data;
    QZChem::QZCDXValue outcome;
    std::string text;
  };
  const Case cases[] = {
      {"no style runs", Text("abc"), QZChem::QZCDXValue::Read, "abc"},
      // A run is 10 bytes: five 16-bit values.
      {"two style runs are skipped", U16(2) + std::string(20, 's') + "abc",
       QZChem::QZCDXValue::Read, "abc"},
      {"a length of 2 + 10 runs: the empty text", U16(1) + std::string(10, 's'),
       QZChem::QZCDXValue::Read, ""},
      {"style runs beyond the property: skipped, not read on out of step", U16(9) + "abc",
       QZChem::QZCDXValue::Skipped, "old"},
      {"no room for the count", "a", QZChem::QZCDXValue::Skipped, "old"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Input input(row.data + "!");
    QZChem::QZCDXPropertyData data(*input.in, 0x0008, static_cast<uint32_t>(row.data.size()));
    std::string text = "old";
    EXPECT_EQ(data.ReadString(text), row.outcome);
    EXPECT_EQ(text, row.text);
    EXPECT_EQ(input.stream->GetChar(), '!');
  }
}

TEST(CDXStream, AnnouncedStringLengthIsBoundedByTheBytesPresent) {
  // A tiny input announcing a text of nearly 4 GB fails when the bytes run out; the text holds
  // only what arrived.
  Input input(Text("abc"));
  QZChem::QZCDXPropertyData data(*input.in, 0x0008, 0xFFFFFFF0u);
  std::string text;
  EXPECT_EQ(data.ReadString(text), QZChem::QZCDXValue::Failed);
  EXPECT_LE(text.size(), 3u);
  EXPECT_TRUE(input.handler.Has("Error: ReadData failed at position"));
}

TEST(CDXStream, ElementListOfNoValuesIsRefused) {
  Input none(U16(0));
  EXPECT_EQ(QZChem::QZCDXPropertyData(*none.in, 0x0403, 2).SkipElementList(),
            QZChem::QZCDXValue::Failed);
  EXPECT_TRUE(none.handler.Has("Error: ReadData failed due to 0 valued parameter"));
  // A count of -2 names two values.
  Input two(U16(0xFFFE) + U16(6) + U16(7) + "!");
  EXPECT_EQ(QZChem::QZCDXPropertyData(*two.in, 0x0403, 6).SkipElementList(),
            QZChem::QZCDXValue::Read);
  EXPECT_EQ(two.stream->GetChar(), '!');
}

TEST(CDXStream, RecordSplitting) {
  const std::string doc = Document(Node(1, 0, 0));
  struct Case {
    const char* what;
    std::string input;
    size_t records;
  };
  const Case cases[] = {
      {"two documents back to back", doc + doc, 2},
      {"one document", doc, 1},
      {"a document without its last end tag ends with the input", doc.substr(0, doc.size() - 2),
       1},
      {"a document cut inside an object", doc.substr(0, doc.size() - 6), 0},
      {"fewer bytes than a header", doc.substr(0, 20), 0},
      // Drawing programs pad files with zero bytes after the last document.
      {"zero padding after the last document", doc + std::string(7, '\0'), 1},
      {"zero padding between documents", doc + std::string(3, '\0') + doc, 2},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Input input(row.input);
    size_t records = 0;
    while (std::unique_ptr<std::string> record = QZChem::QZReadCDXRecord(*input.stream)) {
      if (records == 0) {
        EXPECT_EQ(record->substr(0, 28), Header());
      }
      ++records;
    }
    EXPECT_EQ(records, row.records);
  }
  Input both(doc + doc);
  EXPECT_EQ(*QZChem::QZReadCDXRecord(*both.stream), doc);
}

TEST(CDXStream, TitleScanTakesOnlyTheDocumentLevelName) {
  const std::string fragmentName = Prop(0x0008, Text("inner"));
  const std::string record = Header() + Begin(0x8000, 1) + Prop(0x0008, Text("first")) +
                             Begin(0x8001, 2) + Begin(0x8003, 3) + fragmentName + End() + End() +
                             Prop(0x0008, Text("outer")) + End();
  Input input(record);
  std::string title;
  EXPECT_TRUE(QZChem::QZScanCDXObject(*input.in, title));
  EXPECT_EQ(title, "outer");
  QZChem::QZCDXTokenizer tokenizer;
  EXPECT_EQ(tokenizer.GetTitle(record), "outer");
  EXPECT_EQ(tokenizer.GetTitle("not a record"), "");
}

TEST(CDXStream, FlipMirrorsYAboutTheMean) {
  const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  for (const float y : {1.0f, 2.0f, 6.0f}) {
    const float xyz[3] = {y * 10.0f, y, 0.5f};
    mol->SetCoords(mol->NewAtom(6), xyz);
  }
  mol->SetDimension(3);
  QZChem::QZFlip2DYCoords(*mol);
  float coords[9];
  mol->GetCoords(coords);
  EXPECT_EQ(coords[1], 1.0f) << "a 3D molecule is not mirrored";
  mol->SetDimension(2);
  QZChem::QZFlip2DYCoords(*mol);
  mol->GetCoords(coords);
  const float expected[9] = {10.0f, 5.0f, 0.5f, 20.0f, 4.0f, 0.5f, 60.0f, 0.0f, 0.5f};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(coords[i], expected[i]) << i;
}

TEST(CDXStream, FlipCoversAtomIndicesBeyondTheAtomCount) {
  // A deleted atom keeps its index until the molecule is swept: the live atoms 0, 2 and 3 need
  // room up to index 3, one past what their count would give.
  const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  std::vector<QZChem::QZAtomBase*> atoms;
  for (const float y : {1.0f, 9.0f, 2.0f, 6.0f}) {
    const float xyz[3] = {0.0f, y, 0.0f};
    atoms.push_back(mol->NewAtom(6));
    mol->SetCoords(atoms.back(), xyz);
  }
  mol->SetDimension(2);
  ASSERT_TRUE(mol->DeleteAtom(atoms[1]));
  ASSERT_EQ(mol->GetMaxAtomIdx(), 4u);
  QZChem::QZFlip2DYCoords(*mol);
  const float expected[4] = {5.0f, 0.0f, 4.0f, 0.0f};
  for (const size_t i : {0u, 2u, 3u}) {
    float xyz[3];
    mol->GetCoords(atoms[i], xyz);
    EXPECT_EQ(xyz[1], expected[i]) << i;
  }
}

TEST(CDXStream, StringPropertyWriter) {
  QZChem::QZCDXOutput out;
  EXPECT_TRUE(out.PutPropertyString(0x0008, "abc"));
  EXPECT_EQ(out.Bytes(), U16(0x0008) + U16(5) + U16(0) + "abc");
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZChem::QZCDXOutput empty;
  EXPECT_FALSE(empty.PutPropertyString(0x0008, ""));
  EXPECT_TRUE(handler.Has("Error: WriteData failed due to 0 valued parameter"));
}

}  // namespace test_qzcdxstream

}  // namespace qzcdxstream_test

/*
 * Converts grids between objects in memory, grid file images and JSON text, for single grids and
 * for vectors of optional grids. The handler methods at the end only forward to the templates
 * above them, and those reach whatever differs between scalar and skew grids through GridKind.
 * Conversions between bytes and JSON always pass through grid objects. Failure to produce an image
 * travels as empty bytes, which VectorToBytes stores as a null element. The four handlers are
 * registered during static initialisation.
 */
#include "grid/qzgridfieldtypes.h"

#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include <rapidjson/document.h>      // for rapidjson::Document
#include <rapidjson/stringbuffer.h>  // for rapidjson::StringBuffer

#include "dataflow/qzcompactcodec.h"    // for QZDataFlow::QZCompactWriter, QZCompactReader
#include "foundation/qzjsondata.h"      // for QZSystem::QZJSONValueToText
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetArray
#include "foundation/qzsstream.h"       // for QZPlatform::qzosstream, qzisstream
#include "grid/qzgridfile.h"            // for QZSystem::QZWriteScalarGridToStream
#include "grid/qzgridjson.h"            // for QZSystem::QZScalarGridToJSONString

namespace QZDataFlow {

namespace {

using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// The grid-kind operations the four handlers share.
template <class Grid>
struct GridKind;

// The primary template is declared but not defined, so using the shared templates with another
// grid type fails to compile until it has a specialisation.
template <>
struct GridKind<QZScalarGrid> {
  static bool Write(QZPlatform::qzostream& out, const QZScalarGrid& grid) {
    // Write and Read must name the same file type: ReadImage gets bare bytes and has no other way
    // to choose a format.
    return QZSystem::QZWriteScalarGridToStream(out, grid, QZSystem::QZGridFileType::Grd);
  }
  static bool Read(QZPlatform::qzistream& in, QZScalarGrid& grid) {
    return QZSystem::QZReadScalarGridFromStream(in, grid, QZSystem::QZGridFileType::Grd);
  }
  static std::string ToJSON(const QZScalarGrid& grid) {
    return QZSystem::QZScalarGridToJSONString(grid, QZSystem::QZGridJSONDefaultFlavor);
  }
  static bool FromJSON(QZScalarGrid& grid, const std::string& text) {
    return QZSystem::QZScalarGridFromJSONString(grid, text);
  }
};

template <>
struct GridKind<QZSkewGrid> {
  static bool Write(QZPlatform::qzostream& out, const QZSkewGrid& grid) {
    return QZSystem::QZWriteSkewGridToStream(out, grid, QZSystem::QZGridFileType::Grd);
  }
  static bool Read(QZPlatform::qzistream& in, QZSkewGrid& grid) {
    return QZSystem::QZReadSkewGridFromStream(in, grid, QZSystem::QZGridFileType::Grd);
  }
  static std::string ToJSON(const QZSkewGrid& grid) {
    return QZSystem::QZSkewGridToJSONString(grid, QZSystem::QZGridJSONDefaultFlavor);
  }
  static bool FromJSON(QZSkewGrid& grid, const std::string& text) {
    return QZSystem::QZSkewGridFromJSONString(grid, text);
  }
};

// The file image of a grid; empty when it could not be written.
template <class Grid>
QZBytes FileImage(const Grid& grid) {
  const auto out = std::make_unique<QZPlatform::qzosstream>();
  // The stream is asked as well as the writer, so an image cut short by a stream failure is not
  // returned as a good one.
  if (!GridKind<Grid>::Write(*out, grid) || out->Failed()) return QZBytes();
  const std::string bytes = out->Str();
  return QZBytes(bytes.begin(), bytes.end());
}

// A grid read from a file image; false for bytes that hold none (empty bytes included).
template <class Grid>
bool ReadImage(const QZBytes& bytes, Grid& grid) {
  if (bytes.empty()) return false;
  const auto in = std::make_unique<QZPlatform::qzisstream>();
  if (!in->OpenBuffer(bytes.data(), bytes.size(), false)) return false;
  return GridKind<Grid>::Read(*in, grid);
}

// The result of ReadImage is ignored, so there is always a grid to render. When the file read
// fails, a scalar grid is still the default one, because the file is read into a temporary skew
// grid first; a skew grid is filled in place and may hold part of the data.
template <class Grid>
std::string SingleBytesToJSON(const QZBytes& bytes) {
  Grid grid;
  ReadImage(bytes, grid);
  return GridKind<Grid>::ToJSON(grid);
}

// Stricter than the vector form: text that does not read as a grid gives empty bytes here, whereas
// VectorJSONToBytes stores whatever grid the read left.
template <class Grid>
QZBytes SingleJSONToBytes(const std::string& text) {
  Grid grid;
  return GridKind<Grid>::FromJSON(grid, text) ? FileImage(grid) : QZBytes();
}

// A grid, an absent element and another grid become the count 3, a blob, a null and a blob. A grid
// whose image cannot be written also becomes a null, so later elements keep their positions. An
// empty vector still writes its count of 0, which sets it apart from the empty bytes that
// DecodeVector refuses.
template <class Grid>
QZBytes VectorToBytes(const QZOptionalVector<Grid>& grids) {
  QZCompactWriter writer;
  writer.WriteInt(static_cast<int64_t>(grids.size()));
  for (const auto& element : grids) {
    const QZBytes image = element ? FileImage(*element) : QZBytes();
    if (image.empty()) {
      writer.WriteNull();
    } else {
      writer.WriteBlob(image);
    }
  }
  return writer.payload;
}

// Appends to grids without clearing it, so elements already there stay in front. True means only
// that there were bytes to decode: a count of 5 followed by data for two elements gives two
// elements and true, and a negative count gives none and true.
template <class Grid>
bool DecodeVector(const QZBytes& bytes, QZOptionalVector<Grid>& grids) {
  if (bytes.empty()) return false;
  QZCompactReader reader = QZCompactReader::Init(bytes);
  const int64_t count = reader.ReadInt();
  // Every element takes at least one byte: a count the data cannot hold ends with the data.
  for (int64_t i = 0; i < count && reader.HasData(); ++i) {
    // Declared inside the loop so that a null element cannot mark the next one as null.
    bool null = false;
    const QZBytes image = reader.ReadBlob(&null);
    Grid grid;
    if (!null && ReadImage(image, grid)) {
      grids.emplace_back(std::move(grid));
    } else {
      // A null and an image that cannot be read both become an absent element, which keeps the
      // index of those after it.
      grids.emplace_back();
    }
  }
  return true;
}

// A grid followed by an absent element gives the grid's object, a comma and null between brackets.
// A stored vector with no elements gives "[]", which differs from the empty text for empty bytes.
template <class Grid>
std::string VectorBytesToJSON(const QZBytes& bytes) {
  QZOptionalVector<Grid> grids;
  if (!DecodeVector(bytes, grids)) return std::string();
  std::string text = "[";
  for (size_t i = 0; i < grids.size(); ++i) {
    if (i != 0) text += ',';
    text += grids[i] ? GridKind<Grid>::ToJSON(*grids[i]) : "null";
  }
  return text + "]";
}

template <class Grid>
QZBytes VectorJSONToBytes(const std::string& text) {
  rapidjson::Document document;
  // Text that does not parse ends here with empty bytes, the same answer as for a missing or
  // malformed array below.
  if (!QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles)) {
    return QZBytes();
  }
  const auto array = QZSystem::QZJSONGetArray(document, "value", QZSystem::QZJSONPresence::Required);
  // Guards the uses of array.value that follow.
  if (!array.found || array.error) return QZBytes();
  QZOptionalVector<Grid> grids;
  // Sizing the vector once spares moving grids already stored each time it would grow.
  grids.reserve(array.value->Size());
  for (const rapidjson::Value& element : array.value->GetArray()) {
    // A null is an absent element, as the text of an absent element is null; an element that is
    // no readable grid object is stored as the grid the read left.
    if (element.IsNull()) {
      grids.emplace_back();
      continue;
    }
    // A fresh grid for each element, so an element that reads badly cannot show values from the
    // one before.
    Grid grid;
    // FromJSON takes text, so the parsed element is turned back into text and parsed again on its
    // own.
    GridKind<Grid>::FromJSON(grid, QZSystem::QZJSONValueToText(element));
    grids.emplace_back(std::move(grid));
  }
  // Sharing the encoder with ValueToBytes gives both the same layout, which DecodeVector expects.
  return VectorToBytes(grids);
}

// The registry receives ownership of the handler. The constant true lets the calls below be
// chained in one initialiser.
template <class Handler>
bool Register() {
  QZRegisterFieldTypeHandler(QZGetFieldTypeRegistry(), std::make_unique<Handler>(), 0);
  return true;
}

// && evaluates from left to right and stops at the first false, so all four handlers are
// registered only because Register returns true each time.
[[maybe_unused]] const bool kFieldTypesRegistered = Register<QZFieldType<QZScalarGrid>>() &&
                                          Register<QZVectorFieldType<QZScalarGrid>>() &&
                                          Register<QZFieldType<QZSkewGrid>>() &&
                                          Register<QZVectorFieldType<QZSkewGrid>>();

}  // namespace

std::string QZFieldType<QZScalarGrid>::BytesToJSON(const QZBytes& bytes) const {
  return SingleBytesToJSON<QZScalarGrid>(bytes);
}
QZBytes QZFieldType<QZScalarGrid>::JSONToBytes(const std::string& text) const {
  return SingleJSONToBytes<QZScalarGrid>(text);
}
// value must point to a live QZScalarGrid: the cast from void* checks nothing and the pointer is
// dereferenced at once.
QZBytes QZFieldType<QZScalarGrid>::ValueToBytes(const void* value) const {
  return FileImage(*static_cast<const QZScalarGrid*>(value));
}

std::string QZFieldType<QZSkewGrid>::BytesToJSON(const QZBytes& bytes) const {
  return SingleBytesToJSON<QZSkewGrid>(bytes);
}
QZBytes QZFieldType<QZSkewGrid>::JSONToBytes(const std::string& text) const {
  return SingleJSONToBytes<QZSkewGrid>(text);
}
QZBytes QZFieldType<QZSkewGrid>::ValueToBytes(const void* value) const {
  return FileImage(*static_cast<const QZSkewGrid*>(value));
}

std::string QZVectorFieldType<QZScalarGrid>::BytesToJSON(const QZBytes& bytes) const {
  return VectorBytesToJSON<QZScalarGrid>(bytes);
}
QZBytes QZVectorFieldType<QZScalarGrid>::JSONToBytes(const std::string& text) const {
  return VectorJSONToBytes<QZScalarGrid>(text);
}
// Here value must point to the whole QZOptionalVector, not to a single grid as in QZFieldType.
QZBytes QZVectorFieldType<QZScalarGrid>::ValueToBytes(const void* value) const {
  return VectorToBytes(*static_cast<const QZOptionalVector<QZScalarGrid>*>(value));
}

std::string QZVectorFieldType<QZSkewGrid>::BytesToJSON(const QZBytes& bytes) const {
  return VectorBytesToJSON<QZSkewGrid>(bytes);
}
QZBytes QZVectorFieldType<QZSkewGrid>::JSONToBytes(const std::string& text) const {
  return VectorJSONToBytes<QZSkewGrid>(text);
}
QZBytes QZVectorFieldType<QZSkewGrid>::ValueToBytes(const void* value) const {
  return VectorToBytes(*static_cast<const QZOptionalVector<QZSkewGrid>*>(value));
}

// Gives code outside this file access to the template in the unnamed namespace; decoded grids are
// added after those the caller already holds.
bool QZDecodeScalarGridVector(const QZBytes& bytes, QZOptionalVector<QZScalarGrid>& grids) {
  return DecodeVector(bytes, grids);
}

bool QZDecodeSkewGridVector(const QZBytes& bytes, QZOptionalVector<QZSkewGrid>& grids) {
  return DecodeVector(bytes, grids);
}

}  // namespace QZDataFlow

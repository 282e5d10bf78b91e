/*
 * Turns scalar and skew grids into JSON grid objects and reads them back. Writing opens the object
 * with its type and version, adds the unit cell for a skew grid, and leaves the remaining members
 * to one template shared by both kinds. Reading from text parses it, checks the type and the unit
 * cell, clears the caller's grid and hands the members to a second shared template. A skew grid
 * gets its cell last, because setting it needs the point counts that the body has just set. Reads
 * fill the caller's grid directly, so a late failure leaves it partly filled.
 */
#include "grid/qzgridjson.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/stringbuffer.h>  // for rapidjson::StringBuffer

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzjsondata.h"  // for QZSystem::QZWriteJSONData, QZJSONEscapeAngleBracketsFlag
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument, QZJSONCheckVersion
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetString, QZJSONGetArray
#include "foundation/qzjsonwriting.h"   // for QZSystem::QZRoundToResolution, QZEscapeAngleBrackets

namespace QZSystem {

namespace {

// The index is the grid type number, and the same table serves both directions, so reordering it
// changes the meaning of numbers and of texts already written.
constexpr const char* kGridTypeNames[] = {"Generic",  "Electrostatic", "Vorn",
                                          "RegularMap", "DifferenceMap", "XJ"};
// Bounds both lookups in kGridTypeNames, so it must grow with that table.
constexpr int kGridTypeCount = 6;

// Sorted, as the generic-data code searches it by bisection.
constexpr const char* kGridKeys[] = {"center", "dimensions", "gridtype", "qzhint", "resolution",
                                     "title",  "type",       "unitcell", "values", "version"};
// The 10 is the length of kGridKeys and must follow it when a key is added.
constexpr QZJSONReservedKeys kReserved = {kGridKeys, 10};

// Steps per unit: 100000 keeps five decimals, so 1.2345678 is written as 1.23457.
constexpr int kGeometryResolution = 100000;
// Eight decimals, so a value smaller in size than half of 1e-8 is written as zero.
constexpr int kValueResolution = 100000000;
// The flavor bit that makes WriteBody append generic data. The default flavor 17303 is 0x4397,
// which has this bit set but not 0x800, the one for escaping.
constexpr uint32_t kGenericDataFlavor = 0x200;

// Rounding happens in double, after widening. The float nearest 0.1 is about 0.10000000149 as a
// double, and rounding to eight decimals brings it back to 0.1 instead of writing the float's
// noise digits.
void WriteRounded(QZJSONWriter& writer, float value, int resolution) {
  writer.Double(QZRoundToResolution(static_cast<double>(value), resolution));
}

// The six numbers keep the order of GetUnitCell; QZReadSkewGridObject passes them to SetUnitCell
// in that same order.
void WriteUnitCell(QZJSONWriter& writer, const QZSkewGrid& grid) {
  float cell[6];
  grid.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  writer.Key("unitcell");
  writer.StartArray();
  for (float value : cell) WriteRounded(writer, value, kGeometryResolution);
  writer.EndArray();
}

// The values a grid object carries: a scalar grid's array, a skew grid's float channel 0 (also
// for a single point, which QZSkewGrid::GetValues does not count as values).
const float* ValuesOf(const QZScalarGrid& grid) { return grid.GetValues(); }
const float* ValuesOf(const QZSkewGrid& grid) {
  return grid.GetValues() ? grid.GetValues()
         : grid.GetSize() == 1 ? grid.GetFizzGrid().GetFloatGrid().GetValues()
                               : nullptr;
}

// The members after "type" and "unitcell".
template <class Grid>
void WriteBody(QZJSONWriter& writer, const Grid& grid, uint32_t flavor) {
  if (grid.HasTitle()) {
    // A copy, since escaping edits the string in place and the grid is const.
    std::string title = grid.GetTitle();
    if (flavor & QZJSONEscapeAngleBracketsFlag) QZEscapeAngleBrackets(title);
    writer.Key("title");
    writer.String(title.data(), static_cast<rapidjson::SizeType>(title.size()));
  }
  // Type 0, "Generic", is expressed by leaving the member out; ReadBody then leaves the grid's
  // type as it is.
  if (grid.GetGridType() != 0) {
    writer.Key("gridtype");
    writer.String(QZGridTypeToText(grid.GetGridType()));
  }
  writer.Key("center");
  writer.StartArray();
  WriteRounded(writer, grid.GetXMid(), kGeometryResolution);
  WriteRounded(writer, grid.GetYMid(), kGeometryResolution);
  WriteRounded(writer, grid.GetZMid(), kGeometryResolution);
  writer.EndArray();
  writer.Key("dimensions");
  writer.StartArray();
  writer.Uint(grid.GetXDim());
  writer.Uint(grid.GetYDim());
  writer.Uint(grid.GetZDim());
  writer.EndArray();
  writer.Key("resolution");
  WriteRounded(writer, grid.GetSpacing(), kGeometryResolution);
  // A null pointer drops the member altogether rather than writing an empty array.
  if (const float* values = ValuesOf(grid)) {
    writer.Key("values");
    writer.StartArray();
    for (uint32_t i = 0; i < grid.GetSize(); ++i) WriteRounded(writer, values[i], kValueResolution);
    writer.EndArray();
  }
  if (flavor & kGenericDataFlavor) QZWriteJSONData(writer, grid, kReserved, flavor);
}

// Leaves the object open: the caller adds its members and must call EndObject.
void StartGridObject(QZJSONWriter& writer) {
  writer.StartObject();
  writer.Key("type");
  writer.String("grid");
  writer.Key("version");
  writer.String(QZJSONReaderVersion.data(),
                static_cast<rapidjson::SizeType>(QZJSONReaderVersion.size()));
}

// The array member key, when it holds exactly n elements.
const rapidjson::Value* SizedArray(const rapidjson::Value& object, const char* key, uint32_t n,
                                   bool withActualSize) {
  // The result points into the parsed document, so it is valid only as long as that document is.
  const QZJSONResult<const rapidjson::Value*> array =
      QZJSONGetArray(object, key, QZJSONPresence::Required);
  if (!array.found || array.error) return nullptr;
  if (array.value->Size() != n) {
    // The flag only picks the wording: float arrays report the size found, unsigned arrays do not.
    if (withActualSize) {
      QZErrorHandler::Warning("grid.%s must be an array of size %d, got %d instead", key,
                              static_cast<int>(n), static_cast<int>(array.value->Size()));
    } else {
      QZErrorHandler::Warning("grid.%s must be an array of size %d", key, static_cast<int>(n));
    }
    return nullptr;
  }
  return array.value;
}

// Title and grid type are optional and set as soon as they are read; the version and the numeric
// members are required. The numbers go into locals first, so a bad centre or value array fails
// before the grid's geometry is touched, though a new title may already be in place.
template <class Grid>
bool ReadBody(Grid& grid, const rapidjson::Value& object, bool withData) {
  const QZJSONResult<std::string> version =
      QZJSONGetString(object, "version", QZJSONPresence::Required);
  if (!version.found || version.error || !QZJSONCheckVersion(version.value)) return false;
  const QZJSONResult<std::string> title = QZJSONGetString(object, "title", QZJSONPresence::Optional);
  if (title.error) return false;
  if (title.found) grid.SetTitle(title.value);
  const QZJSONResult<std::string> gridType =
      QZJSONGetString(object, "gridtype", QZJSONPresence::Optional);
  if (gridType.error) return false;
  if (gridType.found) grid.SetGridType(QZGridTypeFromText(gridType.value));
  const QZJSONResult<double> resolution =
      QZJSONGetDouble(object, "resolution", QZJSONPresence::Required);
  if (!resolution.found || resolution.error) return false;
  float center[3];
  uint32_t counts[3];
  if (!QZJSONGetFloatArray(object, "center", center, 3) ||
      !QZJSONGetUIntArray(object, "dimensions", counts, 3)) {
    return false;
  }
  // The product as the grid's 32-bit size; a product past it is refused by SetDimensions below.
  // The values are taken only after their count was checked, so a hostile count allocates nothing.
  const uint32_t n = counts[0] * counts[1] * counts[2];
  // Must stay ahead of the vector, whose size comes from the text. For dimensions 10, 10, 10 it
  // demands exactly 1000 elements.
  if (!SizedArray(object, "values", n, true)) return false;
  std::vector<float> values(n);
  if (!QZJSONGetFloatArray(object, "values", values.data(), n)) return false;
  // The dimensions go in before the values, because SetValues is given n values for the size they
  // define. The chain stops at the first refusal and keeps the earlier settings.
  if (!grid.SetMid(center[0], center[1], center[2]) ||
      !grid.SetDimensions(counts[0], counts[1], counts[2]) ||
      !grid.SetSpacing(static_cast<float>(resolution.value)) || !grid.SetValues(values.data(), n)) {
    return false;
  }
  return !withData || QZReadJSONData(grid, object, kReserved);
}

// Taking the object writer as a function pointer lets both grid kinds share this code. The 256 is
// only the buffer's starting capacity; it grows as needed.
template <class Grid>
std::string ToText(const Grid& grid, uint32_t flavor,
                   void (*write)(QZJSONWriter&, const Grid&, uint32_t)) {
  rapidjson::StringBuffer buffer(nullptr, 256);
  QZJSONWriter writer(buffer);
  write(writer, grid, flavor);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Parses text and checks its "type" is "grid"; the document is filled either way.
bool ParseGridDocument(rapidjson::Document& document, const std::string& text) {
  if (!QZJSONParseDocument(document, text, QZJSONAnyDoubles)) return false;
  const QZJSONResult<std::string> type = QZJSONGetString(document, "type", QZJSONPresence::Required);
  if (!type.found || type.error) return false;
  if (type.value != "grid") {
    QZErrorHandler::Warning("JSON: Top level document must be \"type\":\"%s\"", "grid");
    return false;
  }
  return true;
}

}  // namespace

// The range check also guards the array index. A bad number still yields a name, so the object
// being written stays complete.
const char* QZGridTypeToText(int gridType) {
  if (gridType >= 0 && gridType < kGridTypeCount) return kGridTypeNames[gridType];
  QZErrorHandler::Warning("JSON: encodeGridType: %d is not a valid value, ignored", gridType);
  return kGridTypeNames[0];
}

// "XJ" gives 5, while "xj" warns and gives 0. Since "Generic" is 0 too, the result alone does not
// tell an unknown name from that one.
int QZGridTypeFromText(const std::string& text) {
  for (int i = 0; i < kGridTypeCount; ++i) {
    if (text == kGridTypeNames[i]) return i;
  }
  QZErrorHandler::Warning("JSON: decodeGridType: %s is not a valid value, ignored", text.c_str());
  return 0;
}

void QZWriteScalarGridObject(QZJSONWriter& writer, const QZScalarGrid& grid, uint32_t flavor) {
  StartGridObject(writer);
  WriteBody(writer, grid, flavor);
  writer.EndObject();
}

void QZWriteSkewGridObject(QZJSONWriter& writer, const QZSkewGrid& grid, uint32_t flavor) {
  StartGridObject(writer);
  WriteUnitCell(writer, grid);
  WriteBody(writer, grid, flavor);
  writer.EndObject();
}

bool QZReadScalarGridJSON(QZScalarGrid& grid, const rapidjson::Value& object, bool withData) {
  return ReadBody(grid, object, withData);
}

bool QZReadSkewGridJSON(QZSkewGrid& grid, const rapidjson::Value& object, bool withData) {
  return ReadBody(grid, object, withData);
}

bool QZJSONGetFloatArray(const rapidjson::Value& object, const char* key, float* values,
                         uint32_t n) {
  const rapidjson::Value* array = SizedArray(object, key, n, true);
  if (!array) return false;
  for (uint32_t i = 0; i < n; ++i) {
    const rapidjson::Value& element = (*array)[i];
    // Integers count as numbers, so 1 is accepted as 1.0. Elements before a bad one have already
    // been stored in values.
    if (!element.IsNumber()) {
      QZErrorHandler::Warning("grid.%s[%d] must be a number", key, static_cast<int>(i));
      return false;
    }
    values[i] = static_cast<float>(element.GetDouble());
  }
  return true;
}

bool QZJSONGetUIntArray(const rapidjson::Value& object, const char* key, uint32_t* values,
                        uint32_t n) {
  const rapidjson::Value* array = SizedArray(object, key, n, false);
  if (!array) return false;
  for (uint32_t i = 0; i < n; ++i) {
    const rapidjson::Value& element = (*array)[i];
    // Refuses negative numbers, numbers written with a fraction such as 3.0, and anything above
    // 4294967295.
    if (!element.IsUint()) {
      QZErrorHandler::Warning("grid.%s[%d] must be an unsigned integer", key, static_cast<int>(i));
      return false;
    }
    values[i] = element.GetUint();
  }
  return true;
}

std::string QZScalarGridToJSONString(const QZScalarGrid& grid, uint32_t flavor) {
  return ToText(grid, flavor, &QZWriteScalarGridObject);
}

std::string QZSkewGridToJSONString(const QZSkewGrid& grid, uint32_t flavor) {
  return ToText(grid, flavor, &QZWriteSkewGridObject);
}

bool QZScalarGridFromJSONString(QZScalarGrid& grid, const std::string& text) {
  rapidjson::Document document;
  if (!ParseGridDocument(document, text)) return false;
  const QZJSONResult<const rapidjson::Value*> cell =
      QZJSONGetArray(document, "unitcell", QZJSONPresence::Optional);
  if (cell.error) return false;
  if (cell.found) {
    QZErrorHandler::Warning("JSON: Object not a scalargrid, has a unitcell key");
    return false;
  }
  // Clearing waits until the checks above have passed, so a text refused by them leaves the
  // caller's grid as it was. A failure in the body comes after it and loses the old contents.
  grid.Clear();
  return QZReadScalarGridJSON(grid, document, true);
}

bool QZReadSkewGridObject(QZSkewGrid& grid, const rapidjson::Value& object) {
  float cell[6];
  // The body has to come first: the dimensions passed to SetUnitCell are those it has just set. A
  // cell without exactly six numbers is therefore refused only after the body has been stored.
  return QZReadSkewGridJSON(grid, object, true) && QZJSONGetFloatArray(object, "unitcell", cell, 6) &&
         grid.SetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5], grid.GetXDim(),
                          grid.GetYDim(), grid.GetZDim());
}

bool QZSkewGridFromJSONString(QZSkewGrid& grid, const std::string& text) {
  rapidjson::Document document;
  if (!ParseGridDocument(document, text)) return false;
  // Tests only that the cell is present and an array, so that a text without one is refused before
  // the grid is cleared.
  const QZJSONResult<const rapidjson::Value*> cell =
      QZJSONGetArray(document, "unitcell", QZJSONPresence::Required);
  if (!cell.found || cell.error) return false;
  grid.Clear();
  return QZReadSkewGridObject(grid, document);
}

}  // namespace QZSystem

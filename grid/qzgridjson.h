// Grids as JSON objects: {"type":"grid","version":"0.91", ["unitcell"], ["title"], ["gridtype"],
// "center", "dimensions", "resolution", ["values"], generic data...}. Numbers are rounded before
// they are written: centre, resolution and unit cell to 1e-5, values to 1e-8. The same object
// serves the data-flow grid fields, grids held as generic data and arrays of grids.
#ifndef QZ_GRID_QZGRIDJSON_H
#define QZ_GRID_QZGRIDJSON_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include <rapidjson/document.h>  // for rapidjson::Value

#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter
#include "grid/qzscalargrid.h"        // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"          // for QZSystem::QZSkewGrid

namespace QZSystem {

// The flavor the data-flow fields and the JSON handlers write with: generic data included, angle
// brackets not escaped.
inline constexpr uint32_t QZGridJSONDefaultFlavor = 17303;

// "Generic", "Electrostatic", "Vorn", "RegularMap", "DifferenceMap", "XJ" for 0 to 5; any other
// value warns "JSON: encodeGridType: %d is not a valid value, ignored" and gives "Generic".
const char* QZGridTypeToText(int gridType);
// The exact, case-sensitive name; anything else warns "JSON: decodeGridType: %s is not a valid
// value, ignored" and gives 0.
int QZGridTypeFromText(const std::string& text);

// One grid object. flavor bit 0x200 appends the grid's generic data, bit 0x800 escapes '<' and
// '>' of the title. A skew grid writes "values" whenever it holds a value, a single point too.
void QZWriteScalarGridObject(QZJSONWriter& writer, const QZScalarGrid& grid, uint32_t flavor);
void QZWriteSkewGridObject(QZJSONWriter& writer, const QZSkewGrid& grid, uint32_t flavor);

// The body of a grid object (not "type", nor the skew grid's "unitcell") into grid; with withData
// also the members that are no grid keys, as generic data. False at the first member that is
// missing, malformed or refused by the grid, after a warning; what was set before stays set.
bool QZReadScalarGridJSON(QZScalarGrid& grid, const rapidjson::Value& object, bool withData);
bool QZReadSkewGridJSON(QZSkewGrid& grid, const rapidjson::Value& object, bool withData);

// The array member key of exactly n numbers (floats) or unsigned 32-bit integers. A missing or
// non-array member, another size ("grid.%s must be an array of size %d, got %d instead", for
// unsigned arrays "grid.%s must be an array of size %d") or a bad element ("grid.%s[%d] must be a
// number", "grid.%s[%d] must be an unsigned integer") warns and gives false.
bool QZJSONGetFloatArray(const rapidjson::Value& object, const char* key, float* values,
                         uint32_t n);
bool QZJSONGetUIntArray(const rapidjson::Value& object, const char* key, uint32_t* values,
                        uint32_t n);

// The grid object of grid as compact text.
std::string QZScalarGridToJSONString(const QZScalarGrid& grid, uint32_t flavor);
std::string QZSkewGridToJSONString(const QZSkewGrid& grid, uint32_t flavor);

// A text holding one grid object, "type" "grid", into grid (cleared first). A scalar grid refuses
// an object with "unitcell" ("JSON: Object not a scalargrid, has a unitcell key"); a skew grid needs
// one, of six numbers, and takes its cell with the object's point counts.
bool QZScalarGridFromJSONString(QZScalarGrid& grid, const std::string& text);
bool QZSkewGridFromJSONString(QZSkewGrid& grid, const std::string& text);

// The skew grid of an object with "unitcell": body with data, then the cell.
bool QZReadSkewGridObject(QZSkewGrid& grid, const rapidjson::Value& object);

}  // namespace QZSystem

#endif

// The JSON handlers of grids held as generic data. Scalar grids are written by their own handler
// but, like skew grids, read back by the skew-grid handler of key "grid", which tells the two
// kinds apart by "unitcell".
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Value

#include "foundation/qzbase.h"          // for QZSystem::QZBase
#include "foundation/qzbasedata.h"      // for QZSystem::QZBaseDataT, QZDataTypeId
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetArray
#include "foundation/qzjsonhandler.h"   // for QZSystem::QZJSONHandlerBase
#include "foundation/qztags.h"          // for QZSystem::QZGetTagFromStdString
#include "grid/qzgridjson.h"            // for QZSystem::QZWriteScalarGridObject

namespace QZSystem {

namespace {

template <class Value>
const Value& ValueOf(const QZBaseData& datum) {
  return static_cast<const QZBaseDataT<Value>&>(datum).GetValue();
}

// Writes the datum's grid, or each grid of its vector, as grid objects.
template <class Grid, void (*WriteObject)(QZJSONWriter&, const Grid&, uint32_t)>
class GridJSONWriting : public QZJSONHandlerBase {
 public:
  void Write(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override {
    const Grid copy(ValueOf<Grid>(datum));
    WriteObject(writer, copy, flags);
  }
  void VWrite(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override {
    writer.StartArray();
    for (const Grid& grid : ValueOf<std::vector<Grid>>(datum)) {
      const Grid copy(grid);
      WriteObject(writer, copy, flags);
    }
    writer.EndArray();
  }
  uint64_t GetTypeID() const override { return QZDataTypeId<Grid>; }
  uint64_t GetVectorTypeID() const override { return QZDataTypeId<std::vector<Grid>>; }
  uint32_t GetWriteFlags() const override { return QZGridJSONDefaultFlavor; }
};

class QZScalarGridJSONHandler : public GridJSONWriting<QZScalarGrid, &QZWriteScalarGridObject> {
 public:
  bool Read(QZBase&, const std::string&, const rapidjson::Value&) override {
    QZErrorHandler::Warning("JSON: Internal error, scalargrid Read handler called");
    return false;
  }
  bool VRead(QZBase&, const std::string&, const rapidjson::Value&, bool) override {
    QZErrorHandler::Warning("JSON: Internal error, scalargrid VRead handler called");
    return false;
  }
  std::string GetKeyName() const override { return "unused_grid"; }
};

// The optional "unitcell" of an object: false for a member that is not an array.
bool HasUnitCell(const rapidjson::Value& object, bool& present) {
  const QZJSONResult<const rapidjson::Value*> cell =
      QZJSONGetArray(object, "unitcell", QZJSONPresence::Optional);
  present = cell.found && !cell.error;
  return !cell.error;
}

// An element read as a skew grid: with "unitcell" directly, without it as a scalar grid on an
// identity cell (whose generic data are not carried over).
bool ReadAsSkewGrid(const rapidjson::Value& element, bool withCell, QZSkewGrid& grid) {
  if (withCell) return QZReadSkewGridObject(grid, element);
  QZScalarGrid scalar;
  if (!QZReadScalarGridJSON(scalar, element, true)) return false;
  grid = scalar;
  return true;
}

// Stores the grids of an array, one at a time: the first replaces the key's first entry of its
// type, the later ones are appended; with a vector, all of them at the end as one datum.
template <class Grid>
class ArrayStore {
 public:
  ArrayStore(QZBase& owner, const std::string& key, bool separate, size_t size)
      : owner_(owner), tag_(QZGetTagFromStdString(key)), separate_(separate) {
    if (!separate) grids_.reserve(size);
  }
  void Add(Grid grid) {
    if (!separate_) {
      grids_.push_back(std::move(grid));
    } else if (first_) {
      owner_.SetTypedData(tag_, grid);
    } else {
      owner_.AddTypedData(tag_, std::move(grid));
    }
    first_ = false;
  }
  void Finish() {
    if (!separate_) owner_.SetTypedData(tag_, grids_);
  }

 private:
  QZBase& owner_;
  uint32_t tag_;
  bool separate_;
  bool first_ = true;
  std::vector<Grid> grids_;
};

class QZSkewGridJSONHandler : public GridJSONWriting<QZSkewGrid, &QZWriteSkewGridObject> {
 public:
  bool Read(QZBase& owner, const std::string& key, const rapidjson::Value& object) override {
    bool withCell = false;
    if (!HasUnitCell(object, withCell)) return false;
    const uint32_t tag = QZGetTagFromStdString(key);
    if (withCell) {
      QZSkewGrid grid;
      if (!QZReadSkewGridObject(grid, object)) return false;
      owner.SetTypedData(tag, grid);
      return true;
    }
    QZScalarGrid grid;
    if (!QZReadScalarGridJSON(grid, object, true)) return false;
    owner.SetTypedData(tag, grid);
    return true;
  }

  bool VRead(QZBase& owner, const std::string& key, const rapidjson::Value& array,
             bool separate) override {
    bool anyCell = false;
    for (const rapidjson::Value& element : array.GetArray()) {
      bool withCell = false;
      if (!HasUnitCell(element, withCell)) return false;
      anyCell = anyCell || withCell;
    }
    if (anyCell) {
      ArrayStore<QZSkewGrid> store(owner, key, separate, array.Size());
      for (const rapidjson::Value& element : array.GetArray()) {
        bool withCell = false;
        HasUnitCell(element, withCell);
        QZSkewGrid grid;
        if (!ReadAsSkewGrid(element, withCell, grid)) return false;
        store.Add(std::move(grid));
      }
      store.Finish();
      return true;
    }
    ArrayStore<QZScalarGrid> store(owner, key, separate, 0);
    for (const rapidjson::Value& element : array.GetArray()) {
      QZScalarGrid grid;
      if (!QZReadScalarGridJSON(grid, element, true)) return false;
      store.Add(std::move(grid));
    }
    store.Finish();
    return true;
  }

  std::string GetKeyName() const override { return "grid"; }
};

const bool kJSONHandlersRegistered = QZRegisterJSONHandler(new QZScalarGridJSONHandler) &&
                         QZRegisterJSONHandler(new QZSkewGridJSONHandler);

}  // namespace

}  // namespace QZSystem

// The JSON handlers of molecules kept as generic data: single-conformer molecules are written as
// "type" "mol" objects and every such object is read back as a multi-conformer molecule.
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Value

#include "chem/formats/json/qzmoljson.h"  // for QZChem::QZMolToJSONValue
#include "chem/formats/json/qzmoljsonflavors.h"  // for QZChem::QZOFlavor::JSON
#include "chem/model/qzgraphmol.h"        // for QZChem::QZGraphMol
#include "chem/model/qzmol.h"             // for QZChem::QZMol
#include "chem/model/qzmoldata.h"         // for QZChem::QZAddMolDataByName
#include "foundation/qzbase.h"            // for QZSystem::QZBase
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qzjsonhandler.h"     // for QZSystem::QZJSONHandlerBase
#include "foundation/qztags.h"            // for QZSystem::QZGetTagFromStdString

namespace QZChem {

namespace {

using QZSystem::QZBaseData;
using QZSystem::QZBaseDataT;
using QZSystem::QZJSONWriter;

template <class Handle>
const Handle& HandleOf(const QZBaseData& datum) {
  return static_cast<const QZBaseDataT<Handle>&>(datum).GetValue();
}

// Writes the datum's molecule, or each molecule of its vector, as molecule objects.
template <class Handle, class Mol>
class MolJSONWriting : public QZSystem::QZJSONHandlerBase {
 public:
  void Write(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override {
    const Handle copy(HandleOf<Handle>(datum));
    QZMolToJSONValue(static_cast<const Mol&>(copy), writer, flags);
  }
  void VWrite(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override {
    writer.StartArray();
    for (const Handle& handle : HandleOf<std::vector<Handle>>(datum)) {
      const Handle copy(handle);
      QZMolToJSONValue(static_cast<const Mol&>(copy), writer, flags);
    }
    writer.EndArray();
  }
  uint64_t GetTypeID() const override { return QZSystem::QZDataTypeId<Handle>; }
  uint64_t GetVectorTypeID() const override {
    return QZSystem::QZDataTypeId<std::vector<Handle>>;
  }
  uint32_t GetWriteFlags() const override { return QZOFlavor::JSON::Default; }
};

// Serves the writer only: its objects are read by the multi-conformer handler.
class QZGraphMolJSONHandler : public MolJSONWriting<QZGraphMol, QZMolBase> {
 public:
  bool Read(QZSystem::QZBase&, const std::string&, const rapidjson::Value&) override {
    QZSystem::QZErrorHandler::Warning("JSON: Internal error, graphmol Read handler called");
    return false;
  }
  bool VRead(QZSystem::QZBase&, const std::string&, const rapidjson::Value&, bool) override {
    QZSystem::QZErrorHandler::Warning("JSON: Internal error, graphmol VRead handler called");
    return false;
  }
  std::string GetKeyName() const override { return "unused_mol"; }
};

class QZMCMolJSONHandler : public MolJSONWriting<QZMol, QZMCMolBase> {
 public:
  bool Read(QZSystem::QZBase& owner, const std::string& key,
            const rapidjson::Value& object) override {
    QZMol mol(QZMCMolType::Float);
    if (!QZMolFromJSONValue(static_cast<QZMCMolBase&>(mol), object)) return false;
    return owner.SetTypedData(QZSystem::QZGetTagFromStdString(key), mol);
  }
  bool VRead(QZSystem::QZBase& owner, const std::string& key, const rapidjson::Value& array,
             bool separate) override {
    const uint32_t tag = QZSystem::QZGetTagFromStdString(key);
    std::vector<QZMol> mols;
    mols.reserve(array.Size());
    for (const rapidjson::Value& element : array.GetArray()) {
      QZMol mol(QZMCMolType::Float);
      if (!QZMolFromJSONValue(static_cast<QZMCMolBase&>(mol), element)) return false;
      if (!separate) {
        mols.push_back(std::move(mol));
      } else if (&element == array.Begin()) {
        owner.SetTypedData(tag, mol);
      } else {
        QZAddMolDataByName(owner, key.c_str(), std::move(mol));
      }
    }
    if (!separate) owner.SetTypedData(tag, mols);
    return true;
  }
  std::string GetKeyName() const override { return "mol"; }
};

const bool kHandlersRegistered = QZSystem::QZRegisterJSONHandler(new QZGraphMolJSONHandler) &&
                         QZSystem::QZRegisterJSONHandler(new QZMCMolJSONHandler);

}  // namespace

}  // namespace QZChem

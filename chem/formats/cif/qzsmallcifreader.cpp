#include "chem/formats/cif/qzsmallcifreader.h"

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

#include "chem/formats/cif/qzcifparse.h"         // for QZChem::QZParseCIFTextOrWarn
#include "chem/formats/cif/qzsmallciflattice.h"  // for QZChem::BuildMolFromCifFileAtomSites
#include "chem/formats/cif/qzsmallcifmodel.h"    // for QZChem::CifFileModel, QZHasCifUnitCell
#include "chem/io/qzmolstream.h"                 // for QZChem::qzmolistream
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qzstringutil.h"             // for QZSystem::QZStartsWith

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// Structure blocks of the Cambridge database carry this before the refcode.
constexpr const char* kDatabasePrefix = "CSD_CIF_";
constexpr size_t kDatabasePrefixLength = 8;

// The stream names its file in double quotes; the entry name is the file's own name (without its
// folders) up to the first ".", empty without one or when the name begins with it.
std::string NameFromStream(const std::string& streamName) {
  std::string file = streamName;
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') {
    file = file.substr(1, file.size() - 2);
  }
  const size_t slash = file.find_last_of('/');
  if (slash != std::string::npos) file = file.substr(slash + 1);
  const size_t dot = file.find('.');
  if (dot == std::string::npos) return std::string();
  return file.substr(0, dot);
}

std::string EntryName(const qzmolistream& ims, const std::string& blockName) {
  std::string name = blockName;
  if (name.size() > kDatabasePrefixLength && QZSystem::QZStartsWith(name, kDatabasePrefix)) {
    name = name.substr(kDatabasePrefixLength);
  }
  // Writers that name every block alike leave the file name as the only name.
  if (name == "I" || name == "global") return NameFromStream(ims.GetStreamName());
  return name;
}

}  // namespace

bool QZReadSmallMoleculeCIF(qzmolistream& ims, QZMolBase& mol, const std::string& blockName,
                            const std::string& blockText, uint32_t flavor) {
  QZErrorHandler::Debug("Reading datablock: %s", blockName.c_str());
  gemmi::cif::Document document;
  if (!QZParseCIFTextOrWarn(
          blockText, "Failed to parse CIF file, file is potentially incomplete or corrupted: %s",
          document)) {
    return false;
  }
  if (!QZHasCifUnitCell(document)) {
    QZErrorHandler::Warning("Skipping CIF data block %s of %s: it has no unit cell",
                            blockName.c_str(), ims.GetStreamName().c_str());
    return true;
  }
  const CifFileModel model(document, EntryName(ims, blockName), flavor);
  return BuildMolFromCifFileAtomSites(model, mol);
}

}  // namespace QZChem

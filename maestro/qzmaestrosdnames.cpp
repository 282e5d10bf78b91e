// SD item names and texts to Maestro entry-property keys and back.
#include "maestro/qzmaestrosdnames.h"

#include <cmath>  // for std::isfinite

#include "chem/model/qzconfbase.h"               // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"              // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"                 // for QZChem::QZAddSDData
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qztypeid.h"                 // for QZSystem::QZTypeId
#include "maestro/qzmaestrostereoproperties.h"  // for QZMaestro::IsMaestroStereoKey
#include "maestro/qzmaestrotypeddata.h"     // for QZMaestro::ParseMaestroInteger, ParseMaestroReal
#include "maestro/qzmaestrovaluetext.h"     // for QZMaestro::MaestroIntText, ...
#include "maestro/qzmaestrowritabletext.h"  // for QZMaestro::MaestroEscapedKey, ...

namespace QZMaestro {

namespace {

// Whether the writer puts the text under a key of this type letter so that it reads back as the
// same text: booleans are written as 0 and 1, integers in decimal, reals in their shortest form.
bool TypeKeepsText(char type, const std::string& text) {
  switch (type) {
    case 'b':
      return text == "0" || text == "1";
    case 'i': {
      int32_t value = 0;
      return ParseMaestroInteger(text, value) && MaestroIntText(value) == text;
    }
    case 'r': {
      double value = 0.0;
      return ParseMaestroReal(text, value) && std::isfinite(value) &&
             MaestroShortestRealText(value) == text;
    }
    default:
      return true;
  }
}

std::string TextKey(const QZMaestroTagConverter& tags, const std::string& escaped_name) {
  return "s_" + tags.GetDefaultOwner() + "_" + escaped_name;
}

std::string KeyOf(const QZMaestroTagConverter& tags, const std::string& name,
                  const std::string& value) {
  const std::string escaped = MaestroEscapedKey(name);
  if (IsWritableMaestroKey(escaped) && TypeKeepsText(escaped[0], value)) return escaped;
  return TextKey(tags, escaped);
}

}  // namespace

std::string MaestroKeyOfSDItem(const QZMaestroTagConverter& tags, const std::string& name,
                               const std::string& value) {
  std::string key = KeyOf(tags, name, value);
  const std::string back = SDNameOfMaestroProperty(tags, key, value);
  if (back != name) {
    QZSystem::QZErrorHandler::Warning(
        "SD item '%s' is written to Maestro as '%s', which reads back as '%s'", name.c_str(),
        key.c_str(), back.c_str());
  }
  return key;
}

std::string SDNameOfMaestroProperty(const QZMaestroTagConverter& tags, const std::string& key,
                                    const std::string& sd_value) {
  const std::string prefix = TextKey(tags, "");
  if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
    const std::string name = MaestroUnescapedKey(key.substr(prefix.size()));
    if (KeyOf(tags, name, sd_value) == key) return name;
  }
  return key;
}

std::string SDValueOfMaestroProperty(const std::string& key, const std::string& text) {
  double value = 0.0;
  if (key.size() > 1 && key[0] == 'r' && key[1] == '_' && ParseMaestroReal(text, value) &&
      std::isfinite(value))
    return MaestroShortestRealText(value);
  return text;
}

void AddMaestroPropertiesAsSDData(const QZMaestroTagConverter& tags, const MaestroMol& record,
                                  QZChem::QZMolBase& mol) {
  // A multi-conformer molecule keeps a record's SD data on its conformer, as its copy from a
  // single-conformer molecule puts them.
  QZSystem::QZBase* holder = &mol;
  if (mol.IsDataType(QZSystem::QZTypeId<QZChem::QZMCMolBase>)) {
    if (QZChem::QZConfBase* active = static_cast<QZChem::QZMCMolBase&>(mol).GetActive())
      holder = active;
  }
  for (const auto& [key, text] : record.ct_properties) {
    if (IsMaestroStereoKey(key)) continue;
    const std::string value = SDValueOfMaestroProperty(key, text);
    QZChem::QZAddSDData(*holder, SDNameOfMaestroProperty(tags, key, value).c_str(), value);
  }
}

}  // namespace QZMaestro

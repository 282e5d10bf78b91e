// The text form of the site-quality record: printer and parser.
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzsitequality.h"
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qznumbertext.h"    // for QZSystem::QZFormatDouble
#include "foundation/qzparse.h"         // for QZSystem::QZParseDouble
#include "foundation/qzsplit.h"         // for QZSystem::QZSplit
#include "foundation/qzstringutil.h"    // for QZSystem::QZTrim

namespace QZBio {

namespace {

const char kRecordName[] = "TessiumSiteData";
const char kParseFailure[] = "Could not parse the tessium data string.";

// "%g": six significant digits, trailing zeros dropped, exponent form outside 1e-4 to 1e6.
std::string NumberText(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'g', 0);
  return text;
}

// ReadField accepts exactly "True" as true, so this spelling and the comparison there must change
// together.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// A text that does not parse gives 0.0, whatever the parser left in value. An unreadable DPI
// therefore becomes 0, not the 20.0 of a fresh record.
double NumberValue(const std::string& text) {
  double value = 0.0;
  return QZSystem::QZParseDouble(text, value) ? value : 0.0;
}

// Looks the key up among the numbers, then the flags, then the category names, comparing whole
// keys with case. A key found nowhere is ignored, and a key that occurs twice keeps its last
// value. A new field needs a row in one of these tables as well as a line in
// TessiumSiteDataToText.
void ReadField(TessiumSiteData& data, const std::string& key, const std::string& value) {
  struct NumberKey {
    const char* key;
    double TessiumSiteData::*field;
  };
  struct FlagKey {
    const char* key;
    bool TessiumSiteData::*field;
  };
  static const NumberKey numbers[] = {
      {"ligand_density", &TessiumSiteData::ligand_density},
      {"as_density", &TessiumSiteData::as_density},
      {"DPI", &TessiumSiteData::DPI},
      {"rfree", &TessiumSiteData::rfree},
      {"resolution", &TessiumSiteData::resolution},
  };
  static const FlagKey flags[] = {
      {"part_occupancy_ligand", &TessiumSiteData::part_occupancy_ligand},
      {"part_occupancy_protein", &TessiumSiteData::part_occupancy_protein},
      {"altconfs", &TessiumSiteData::altconfs},
      {"packing_residues", &TessiumSiteData::packing_residues},
      {"excipients", &TessiumSiteData::excipients},
      {"excipient", &TessiumSiteData::excipients},
      {"irrational_rfree", &TessiumSiteData::irrational_rfree},
      {"possible_covalent", &TessiumSiteData::possible_covalent},
      {"has_mtz", &TessiumSiteData::has_mtz},
  };
  for (const NumberKey& entry : numbers) {
    if (key == entry.key) {
      data.*entry.field = NumberValue(value);
      return;
    }
  }
  for (const FlagKey& entry : flags) {
    if (key == entry.key) {
      data.*entry.field = value == "True";
      return;
    }
  }
  // "NA" and unknown texts read as 0, which makes TessiumSiteDataFromText compute the category.
  if (key == "category" || key == "score") data.category = TessiumCategoryFromText(value);
}

}  // namespace

// The stored category is printed as it stands, without computing it again. The order of the fields
// is free for the parser, which goes by key; a default record starts
// "TessiumSiteData(ligand_density=0, as_density=0, DPI=20".
std::string TessiumSiteDataToText(const TessiumSiteData& data) {
  std::string text = kRecordName;
  text += "(ligand_density=" + NumberText(data.ligand_density);
  text += ", as_density=" + NumberText(data.as_density);
  text += ", DPI=" + NumberText(data.DPI);
  // The std::string is needed because two C strings cannot be joined with +.
  text += std::string(", part_occupancy_ligand=") + BoolText(data.part_occupancy_ligand);
  text += std::string(", part_occupancy_protein=") + BoolText(data.part_occupancy_protein);
  text += std::string(", altconfs=") + BoolText(data.altconfs);
  text += std::string(", packing_residues=") + BoolText(data.packing_residues);
  text += std::string(", excipients=") + BoolText(data.excipients);
  text += std::string(", irrational_rfree=") + BoolText(data.irrational_rfree);
  text += std::string(", possible_covalent=") + BoolText(data.possible_covalent);
  text += ", rfree=" + NumberText(data.rfree);
  text += ", resolution=" + NumberText(data.resolution);
  text += std::string(", has_mtz=") + BoolText(data.has_mtz);
  text += ", category=" + TessiumCategoryToText(data.category) + ")";
  return text;
}

// The printer writes the name at the start; text before the name is skipped. The body between the
// parentheses must be there: fewer than two characters after the name count as unusable. A piece
// without "=" has no value and is ignored.
TessiumSiteData TessiumSiteDataFromText(const std::string& text) {
  TessiumSiteData data;
  // sizeof also counts the terminating zero, hence 16 - 1 = 15.
  const size_t nameLength = sizeof(kRecordName) - 1;
  const size_t at = text.size() < nameLength ? std::string::npos : text.find(kRecordName);
  // A found name lies wholly inside the text, so the unsigned subtraction cannot wrap; npos has to
  // be tested first.
  if (at == std::string::npos || text.size() - at - nameLength < 2) {
    QZSystem::QZErrorHandler::Warning("%s", kParseFailure);
    return data;
  }
  const size_t bodyStart = at + nameLength + 1;
  // The character after the name and the last one of the text are cut off without a look at what
  // they are. For "TessiumSiteData()" bodyStart is 16 and the length 17 - 1 - 16 = 0, so the body
  // is empty and the fields keep their defaults.
  const std::string body = text.substr(bodyStart, text.size() - 1 - bodyStart);

  std::vector<std::string> pieces;
  QZSystem::QZSplit(pieces, body, ",", QZSystem::QZDelimiterRuns::Collapse);
  std::vector<std::string> parts;
  for (const std::string& piece : pieces) {
    QZSystem::QZSplit(parts, QZSystem::QZTrim(piece), "=", QZSystem::QZDelimiterRuns::Collapse);
    // Of a piece with several "=" just the first two parts count.
    if (parts.size() >= 2) ReadField(data, parts[0], parts[1]);
  }
  // This has to wait until every piece is read, since the rule combines densities, DPI and flags.
  // A category of 1 to 3 from the text is kept even if the other fields would give another. With
  // has_mtz, densities 0.95 and 0.97, DPI 0.3 and no other flag set, a missing category becomes 3.
  if (data.category == 0) data.ComputeCategory();
  return data;
}

}  // namespace QZBio

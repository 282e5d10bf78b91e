#include "chem/io/qzformat.h"

#include <array>    // for std::array
#include <cctype>   // for std::isdigit
#include <cstring>  // for std::strlen, std::strcmp
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

// A dash in the table (no default) is 0: the stream never sets that word.
struct FormatRow {
  const char* name;
  bool readable;
  bool writable;
  uint32_t inputFlavor;
  uint32_t outputFlavor;
};

constexpr std::array<FormatRow, QZFormat::MAXFORMAT> kFormats = {{
    {"UNDEFINED", false, false, 0, 0},
    {"Canonical stereo SMILES", true, true, 0x4000, 0x407D},
    {"MDL Mol", true, true, 0x4000, 0x4117},
    {"PDB", true, true, 0x7F16, 0x6744},
    {"Tripos MOL2", true, true, 0x4000, 0x400F},
    {"Non-Canonical non-stereo SMILES", true, true, 0x4000, 0x4024},
    {"Canonical stereo SMILES", true, true, 0x4000, 0x407D},
    {"MOL2 with H", true, true, 0x4001, 0x401F},
    {"MDL SDF", true, true, 0x4000, 0x4117},
    {"Canonical non-stereo SMILES", true, true, 0x4000, 0x4064},
    {"Molecular Formula", false, true, 0, 0x4001},
    {"XYZ", true, true, 0x401F, 0x4003},
    {"FASTA", true, true, 0x4000, 0x4000},
    {"MOPAC", false, true, 0, 0x4002},
    {"QZBinary v2", true, true, 0x4000, 0x4000},
    {"Macromodel", true, true, 0x4000, 0x4001},
    {"Tripos SLN", false, true, 0, 0x4000},
    {"MDL RDF", true, false, 0x4000, 0},
    {"ChemDraw CDX", true, true, 0x4001, 0x4001},
    {"MDL ISIS Sketch File", true, false, 0x4000, 0},
    {"IUPAC InChI", true, true, 0x4000, 0x4082},
    {"IUPAC InChI Key", false, true, 0, 0x4082},
    {"Comma Separated Values", true, true, 0x4001, 0x4001},
    {"JavaScript Object Notation", true, true, 0x4000, 0x4397},
    {"Crystallographic Information File (CIF)", true, true, 0x41FF, 0x4000},
    {"Zstd Compressed QZBinary", true, true, 0x4000, 0x4000},
    {"Macromolecular CIF", true, true, 0x403F, 0x4000},
    {"Chemaxon Extended SMILES", true, true, 0x4000, 0x507D},
}};

struct ExtensionRow {
  const char* extension;
  uint32_t format;
};

// No extension selects format 26; it is chosen by id only.
constexpr ExtensionRow kExtensions[] = {
    {"can", 9},     {"cdx", 18},     {"dat", 15},   {"ent", 3},      {"fasta", 12},
    {"usm", 5},     {"ism", 6},      {"isosmi", 6}, {"mdl", 2},      {"mf", 10},
    {"mmd", 15},    {"mmod", 15},    {"mol2h", 7},  {"mol2", 4},     {"mol", 2},
    {"mopac", 13},  {"qzb", 14},     {"qzz", 25},   {"pac", 13},     {"rd", 17},
    {"rdf", 17},    {"rxn", 2},      {"seq", 12},   {"sd", 8},       {"sdf", 8},
    {"skc", 19},    {"sln", 16},     {"smi", 1},    {"syb", 4},      {"xyz", 11},
    {"inchikey", 21}, {"inchi", 20}, {"csv", 22},   {"json", 23},    {"cif", 24},
    {"cxsmiles", 27},
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithGz(const char* name, size_t length) {
  return length >= 3 && name[length - 3] == '.' && LowerAscii(name[length - 2]) == 'g' &&
         LowerAscii(name[length - 1]) == 'z';
}

bool IsPdbWithDigits(const std::string& extension) {
  if (extension.compare(0, 3, "pdb") != 0) return false;
  for (size_t i = 3; i < extension.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(extension[i]))) return false;
  }
  return true;
}

// Exactly one of the five model bits, or none; 0x4000 alone passes at once.
bool AromaticBitsValid(uint32_t flavor) {
  if ((flavor & 0xFC000u) == QZFlavor::PerceiveRings) return true;
  switch (flavor & QZFlavor::AromaticModelBits) {
    case 0:
    case QZFlavor::AromaticMDL:
    case QZFlavor::AromaticMMFF:
    case QZFlavor::AromaticTripos:
    case QZFlavor::AromaticQuorvane:
    case QZFlavor::AromaticDaylight:
      return true;
    default:
      return false;
  }
}

bool InputFormatBitsValid(uint32_t format, uint32_t low) {
  switch (format) {
    case 1: case 27: case 4: case 12:
      return low <= 3;
    case 2: case 8: case 17:
      return low <= 15;
    case 3: case 23:
      return true;
    case 7: case 22:
      return low <= 1;
    case 11:
      return low <= 31;
    case 15:
      return low == 0 || low == 0x80;
    case 18:
      return low == 1;
    case 24:
      return low == 0x1FF;
    case 26:
      return low <= 0x7F;
    case 10: case 21:
      return false;
    default:  // 5, 6, 9, 13, 14, 16, 19, 20, 25
      return low == 0;
  }
}

// rest is the flavor with bit 0x4000 cleared; the model bits stay in it.
bool OutputFormatBitsValid(uint32_t format, uint32_t rest) {
  switch (format) {
    case 1: case 5: case 6: case 9: case 27:
      return (rest & 0x2000u) == 0;
    case 2: case 8:
      return (rest & 0x70u) != 0;
    case 3:
      return rest < 0x4000u;
    case 4: case 20: case 21:
      return (rest & 0x3F00u) == 0;
    case 7:
      return (rest & 0x3FC0u) == 0;
    case 10: case 18:
      return rest <= 1;
    case 11:
      if (rest > 15) return false;
      if ((rest & QZOFlavor::XYZ::SinglePrecision) && (rest & QZOFlavor::XYZ::DoublePrecision)) {
        QZSystem::QZErrorHandler::Warning(
            "QZOFlavor::XYZ::SinglePrecision and QZOFlavor::XYZ::DoublePrecision are mutually "
            "exclusive options");
        return false;
      }
      return true;
    case 12: case 14: case 25:
      return rest == 0;
    case 13:
      return rest <= 3;
    case 15:
      return rest <= 1;
    case 16: case 24:
      return (rest & QZFlavor::FormatBits) == 0;
    case 22:
      return (rest & ~QZFlavor::AromaticModelBits) == 1;
    case 23:
      return true;
    case 26:
      return (rest & 0x3FFEu) == 0;
    default:
      return false;
  }
}

}  // namespace

const char* QZGetFormatName(uint32_t format) {
  if (format >= QZFormat::MAXFORMAT) {
    QZSystem::QZErrorHandler::Warning("Stream format tag out of range %d", static_cast<int>(format));
    return "";
  }
  return kFormats[format].name;
}

uint32_t QZGetFormatFromExtension(const char* extension) {
  if (!extension) return 0;
  std::string lowered;
  for (const char* c = extension; *c && *c != '.'; ++c) lowered += LowerAscii(*c);
  for (const ExtensionRow& row : kExtensions) {
    if (lowered == row.extension) return row.format;
  }
  return IsPdbWithDigits(lowered) ? QZFormat::PDB : 0;
}

const char* QZGetFileExtension(const char* name) {
  if (!name) return nullptr;
  size_t length = std::strlen(name);
  if (EndsWithGz(name, length)) length -= 3;
  const char* extension = nullptr;
  for (size_t i = 0; i < length; ++i) {
    if (name[i] == '.') {
      extension = name + i + 1;
    } else if (name[i] == '/' || name[i] == '\\') {
      extension = nullptr;
    }
  }
  return extension;
}

bool QZIsBareExtension(const char* name) {
  if (!name || std::strcmp(name, "-") == 0) return false;
  const char* extension = QZGetFileExtension(name);
  return extension && extension == name + 1;
}

bool QZIsGzipName(const char* name) { return name && EndsWithGz(name, std::strlen(name)); }

bool QZIsReadableFormat(uint32_t format) {
  return format < QZFormat::MAXFORMAT && kFormats[format].readable;
}

bool QZIsWritableFormat(uint32_t format) {
  return format < QZFormat::MAXFORMAT && kFormats[format].writable;
}

uint32_t QZGetDefaultFlavor(uint32_t format) {
  return QZIsReadableFormat(format) ? kFormats[format].inputFlavor : QZFlavor::PerceiveRings;
}

uint32_t QZGetDefaultOFlavor(uint32_t format) {
  return QZIsWritableFormat(format) ? kFormats[format].outputFlavor : 0;
}

bool QZIsValidIFlavor(uint32_t format, uint32_t flavor) {
  if (!AromaticBitsValid(flavor)) return false;
  if (format < 1 || format >= QZFormat::MAXFORMAT) return false;
  return InputFormatBitsValid(format, flavor & QZFlavor::FormatBits);
}

bool QZIsValidOFlavor(uint32_t format, uint32_t flavor) {
  if (format < 1 || format >= QZFormat::MAXFORMAT || format == 17 || format == 19) return false;
  if (!AromaticBitsValid(flavor)) return false;
  return OutputFormatBitsValid(format, flavor & ~QZFlavor::PerceiveRings);
}

}  // namespace QZChem

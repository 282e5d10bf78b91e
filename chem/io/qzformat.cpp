#include "chem/io/qzformat.h"

#include <algorithm>    // for std::all_of
#include <array>        // for std::array
#include <cstring>      // for std::strlen, std::strcmp
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "chem/io/qzformatrow.h"        // for QZChem::QZGetFormatRow
#include "foundation/qzcharclass.h"     // for QZSystem::QZIsDigit, QZSystem::QZToLower
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzstringutil.h"    // for QZSystem::QZEqualsNoCase, QZSystem::QZStartsWith

namespace QZChem {

namespace {

// One entry per format id. A format without a default word has 0: the stream never sets that
// word. The row names the format folder's row (chem/io/qzformatrow.h), which says what the format
// does; ids that behave alike share one.
struct FormatEntry {
  const char* name;
  std::array<const char*, 3> extensions;  // lower case; "pdb" followed by digits also gives PDB
  bool readable;
  bool writable;
  uint32_t inputFlavor;
  uint32_t outputFlavor;
  const char* row;
};

constexpr std::array<FormatEntry, QZFormat::MAXFORMAT> kFormats = {{
    {"UNDEFINED", {}, false, false, 0, 0, nullptr},
    {"Canonical stereo SMILES", {"smi"}, true, true, 0x4000, 0x407D, "smiles"},
    {"MDL Mol", {"mdl", "mol", "rxn"}, true, true, 0x4000, 0x4117, "molfile"},
    {"PDB", {"pdb", "ent"}, true, true, 0x7F16, 0x6744, "pdb"},
    {"Tripos MOL2", {"mol2", "syb"}, true, true, 0x4000, 0x400F, "mol2"},
    {"Non-Canonical non-stereo SMILES", {"usm"}, true, true, 0x4000, 0x4024, "fixed-smiles"},
    {"Canonical stereo SMILES", {"ism", "isosmi"}, true, true, 0x4000, 0x407D, "fixed-smiles"},
    {"MOL2 with H", {"mol2h"}, true, true, 0x4001, 0x401F, "mol2h"},
    {"MDL SDF", {"sdf", "sd"}, true, true, 0x4000, 0x4117, "sdf"},
    {"Canonical non-stereo SMILES", {"can"}, true, true, 0x4000, 0x4064, "fixed-smiles"},
    {"Molecular Formula", {"mf"}, false, true, 0, 0x4001, "formula"},
    {"XYZ", {"xyz"}, true, true, 0x401F, 0x4003, "xyz"},
    {"FASTA", {"fasta", "seq"}, true, true, 0x4000, 0x4000, "fasta"},
    {"MOPAC", {"mopac", "pac"}, false, true, 0, 0x4002, "mopac"},
    {"QZBinary v2", {"qzb"}, true, true, 0x4000, 0x4000, "qzb"},
    {"Macromodel", {"mmod", "mmd", "dat"}, true, true, 0x4000, 0x4001, "macromodel"},
    {"Tripos SLN", {"sln"}, false, true, 0, 0x4000, "sln"},
    {"MDL RDF", {"rdf", "rd"}, true, false, 0x4000, 0, "rdf"},
    {"ChemDraw CDX", {"cdx"}, true, true, 0x4001, 0x4001, "cdx"},
    {"MDL ISIS Sketch File", {"skc"}, true, false, 0x4000, 0, "skc"},
    {"IUPAC InChI", {"inchi"}, true, true, 0x4000, 0x4082, "inchi"},
    {"IUPAC InChI Key", {"inchikey"}, false, true, 0, 0x4082, "inchikey"},
    {"Comma Separated Values", {"csv"}, true, true, 0x4001, 0x4001, "csv"},
    {"JavaScript Object Notation", {"json"}, true, true, 0x4000, QZOFlavor::JSON::Default,
     "json"},
    {"Crystallographic Information File (CIF)", {"cif"}, true, true, 0x41FF, 0x4000, "cif"},
    {"Zstd Compressed QZBinary", {"qzz"}, true, true, 0x4000, 0x4000, "qzz"},
    // No extension selects it: it is chosen by id only.
    {"Macromolecular CIF", {}, true, true, 0x403F, 0x4000, "mmcif"},
    {"Chemaxon Extended SMILES", {"cxsmiles"}, true, true, 0x4000, 0x507D, "cxsmiles"},
}};

bool EndsWithGz(const char* name, size_t length) {
  return length >= 3 && QZSystem::QZEqualsNoCase(std::string_view(name + length - 3, 3), ".gz");
}

bool IsPdbWithDigits(std::string_view extension) {
  return QZSystem::QZStartsWith(extension, "pdb") &&
         std::all_of(extension.begin() + 3, extension.end(), QZSystem::QZIsDigit);
}

// Exactly one of the five model bits, or none; QZFlavor::PerceiveRings without any passes at once.
bool AromaticBitsValid(uint32_t flavor) {
  if ((flavor & (QZFlavor::PerceiveRings | QZFlavor::AromaticModelBits)) ==
      QZFlavor::PerceiveRings) {
    return true;
  }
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
  for (const char* c = extension; *c && *c != '.'; ++c) lowered += QZSystem::QZToLower(*c);
  for (uint32_t format = 0; format < QZFormat::MAXFORMAT; ++format) {
    for (const char* known : kFormats[format].extensions) {
      if (known && lowered == known) return format;
    }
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
  const QZFormatRow* row = QZGetFormatRow(format);
  return row && row->acceptsInput && row->acceptsInput(flavor & QZFlavor::FormatBits);
}

bool QZIsValidOFlavor(uint32_t format, uint32_t flavor) {
  const QZFormatRow* row = QZGetFormatRow(format);
  if (!row || !row->acceptsOutput || !AromaticBitsValid(flavor)) return false;
  return row->acceptsOutput(flavor & ~QZFlavor::PerceiveRings);
}

const char* QZGetFormatRowName(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? kFormats[format].row : nullptr;
}

}  // namespace QZChem

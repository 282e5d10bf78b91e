/*
 * Holds the table of molecule formats and answers questions about it: names, extensions, read and
 * write support, and flavor words. A file name is first reduced to its extension, which is then
 * looked up to get a format id. Flavor defaults and checks go through the row registered for the
 * format, with fallbacks when there is none. The table is constant, so these lookups change
 * nothing here.
 */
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

// One entry per format id. The row names the format folder's row (chem/io/qzformatrow.h), which
// says what the format does and gives its default flavor words.
struct FormatEntry {
  const char* name;
  // Unused slots are null and are skipped by the extension lookup.
  std::array<const char*, 3> extensions;  // lower case; "pdb" followed by digits also gives PDB
  bool readable;
  bool writable;
  // Null for the undefined format, which has no row.
  const char* row;
};

// An entry's position is its format id, so the order must follow the ids: XYZ is format 11 and
// stands at index 11. An entry inserted in the middle would shift all later ids.
constexpr std::array<FormatEntry, QZFormat::MAXFORMAT> kFormats = {{
    {"UNDEFINED", {}, false, false, nullptr},
    {"Canonical stereo SMILES", {"smi"}, true, true, "smiles"},
    {"MDL Mol", {"mdl", "mol", "rxn"}, true, true, "molfile"},
    {"PDB", {"pdb", "ent"}, true, true, "pdb"},
    {"Tripos MOL2", {"mol2", "syb"}, true, true, "mol2"},
    {"Non-Canonical non-stereo SMILES", {"usm"}, true, true, "usm"},
    {"Canonical stereo SMILES", {"ism", "isosmi"}, true, true, "ism"},
    {"MOL2 with H", {"mol2h"}, true, true, "mol2h"},
    {"MDL SDF", {"sdf", "sd"}, true, true, "sdf"},
    {"Canonical non-stereo SMILES", {"can"}, true, true, "can"},
    {"Molecular Formula", {"mf"}, false, true, "formula"},
    {"XYZ", {"xyz"}, true, true, "xyz"},
    {"FASTA", {"fasta", "seq"}, true, true, "fasta"},
    {"MOPAC", {"mopac", "pac"}, false, true, "mopac"},
    {"QZBinary v2", {"qzb"}, true, true, "qzb"},
    {"Macromodel", {"mmod", "mmd", "dat"}, true, true, "macromodel"},
    {"Tripos SLN", {"sln"}, false, true, "sln"},
    {"MDL RDF", {"rdf", "rd"}, true, false, "rdf"},
    {"ChemDraw CDX", {"cdx"}, true, true, "cdx"},
    {"MDL ISIS Sketch File", {"skc"}, true, false, "skc"},
    {"IUPAC InChI", {"inchi"}, true, true, "inchi"},
    {"IUPAC InChI Key", {"inchikey"}, false, true, "inchikey"},
    {"Comma Separated Values", {"csv"}, true, true, "csv"},
    {"JavaScript Object Notation", {"json"}, true, true, "json"},
    {"Crystallographic Information File (CIF)", {"cif"}, true, true, "cif"},
    {"Zstd Compressed QZBinary", {"qzz"}, true, true, "qzz"},
    // No extension selects it: it is chosen by id only.
    {"Macromolecular CIF", {}, true, true, "mmcif"},
    {"Chemaxon Extended SMILES", {"cxsmiles"}, true, true, "cxsmiles"},
}};

bool EndsWithGz(const char* name, size_t length) {
  return length >= 3 && QZSystem::QZEqualsNoCase(std::string_view(name + length - 3, 3), ".gz");
}

// The prefix test guards the begin() + 3 step against shorter strings. "pdb1" passes and "pdbqt"
// does not.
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
  // The masked value is compared as a whole, so two model bits set together match no case and are
  // refused.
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
  // Copying stops at the first dot, so "SDF.gz" is looked up as "sdf". A leading dot leaves an
  // empty string, which matches nothing and gives 0.
  for (const char* c = extension; *c && *c != '.'; ++c) lowered += QZSystem::QZToLower(*c);
  for (uint32_t format = 0; format < QZFormat::MAXFORMAT; ++format) {
    for (const char* known : kFormats[format].extensions) {
      if (known && lowered == known) return format;
    }
  }
  // Reached only when the table has no match, so numbered forms such as "pdb1" are resolved here.
  return IsPdbWithDigits(lowered) ? QZFormat::PDB : 0;
}

const char* QZGetFileExtension(const char* name) {
  if (!name) return nullptr;
  size_t length = std::strlen(name);
  // Only the search range shrinks; the result points into name and still runs to its end. For
  // "a.sdf.gz" it is "sdf.gz", which QZGetFormatFromExtension cuts at the dot.
  if (EndsWithGz(name, length)) length -= 3;
  const char* extension = nullptr;
  for (size_t i = 0; i < length; ++i) {
    if (name[i] == '.') {
      // The last dot wins, and a path separator after it discards it, so "dir.v2/mol" has no
      // extension. The pointer is valid only as long as name is.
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
  // The extension starts at the second character only if the sole dot searched is the first
  // character: ".sdf" and ".sdf.gz" qualify, "a.sdf" does not.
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
  const QZFormatRow* row = QZGetFormatRow(format);
  // A format that cannot be read, or has no row, falls back to ring perception alone; the output
  // counterpart falls back to 0.
  return QZIsReadableFormat(format) && row ? row->defaultInput : QZFlavor::PerceiveRings;
}

uint32_t QZGetDefaultOFlavor(uint32_t format) {
  const QZFormatRow* row = QZGetFormatRow(format);
  return QZIsWritableFormat(format) && row ? row->defaultOutput : 0;
}

bool QZIsValidIFlavor(uint32_t format, uint32_t flavor) {
  if (!AromaticBitsValid(flavor)) return false;
  const QZFormatRow* row = QZGetFormatRow(format);
  // The row sees only the format bits, because the aromaticity bits were checked above. A row
  // without an input check refuses every flavor.
  return row && row->acceptsInput && row->acceptsInput(flavor & QZFlavor::FormatBits);
}

bool QZIsValidOFlavor(uint32_t format, uint32_t flavor) {
  const QZFormatRow* row = QZGetFormatRow(format);
  if (!row || !row->acceptsOutput || !AromaticBitsValid(flavor)) return false;
  // Unlike on input, everything but PerceiveRings is passed on, so a row can also refuse an
  // aromaticity model.
  return row->acceptsOutput(flavor & ~QZFlavor::PerceiveRings);
}

const char* QZGetFormatRowName(uint32_t format) {
  return format < QZFormat::MAXFORMAT ? kFormats[format].row : nullptr;
}

}  // namespace QZChem

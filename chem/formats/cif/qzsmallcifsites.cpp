#include "chem/formats/cif/qzsmallcifsites.h"

#include <cctype>  // for std::isalpha, std::isdigit
#include <cmath>   // for std::isfinite, std::isnan, std::nan
#include <unordered_map>  // for std::unordered_map

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document, gemmi::cif::Column

#include "chem/model/qzelements.h"      // for QZChem::QZGetElementSymbol, QZGetAtomicNumFromSymbol
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qznumbertext.h"    // for QZSystem::QZFormatDouble
#include "foundation/qzparse.h"         // for QZSystem::QZParseDouble

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// Numbers in messages as a text output stream writes them by default: six significant digits.
std::string MessageNumber(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'g', 0);
  return text;
}

// gemmi counts rows in int.
size_t Rows(const gemmi::cif::Column& column) { return static_cast<size_t>(column.length()); }

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The element symbol a label begins with: its first two letters, or its first one. A label that
// begins with three letters or with no letter gives none.
bool LabelSymbol(const std::string& label, std::string& symbol) {
  size_t letters = 0;
  while (letters < label.size() && letters < 3 && IsLetter(label[letters])) ++letters;
  if (letters == 0 || letters == 3) return false;
  symbol = label.substr(0, letters);
  return true;
}

// The numbers of one column; false with the warning (message names the bad value) at the first
// value that is not one.
bool ParseColumn(gemmi::cif::Column column, const char* message, std::vector<double>& values) {
  values.resize(Rows(column));
  for (size_t row = 0; row < values.size(); ++row) {
    if (!QZParseCifNumber(column[row], values[row])) {
      QZErrorHandler::Warning(message, column[row].c_str());
      return false;
    }
  }
  return true;
}

// A column that may be absent (every row then has the default), as may each value ("?" or ".",
// as the sites of a refinement without that parameter are written).
bool ParseOptionalColumn(gemmi::cif::Column column, size_t count, double absent,
                         const char* message, std::vector<double>& values) {
  values.assign(count, absent);
  if (Rows(column) != count) return true;
  for (size_t row = 0; row < count; ++row) {
    const std::string& text = column[row];
    if (gemmi::cif::is_null(text)) continue;
    if (!QZParseCifNumber(text, values[row])) {
      QZErrorHandler::Warning(message, text.c_str());
      return false;
    }
  }
  return true;
}

// B = 8 pi^2 U.
constexpr double kUPerB = 1.0 / 78.95683520871486;

// The U (iso or equivalent) of every site that gives one, from U, else from B.
bool ReadIsotropic(gemmi::cif::Block& block, std::vector<CifFileAtomSite>& sites) {
  const double absent = std::nan("");
  std::vector<double> values;
  double scale = 1.0;
  gemmi::cif::Column column = block.find_values("_atom_site_U_iso_or_equiv");
  if (Rows(column) != sites.size()) {
    column = block.find_values("_atom_site_B_iso_or_equiv");
    scale = kUPerB;
  }
  if (!ParseOptionalColumn(column, sites.size(), absent, "Bad _atom_site_U_iso_or_equiv string: %s",
                           values)) {
    return false;
  }
  for (size_t row = 0; row < sites.size(); ++row) {
    if (std::isnan(values[row])) continue;
    sites[row].hasUIso = true;
    sites[row].uIso = values[row] * scale;
  }
  return true;
}

// The anisotropic loop's U of the sites it names, by label (the first site of a label).
bool ReadAnisotropic(gemmi::cif::Block& block, std::vector<CifFileAtomSite>& sites) {
  gemmi::cif::Column labels = block.find_values("_atom_site_aniso_label");
  const size_t rows = Rows(labels);
  if (rows == 0) return true;
  const char* const items[] = {"_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                               "_atom_site_aniso_U_33", "_atom_site_aniso_U_12",
                               "_atom_site_aniso_U_13", "_atom_site_aniso_U_23"};
  std::vector<std::vector<double>> columns(6);
  for (size_t n = 0; n < 6; ++n) {
    gemmi::cif::Column column = block.find_values(items[n]);
    if (Rows(column) != rows) return true;  // B or no U: nothing the writer would carry
    const std::string message = std::string("Bad ") + items[n] + " string: %s";
    if (!ParseOptionalColumn(column, rows, std::nan(""), message.c_str(), columns[n])) {
      return false;
    }
  }
  std::unordered_map<std::string, size_t> siteOf;
  for (size_t n = sites.size(); n-- > 0;) siteOf[sites[n].label] = n;
  for (size_t row = 0; row < rows; ++row) {
    const auto site = siteOf.find(labels[row]);
    if (site == siteOf.end()) {
      QZErrorHandler::Warning("anisotropic displacement of %s left out: no atom site has that label",
                              labels[row].c_str());
      continue;
    }
    std::array<double, 6> u;
    bool given = true;
    for (size_t n = 0; n < 6; ++n) {
      u[n] = columns[n][row];
      given = given && !std::isnan(u[n]);
    }
    if (!given) continue;
    sites[site->second].hasUAniso = true;
    sites[site->second].uAniso = u;
  }
  return true;
}

bool ReadElements(gemmi::cif::Block& block, const std::vector<std::string>& labels,
                  std::vector<int32_t>& elements) {
  gemmi::cif::Column symbols = block.find_values("_atom_site_type_symbol");
  const bool fromSymbols = Rows(symbols) == labels.size();
  for (size_t row = 0; row < labels.size(); ++row) {
    std::string labelSymbol;
    const bool labelHasSymbol = LabelSymbol(labels[row], labelSymbol);
    int32_t element = 0;
    if (fromSymbols) {
      element = QZCifTypeSymbolElement(symbols[row]);
      // A type symbol that names no element ("?", "OH-") leaves the label to tell; "X" is the
      // unknown element itself, as written for an R group or a lone pair, whatever its label.
      const bool unknown = symbols[row] == "X" || symbols[row] == "x";
      if (element == 0 && labelHasSymbol && !unknown) {
        element = QZCifTypeSymbolElement(labelSymbol);
      }
    } else if (labelHasSymbol) {
      element = QZCifTypeSymbolElement(labelSymbol);
    } else {
      QZErrorHandler::Warning("can't convert label %s to atom element", labels[row].c_str());
      return false;
    }
    elements.push_back(element);
  }
  return true;
}

}  // namespace

std::string CifFileAtomSite::Describe() const {
  std::string text = label + " element: " + QZGetElementSymbol(static_cast<uint32_t>(element)) +
                     "; frac coords: (" + MessageNumber(fractional[0]) + ", " +
                     MessageNumber(fractional[1]) + ", " + MessageNumber(fractional[2]) + ")";
  if (occupancy > -0.5) text += " occupancy: " + MessageNumber(occupancy);
  return text;
}

bool QZParseCifNumber(const std::string& text, double& value) {
  // A CIF number is finite: "inf" and "nan", which the double parser reads, are none.
  return QZSystem::QZParseDouble(text.substr(0, text.find('(')), value) && std::isfinite(value);
}

int32_t QZCifTypeSymbolElement(const std::string& symbol) {
  size_t end = symbol.size();
  while (end > 0 && (std::isdigit(static_cast<unsigned char>(symbol[end - 1])) ||
                     symbol[end - 1] == '+' || symbol[end - 1] == '-')) {
    --end;
  }
  return static_cast<int32_t>(QZGetAtomicNumFromSymbol(symbol.substr(0, end).c_str()));
}

bool QZReadCifAtomSites(gemmi::cif::Document& document, std::vector<CifFileAtomSite>& sites) {
  sites.clear();
  if (document.blocks.empty()) {
    QZErrorHandler::Warning("atom sites not found in cif file!");
    return false;
  }
  gemmi::cif::Block& block = document.blocks.front();
  gemmi::cif::Column labelColumn = block.find_values("_atom_site_label");
  gemmi::cif::Column x = block.find_values("_atom_site_fract_x");
  gemmi::cif::Column y = block.find_values("_atom_site_fract_y");
  gemmi::cif::Column z = block.find_values("_atom_site_fract_z");
  const size_t count = Rows(labelColumn);
  if (Rows(x) != count || Rows(y) != count || Rows(z) != count) {
    QZErrorHandler::Warning("num atom site essentialfields not matching!");
    return false;
  }
  std::vector<std::string> labels;
  for (size_t row = 0; row < count; ++row) labels.push_back(labelColumn[row]);
  std::vector<double> xs, ys, zs;
  if (!ParseColumn(x, "Bad Fractional X Coords: %s", xs) ||
      !ParseColumn(y, "Bad Fractional Y Coords: %s", ys) ||
      !ParseColumn(z, "Bad Fractional Z Coords: %s", zs)) {
    return false;
  }
  std::vector<int32_t> elements;
  if (!ReadElements(block, labels, elements)) return false;
  std::vector<double> occupancies;
  if (!ParseOptionalColumn(block.find_values("_atom_site_occupancy"), count, 1.0,
                           "Bad _atom_site_occupancy string: %s", occupancies)) {
    return false;
  }
  sites.reserve(count);
  for (size_t row = 0; row < count; ++row) {
    CifFileAtomSite site(labels[row], elements[row], {xs[row], ys[row], zs[row]});
    if (!(occupancies[row] >= 0.0 && occupancies[row] <= 1.0)) {
      QZErrorHandler::Warning("unable to correctly handle an occupancy!-- not a fraction");
      QZErrorHandler::Warning("%s", ("occupancy for site " + site.Describe() + " given as " +
                                     MessageNumber(occupancies[row]))
                                        .c_str());
      return false;
    }
    site.occupancy = occupancies[row];
    sites.push_back(std::move(site));
  }
  return ReadIsotropic(block, sites) && ReadAnisotropic(block, sites);
}

}  // namespace QZChem

#include "chem/formats/cif/qzmmcifsitesfromtext.h"

#include <cmath>          // for NAN
#include <cstddef>        // for size_t
#include <system_error>   // for std::errc
#include <stdexcept>      // for std::runtime_error
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::move

#include <fast_float/fast_float.h>  // for gemmi's number parsing, before its headers

#include <gemmi/mmcif.hpp>  // for gemmi::impl::make_resid, gemmi::cif::as_string

#include "chem/formats/cif/qzciftokens.h"            // for QZChem::QZCIFStartsWithNoCase
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZMMCIFColumnCheck

namespace QZChem {

namespace {

namespace cif = gemmi::cif;

// The atom-site columns gemmi's builder reads (it also reads calc_flag and pdbx_tls_group_id,
// which no site of ours keeps), lower case.
enum SiteColumn {
  kId,
  kGroupPdb,
  kSymbol,
  kLabelAtomId,
  kAltId,
  kLabelCompId,
  kLabelAsymId,
  kLabelEntityId,
  kLabelSeqId,
  kInsCode,
  kX,
  kY,
  kZ,
  kOcc,
  kBiso,
  kCharge,
  kAuthSeqId,
  kAuthCompId,
  kAuthAsymId,
  kAuthAtomId,
  kModelNum,
  kHdMixture,
  kSiteColumnCount
};
const char* const kSiteColumnNames[kSiteColumnCount] = {"id",
                                                        "group_pdb",
                                                        "type_symbol",
                                                        "label_atom_id",
                                                        "label_alt_id",
                                                        "label_comp_id",
                                                        "label_asym_id",
                                                        "label_entity_id",
                                                        "label_seq_id",
                                                        "pdbx_pdb_ins_code",
                                                        "cartn_x",
                                                        "cartn_y",
                                                        "cartn_z",
                                                        "occupancy",
                                                        "b_iso_or_equiv",
                                                        "pdbx_formal_charge",
                                                        "auth_seq_id",
                                                        "auth_comp_id",
                                                        "auth_asym_id",
                                                        "auth_atom_id",
                                                        "pdbx_pdb_model_num",
                                                        "ccp4_hd_mixture"};

// The displacement columns, in gemmi's order of the matrix.
enum SiteAnisoColumn { kAnisoId, kU11, kU22, kU33, kU12, kU13, kU23, kAnisoColumnCount };
const char* const kAnisoColumnNames[kAnisoColumnCount] = {
    "id", "u[1][1]", "u[2][2]", "u[3][3]", "u[1][2]", "u[1][3]", "u[2][3]"};

// The column of each name in the loop's tags ("_atom_site." then the name, any case), -1 for none.
template <size_t N>
void FindLoopColumns(const QZCIFCutLoop& loop, std::string_view category,
                     const char* const (&names)[N], int (&positions)[N]) {
  for (size_t c = 0; c < N; ++c) {
    positions[c] = -1;
    const std::string_view name = names[c];
    for (size_t t = 0; t < loop.tags.size(); ++t) {
      const std::string_view tag = loop.tags[t];
      if (tag.size() == category.size() + name.size() && QZCIFStartsWithNoCase(tag, category) &&
          QZCIFStartsWithNoCase(tag.substr(category.size()), name)) {
        positions[c] = static_cast<int>(t);
        break;
      }
    }
  }
}

// gemmi's as_number of a value that is a token of a NUL-terminated text: the byte after the token
// is a blank, a '#' or the NUL, each of which ends gemmi's scan as the NUL after its string does.
double TokenNumber(std::string_view raw, double nan = NAN) {
  const char* start = raw.data();
  const char* const end = raw.data() + raw.size();
  if (*start == '+') ++start;
  // NaN, Inf and -Inf are not numbers in CIF
  const char f = static_cast<char>(start[int(*start == '-')] | 0x20);
  if (f == 'i' || f == 'n') return nan;
  double d = 0.0;
  fast_float::from_chars_result result = fast_float::from_chars(start, end, d);
  if (result.ec != std::errc()) return nan;
  // A standard uncertainty in parentheses ends the number: "1.5(3)".
  if (result.ptr != end && *result.ptr == '(') {
    const char* p = result.ptr + 1;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    if (p < end && *p == ')') result.ptr = p + 1;
  }
  return result.ptr == end ? d : nan;
}

// The rows of a cut loop, one at a time: each value as it stands in the text and, for the columns
// asked for, as a string the way the parsed block holds it (gemmi's conversions read a NUL past
// its end); with the first value each column check refuses.
class CutLoopRows {
 public:
  CutLoopRows(std::string_view text, const QZCIFCutLoop& loop, std::vector<bool> strings)
      : text_(text),
        loop_(loop),
        strings_(std::move(strings)),
        values_(loop.tags.size()),
        rows_(loop.tags.empty() ? 0 : loop.values.size() / loop.tags.size()) {
    for (std::string_view tag : loop.tags) checks_.emplace_back(std::string(tag));
    refusals_.resize(loop.tags.size());
  }

  size_t Rows() const { return rows_; }
  // Moves to the next row (the first at the first call).
  void Next() {
    row_ = started_ ? row_ + loop_.tags.size() : 0;
    started_ = true;
    for (size_t c = 0; c < values_.size(); ++c) {
      if (strings_[c]) values_[c].assign(Raw(c));
      if (refusals_[c].empty() && checks_[c].Checks()) {
        refusals_[c] = checks_[c].Refusal(Raw(c));
        refused_ = refused_ || !refusals_[c].empty();
      }
    }
  }
  // Whether a check has refused a value so far: the values are then not fit to build from.
  bool Refused() const { return refused_; }
  const std::string& operator[](int column) const { return values_[static_cast<size_t>(column)]; }
  // The value as it stands in the text.
  std::string_view Raw(size_t column) const {
    const QZCIFCutLoop::Span span = loop_.values[row_ + column];
    return text_.substr(span.begin, span.end - span.begin);
  }
  // The refusal the block check meets first, column by column: empty when every value passes.
  const std::string& FirstRefusal() const {
    for (const std::string& refusal : refusals_) {
      if (!refusal.empty()) return refusal;
    }
    static const std::string kNone;
    return kNone;
  }

 private:
  std::string_view text_;
  const QZCIFCutLoop& loop_;
  std::vector<bool> strings_;
  std::vector<std::string> values_;
  std::vector<QZMMCIFColumnCheck> checks_;
  std::vector<std::string> refusals_;
  size_t rows_;
  size_t row_ = 0;  // the index of the row's first value
  bool started_ = false;
  bool refused_ = false;
};

// The sites' columns by name, with gemmi's Table::Row tests.
struct SiteRowView {
  const CutLoopRows& rows;
  const int (&positions)[kSiteColumnCount];

  bool Has(int column) const { return positions[column] >= 0; }
  bool Has2(int column) const { return Has(column) && !cif::is_null(At(column)); }
  const std::string& At(int column) const { return rows[positions[column]]; }
  std::string_view Raw(int column) const {
    return rows.Raw(static_cast<size_t>(positions[column]));
  }
  std::string Str(int column) const { return cif::as_string(At(column)); }
};

// As the block check names the columns it needs, before gemmi's builder, which would build no
// sites at all without them.
void CheckSiteColumns(const int (&positions)[kSiteColumnCount]) {
  if (positions[kLabelAsymId] < 0 && positions[kAuthAsymId] < 0) {
    throw std::runtime_error("Neither _atom_site.label_asym_id nor auth_asym_id found");
  }
  static const struct {
    SiteColumn column;
    const char* tag;
  } kRequired[] = {
      {kId, "_atom_site.id"},
      {kSymbol, "_atom_site.type_symbol"},
      {kAltId, "_atom_site.label_alt_id"},
      {kLabelAsymId, "_atom_site.label_asym_id"},
      {kX, "_atom_site.Cartn_x"},
      {kY, "_atom_site.Cartn_y"},
      {kZ, "_atom_site.Cartn_z"},
      {kOcc, "_atom_site.occupancy"},
      {kBiso, "_atom_site.B_iso_or_equiv"},
      {kAuthSeqId, "_atom_site.auth_seq_id"},
  };
  for (const auto& required : kRequired) {
    if (positions[required.column] < 0) {
      throw std::runtime_error(std::string("Missing column ") + required.tag);
    }
  }
}

using SiteDisplacements = std::unordered_map<std::string_view, gemmi::SMat33<float>>;

// gemmi's map of the displacements by the raw id, the first row of an id kept; ids are views into
// the text.
SiteDisplacements ReadSiteDisplacements(std::string_view text, const QZCIFCutLoop& aniso,
                                        std::string& refusal) {
  SiteDisplacements map;
  if (aniso.tags.empty()) return map;
  int positions[kAnisoColumnCount];
  FindLoopColumns(aniso, "_atom_site_anisotrop.", kAnisoColumnNames, positions);
  bool complete = true;
  for (const int position : positions) complete = complete && position >= 0;
  // Every value is read as it stands in the text.
  CutLoopRows rows(text, aniso, std::vector<bool>(aniso.tags.size(), false));
  if (complete) map.reserve(rows.Rows());
  for (size_t row = 0; row < rows.Rows(); ++row) {
    rows.Next();
    if (!complete) continue;
    auto number = [&](int column) {
      return static_cast<float>(TokenNumber(rows.Raw(static_cast<size_t>(positions[column]))));
    };
    map.emplace(rows.Raw(static_cast<size_t>(positions[kAnisoId])),
                gemmi::SMat33<float>{number(kU11), number(kU22), number(kU33), number(kU12),
                                     number(kU13), number(kU23)});
  }
  refusal = rows.FirstRefusal();
  return map;
}

// gemmi's reading of one site into the hierarchy (mmcif.hpp, the atom list of
// make_structure_from_block), with its cursors.
struct SiteHierarchyBuilder {
  gemmi::Structure sites;  // only its models are filled
  gemmi::Model* model = nullptr;
  gemmi::Chain* chain = nullptr;
  gemmi::Residue* resi = nullptr;
  int asymId = kAuthAsymId;
  int compId = kAuthCompId;
  int atomId = kAuthAtomId;

  void Add(const SiteRowView& row, std::string_view rawId, const SiteDisplacements& displacements) {
    // The first row names the first model.
    if (!model) {
      model = &sites.find_or_add_model(row.Has(kModelNum) ? row.Str(kModelNum) : "1");
    }
    if (row.Has(kModelNum) && row.At(kModelNum) != model->name) {
      model = &sites.find_or_add_model(row.Str(kModelNum));
      chain = nullptr;
    }
    if (!chain || cif::as_string(row.At(asymId)) != chain->name) {
      model->chains.emplace_back(cif::as_string(row.At(asymId)));
      chain = &model->chains.back();
      resi = nullptr;
    }
    gemmi::ResidueId rid =
        gemmi::impl::make_resid(cif::as_string(row.At(compId)), cif::as_string(row.At(kAuthSeqId)),
                                row.Has(kInsCode) ? &row.At(kInsCode) : nullptr);
    if (!resi || !resi->matches(rid)) {
      resi = chain->find_or_add_residue(rid);
      if (resi->atoms.empty()) {
        if (row.Has2(kLabelSeqId)) resi->label_seq = cif::as_int(row.At(kLabelSeqId));
        resi->subchain = row.Str(kLabelAsymId);
        if (row.Has2(kLabelEntityId)) resi->entity_id = row.Str(kLabelEntityId);
        if (row.Has2(kGroupPdb)) {
          for (int i = 0; i < 2; ++i) {  // the first character could be a quote
            const char c = gemmi::alpha_up(row.At(kGroupPdb)[static_cast<size_t>(i)]);
            if (c == 'A' || c == 'H' || c == '\0') resi->het_flag = c;
          }
        }
      }
    } else if (resi->seqid != rid.seqid) {
      gemmi::fail("Inconsistent sequence ID: " + resi->str() + " / " + rid.str());
    }
    gemmi::Atom atom;
    atom.name = cif::as_string(row.At(atomId));
    atom.altloc = cif::as_char(row.At(kAltId), '\0');
    atom.charge = row.Has2(kCharge) ? static_cast<signed char>(cif::as_int(row.At(kCharge))) : 0;
    atom.element = gemmi::Element(cif::as_string(row.At(kSymbol)));
    // The unchecked reading stops at the blank after the token as at a NUL.
    atom.serial = gemmi::string_to_int(rawId.data(), false);
    atom.pos.x = TokenNumber(row.Raw(kX));
    atom.pos.y = TokenNumber(row.Raw(kY));
    atom.pos.z = TokenNumber(row.Raw(kZ));
    atom.occ = static_cast<float>(TokenNumber(row.Raw(kOcc), 1.0));
    atom.b_iso = static_cast<float>(TokenNumber(row.Raw(kBiso), 50.0));
    if (!displacements.empty()) {
      const auto found = displacements.find(rawId);
      if (found != displacements.end()) atom.aniso = found->second;
    }
    resi->atoms.emplace_back(atom);
  }
};

}  // namespace

bool QZCanBuildMMCIFSitesFromText(const QZCIFCutLoop& sites) {
  int positions[kSiteColumnCount];
  FindLoopColumns(sites, "_atom_site.", kSiteColumnNames, positions);
  return positions[kHdMixture] < 0;
}

QZMMCIFTextSites QZBuildMMCIFSitesFromText(std::string_view text, const QZCIFCutLoop& sites,
                                           const QZCIFCutLoop& aniso) {
  int positions[kSiteColumnCount];
  FindLoopColumns(sites, "_atom_site.", kSiteColumnNames, positions);
  CheckSiteColumns(positions);
  std::string anisoRefusal;
  const SiteDisplacements displacements = ReadSiteDisplacements(text, aniso, anisoRefusal);

  QZMMCIFTextSites result;
  // The identifier and the numbers are read where they stand in the text.
  std::vector<bool> strings(sites.tags.size(), true);
  for (const SiteColumn column : {kId, kX, kY, kZ, kOcc, kBiso}) {
    if (positions[column] >= 0) strings[static_cast<size_t>(positions[column])] = false;
  }
  CutLoopRows rows(text, sites, std::move(strings));
  const SiteRowView row{rows, positions};
  SiteHierarchyBuilder builder;
  builder.asymId = positions[kAuthAsymId] >= 0 ? kAuthAsymId : kLabelAsymId;
  builder.compId = positions[kAuthCompId] >= 0 ? kAuthCompId : kLabelCompId;
  builder.atomId = positions[kAuthAtomId] >= 0 ? kAuthAtomId : kLabelAtomId;
  bool chargesStated = positions[kCharge] >= 0 && rows.Rows() > 0;
  if (rows.Rows() > 0 && !row.Has(builder.compId)) {
    result.fault = std::make_exception_ptr(
        std::runtime_error("Neither _atom_site.label_comp_id nor auth_comp_id found"));
  } else if (rows.Rows() > 0 && !row.Has(builder.atomId)) {
    result.fault = std::make_exception_ptr(
        std::runtime_error("Neither _atom_site.label_atom_id nor auth_atom_id found"));
  }
  for (size_t r = 0; r < rows.Rows(); ++r) {
    rows.Next();
    if (chargesStated && cif::is_null(row.At(kCharge))) chargesStated = false;
    // After a fault or a refusal the rest is read for the checks alone, which come before any
    // building (a refused number would overflow gemmi's conversion).
    if (result.fault || rows.Refused()) continue;
    try {
      builder.Add(row, row.Raw(kId), displacements);
    } catch (...) {
      result.fault = std::current_exception();
    }
  }
  // The block check walks the loops in the order of the text, each column by column.
  const std::string& sitesRefusal = rows.FirstRefusal();
  const bool anisoFirst = !aniso.tags.empty() && aniso.valuesBegin < sites.valuesBegin;
  const std::string& first = anisoFirst && !anisoRefusal.empty() ? anisoRefusal
                             : !sitesRefusal.empty()             ? sitesRefusal
                                                                 : anisoRefusal;
  result.refusal = first;
  result.models = std::move(builder.sites.models);
  result.chargesStated = chargesStated;
  return result;
}

}  // namespace QZChem

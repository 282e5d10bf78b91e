#include "chem/formats/cif/qzmmcifatomsites.h"

#include <array>         // for std::array
#include <charconv>      // for std::to_chars
#include <cstdlib>       // for std::strtol
#include <string_view>   // for std::string_view

#include "chem/formats/cif/qzgemmiwriters.h"  // for QZChem::QZSetGemmiNumberText
#include "foundation/qzstream.h"               // for QZPlatform::qzostream

namespace QZChem {

namespace {

// The columns gemmi's writer gives the atom sites (group_PDB first), then the author names, which
// gemmi 0.5 does not write: they are the label names.
constexpr std::array<const char*, 21> kSiteTags = {
    "group_PDB",         "id",           "type_symbol",      "label_atom_id",
    "label_alt_id",      "label_comp_id", "label_asym_id",   "label_entity_id",
    "label_seq_id",      "pdbx_PDB_ins_code", "Cartn_x",     "Cartn_y",
    "Cartn_z",           "occupancy",    "B_iso_or_equiv",   "pdbx_formal_charge",
    "auth_seq_id",       "auth_asym_id", "pdbx_PDB_model_num", "auth_comp_id",
    "auth_atom_id"};

enum SiteColumn : size_t {
  Group, Id, Element, AtomName, AltLoc, ResidueName, Subchain, Entity, LabelSeq, InsertCode,
  X, Y, Z, Occupancy, BIso, Charge, AuthSeq, Chain, ModelNum, AuthResidueName, AuthAtomName
};
static_assert(AuthAtomName + 1 == kSiteTags.size(), "one column for each tag");

constexpr std::array<const char*, 8> kDisplacementTags = {
    "id", "type_symbol", "U[1][1]", "U[2][2]", "U[3][3]", "U[1][2]", "U[1][3]", "U[2][3]"};

using Table = QZMMCIFAtomSites::Table;

std::string CategoryOf(Table table) {
  return table == Table::Sites ? "_atom_site." : "_atom_site_anisotrop.";
}

std::vector<std::string> TagsOf(Table table) {
  if (table == Table::Sites) return {kSiteTags.begin(), kSiteTags.end()};
  return {kDisplacementTags.begin(), kDisplacementTags.end()};
}

std::vector<std::string> PrefixedTags(Table table) {
  std::vector<std::string> tags = TagsOf(table);
  for (std::string& tag : tags) tag.insert(0, CategoryOf(table));
  return tags;
}

const std::vector<std::string>& FullTagsOf(Table table) {
  static const std::vector<std::string> kSites = PrefixedTags(Table::Sites);
  static const std::vector<std::string> kDisplacements = PrefixedTags(Table::Displacements);
  return table == Table::Sites ? kSites : kDisplacements;
}

void SetInteger(std::string& text, long value) {
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.assign(buffer, written.ptr);
}

std::string QuotedOr(const std::string& text, const char* missing) {
  return text.empty() ? std::string(missing) : gemmi::cif::quote(text);
}

std::string ModelText(const gemmi::Model& model) { return QuotedOr(model.name, "?"); }

bool HasSites(const gemmi::Model& model) {
  for (const gemmi::Chain& chain : model.chains) {
    for (const gemmi::Residue& residue : chain.residues) {
      if (!residue.atoms.empty()) return true;
    }
  }
  return false;
}

long ModelNumber(const gemmi::Model& model) {
  return std::strtol(ModelText(model).c_str(), nullptr, 10);
}

// A text field as gemmi writes it: its CR LF line ends as LF.
void AppendTextField(std::string& line, std::string_view field) {
  for (size_t begin = 0;;) {
    const size_t end = field.find("\r\n", begin);
    line.append(field.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return;
    begin = end + 1;
  }
}

// One row as gemmi writes the values of a loop, appended to line: a blank between two values, a
// text field on lines of its own.
void AppendRow(std::string& line, const std::vector<std::string>& values) {
  bool afterField = false;
  for (size_t column = 0; column < values.size(); ++column) {
    const std::string& value = values[column];
    const bool field = gemmi::cif::is_text_field(value);
    if (column > 0) line += afterField || field ? '\n' : ' ';
    if (field) {
      AppendTextField(line, value);
    } else {
      line += value;
    }
    afterField = field;
  }
  line += '\n';
}

// line is the row's room, kept from row to row.
void WriteRow(QZPlatform::qzostream& out, std::string& line,
              const std::vector<std::string>& values) {
  line.clear();
  AppendRow(line, values);
  out.WriteString(line);
}

}  // namespace

QZMMCIFAtomSites::QZMMCIFAtomSites(const gemmi::Structure& structure) : structure_(structure) {
  for (const gemmi::Entity& entity : structure.entities) {
    for (const std::string& subchain : entity.subchains) {
      if (!subchain.empty()) entityOfSubchain_.emplace(subchain, gemmi::cif::quote(entity.name));
    }
  }
  for (const gemmi::Model& model : structure.models) {
    for (const gemmi::Chain& chain : model.chains) {
      for (const gemmi::Residue& residue : chain.residues) {
        sites_ += residue.atoms.size();
        for (const gemmi::Atom& atom : residue.atoms) displacements_ += atom.aniso.nonzero();
      }
    }
  }
}

long QZMMCIFAtomSites::FirstModel() const {
  for (const gemmi::Model& model : structure_.models) {
    if (HasSites(model)) return ModelNumber(model);
  }
  return 0;
}

long QZMMCIFAtomSites::LastModel() const {
  for (auto model = structure_.models.rbegin(); model != structure_.models.rend(); ++model) {
    if (HasSites(*model)) return ModelNumber(*model);
  }
  return 0;
}

void QZMMCIFAtomSites::Place(gemmi::cif::Block& block, Table table) const {
  if (Rows(table) == 0) {
    block.find_mmcif_category(CategoryOf(table)).erase();
  } else {
    block.init_mmcif_loop(CategoryOf(table), TagsOf(table));
  }
}

bool QZMMCIFAtomSites::IsPlace(const gemmi::cif::Item& item, Table& table) {
  if (item.type != gemmi::cif::ItemType::Loop || !item.loop.values.empty()) return false;
  for (Table candidate : {Table::Sites, Table::Displacements}) {
    if (item.loop.tags == FullTagsOf(candidate)) {
      table = candidate;
      return true;
    }
  }
  return false;
}

template <typename Visit>
void QZMMCIFAtomSites::ForEachSite(long firstId, Visit visit) const {
  std::vector<std::string> values(kSiteTags.size());
  long id = firstId;
  for (const gemmi::Model& model : structure_.models) {
    values[ModelNum] = ModelText(model);
    for (const gemmi::Chain& chain : model.chains) {
      values[Chain] = gemmi::cif::quote(chain.name);
      for (const gemmi::Residue& residue : chain.residues) {
        values[Group] = residue.het_flag != 'H' ? "ATOM" : "HETATM";
        values[ResidueName] = values[AuthResidueName] = gemmi::cif::quote(residue.name);
        values[Subchain] = QuotedOr(residue.subchain, ".");
        const auto entity = residue.subchain.empty() ? entityOfSubchain_.end()
                                                     : entityOfSubchain_.find(residue.subchain);
        values[Entity] =
            entity != entityOfSubchain_.end() ? entity->second : QuotedOr(residue.entity_id, ".");
        values[LabelSeq] = residue.label_seq.str('.');
        values[InsertCode].assign(1, residue.seqid.has_icode() ? residue.seqid.icode : '?');
        values[AuthSeq] = residue.seqid.num.str();
        for (const gemmi::Atom& atom : residue.atoms) {
          SetInteger(values[Id], id++);
          values[Element] = atom.element.uname();
          values[AtomName] = values[AuthAtomName] = gemmi::cif::quote(atom.name);
          values[AltLoc].assign(1, atom.altloc_or('.'));
          QZSetGemmiNumberText(values[X], atom.pos.x);
          QZSetGemmiNumberText(values[Y], atom.pos.y);
          QZSetGemmiNumberText(values[Z], atom.pos.z);
          QZSetGemmiNumberText(values[Occupancy], atom.occ);
          QZSetGemmiNumberText(values[BIso], atom.b_iso);
          SetInteger(values[Charge], atom.charge);
          visit(values);
        }
      }
    }
  }
}

template <typename Visit>
void QZMMCIFAtomSites::ForEachDisplacement(long firstId, Visit visit) const {
  std::vector<std::string> values(kDisplacementTags.size());
  long id = firstId - 1;
  for (const gemmi::Model& model : structure_.models) {
    for (const gemmi::Chain& chain : model.chains) {
      for (const gemmi::Residue& residue : chain.residues) {
        for (const gemmi::Atom& atom : residue.atoms) {
          ++id;
          if (!atom.aniso.nonzero()) continue;
          SetInteger(values[0], id);
          values[1] = atom.element.uname();
          const gemmi::SMat33<float>& u = atom.aniso;
          size_t column = 2;
          for (float value : {u.u11, u.u22, u.u33, u.u12, u.u13, u.u23}) {
            QZSetGemmiNumberText(values[column++], value);
          }
          visit(values);
        }
      }
    }
  }
}

template <typename Visit>
void QZMMCIFAtomSites::ForEachRow(Table table, long firstId, Visit visit) const {
  if (table == Table::Sites) {
    ForEachSite(firstId, visit);
  } else {
    ForEachDisplacement(firstId, visit);
  }
}

std::string QZMMCIFAtomSites::LoopHead(Table table) {
  std::string head = "loop_\n";
  for (const std::string& tag : FullTagsOf(table)) {
    head += tag;
    head += '\n';
  }
  return head;
}

void QZMMCIFAtomSites::Write(QZPlatform::qzostream& out, Table table) const {
  out.WriteString(LoopHead(table));
  std::string line;
  ForEachRow(table, 1, [&](const std::vector<std::string>& values) { WriteRow(out, line, values); });
}

void QZMMCIFAtomSites::WriteSiteRows(QZPlatform::qzostream& out, long& lastId) const {
  std::string line;
  ForEachSite(lastId + 1,
              [&](const std::vector<std::string>& values) { WriteRow(out, line, values); });
  lastId += static_cast<long>(sites_);
}

void QZMMCIFAtomSites::AppendDisplacementRows(std::string& text, long lastId) const {
  ForEachDisplacement(lastId + 1,
                      [&](const std::vector<std::string>& values) { AppendRow(text, values); });
}

gemmi::cif::Loop QZMMCIFAtomSites::Loop(Table table) const {
  gemmi::cif::Loop loop;
  loop.tags = FullTagsOf(table);
  ForEachRow(table, 1, [&](const std::vector<std::string>& values) {
    loop.values.insert(loop.values.end(), values.begin(), values.end());
  });
  return loop;
}

}  // namespace QZChem

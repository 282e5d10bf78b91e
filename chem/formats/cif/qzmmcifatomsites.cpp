#include "chem/formats/cif/qzmmcifatomsites.h"

#include <algorithm>    // for std::all_of, std::max
#include <array>        // for std::array
#include <charconv>     // for std::to_chars
#include <cstdlib>      // for std::strtol
#include <cstring>      // for std::memcpy
#include <string_view>  // for std::string_view

#include "chem/formats/cif/qzgemmiwriters.h"   // for QZChem::QZPutGemmiNumber, kGemmiNumberRoom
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

// One value of a row as gemmi writes it: its quoted text, and whether that is a text field, which
// goes on lines of its own.
struct SiteValue {
  std::string_view text;
  bool field = false;
};

// A quoted text kept with its kind, for the values that hold for a whole residue, chain or model.
struct QuotedSiteText {
  std::string text;
  bool field = false;

  void Set(std::string quoted) {
    text = std::move(quoted);
    field = gemmi::cif::is_text_field(text);
  }
  SiteValue Value() const { return {text, field}; }
};

// gemmi's quote of text: text itself when it needs no quotes (nearly every atom name), else the
// quoted copy put in scratch.
SiteValue QuoteSiteText(const std::string& text, QuotedSiteText& scratch) {
  const bool plain =
      !text.empty() && !gemmi::cif::is_null(text) &&
      std::all_of(text.begin(), text.end(), [](char c) { return gemmi::cif::char_table(c) == 1; });
  if (plain) return {text, false};
  scratch.Set(gemmi::cif::quote(text));
  return scratch.Value();
}

// The rows of a loop as gemmi writes its values, appended to a text: a blank between two values,
// a text field on lines of its own with its CR LF line ends as LF. With a stream, the text is
// handed on in chunks of about kChunk bytes, so that a large table needs no copy of its own.
class SiteRowText {
 public:
  explicit SiteRowText(std::string& text) : text_(text), size_(text.size()) {}
  SiteRowText(std::string& chunk, QZPlatform::qzostream& out) : text_(chunk), size_(0), out_(&out) {
    text_.resize(2 * kChunk);
  }

  void Put(SiteValue value) {
    char* at = Begin(value.text.size(), value.field);
    if (!value.field) {
      std::memcpy(at, value.text.data(), value.text.size());
      End(at + value.text.size(), false);
      return;
    }
    for (size_t begin = 0;;) {
      const size_t end = value.text.find("\r\n", begin);
      const size_t count = (end == std::string_view::npos ? value.text.size() : end) - begin;
      std::memcpy(at, value.text.data() + begin, count);
      at += count;
      if (end == std::string_view::npos) break;
      begin = end + 1;
    }
    End(at, true);
  }
  template <typename Number>
  void PutNumber(Number value) {
    End(QZPutGemmiNumber(Begin(kGemmiNumberRoom, false), value), false);
  }
  void PutInteger(long value) {
    constexpr size_t kRoom = 24;
    char* at = Begin(kRoom, false);
    End(std::to_chars(at, at + kRoom, value).ptr, false);
  }
  void EndRow() {
    *Room(1) = '\n';
    ++size_;
    inRow_ = false;
    if (out_ && size_ >= kChunk) Flush();
  }
  // The rows end: the text holds them, or the stream has them.
  void Close() {
    if (out_) Flush();
    text_.resize(size_);
  }

 private:
  static constexpr size_t kChunk = 1 << 16;
  static constexpr size_t kRoomAhead = 1 << 12;

  // The end of the text, with room for count more bytes. The string's own growth is geometric;
  // the room is made a little ahead, so that the memory beyond what the rows take stays untouched.
  char* Room(size_t count) {
    if (text_.size() - size_ < count) text_.resize(size_ + count + kRoomAhead);
    return &text_[size_];
  }
  // The place of a value of count bytes, after its separator, with room for the line end.
  char* Begin(size_t count, bool field) {
    char* at = Room(count + 2);
    if (inRow_) *at++ = afterField_ || field ? '\n' : ' ';
    return at;
  }
  void End(char* at, bool field) {
    size_ = static_cast<size_t>(at - text_.data());
    inRow_ = true;
    afterField_ = field;
  }
  void Flush() {
    out_->Write(text_.data(), size_);
    size_ = 0;
  }

  std::string& text_;
  size_t size_;
  QZPlatform::qzostream* out_ = nullptr;
  bool inRow_ = false;
  bool afterField_ = false;
};

// The rows of a table as the values of a gemmi loop.
class SiteLoopValues {
 public:
  explicit SiteLoopValues(std::vector<std::string>& values) : values_(values) {}

  void Put(SiteValue value) { values_.emplace_back(value.text); }
  template <typename Number>
  void PutNumber(Number value) {
    char text[kGemmiNumberRoom];
    values_.emplace_back(text, QZPutGemmiNumber(text, value));
  }
  void PutInteger(long value) { values_.push_back(std::to_string(value)); }
  void EndRow() {}

 private:
  std::vector<std::string>& values_;
};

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

template <typename Sink>
void QZMMCIFAtomSites::PutSites(long firstId, Sink& rows) const {
  QuotedSiteText model, chain, residueName, subchain, entity, atomName;
  std::string labelSeq, authSeq;
  long id = firstId;
  for (const gemmi::Model& eachModel : structure_.models) {
    model.Set(ModelText(eachModel));
    for (const gemmi::Chain& eachChain : eachModel.chains) {
      chain.Set(gemmi::cif::quote(eachChain.name));
      for (const gemmi::Residue& residue : eachChain.residues) {
        const SiteValue group{residue.het_flag != 'H' ? "ATOM" : "HETATM"};
        residueName.Set(gemmi::cif::quote(residue.name));
        subchain.Set(QuotedOr(residue.subchain, "."));
        const auto found = residue.subchain.empty() ? entityOfSubchain_.end()
                                                    : entityOfSubchain_.find(residue.subchain);
        entity.Set(found != entityOfSubchain_.end() ? found->second
                                                    : QuotedOr(residue.entity_id, "."));
        labelSeq = residue.label_seq.str('.');
        const char insertCode = residue.seqid.has_icode() ? residue.seqid.icode : '?';
        authSeq = residue.seqid.num.str();
        for (const gemmi::Atom& atom : residue.atoms) {
          const SiteValue name = QuoteSiteText(atom.name, atomName);
          const char altloc = atom.altloc_or('.');
          // The columns of kSiteTags, in their order.
          rows.Put(group);
          rows.PutInteger(id++);
          rows.Put({atom.element.uname()});
          rows.Put(name);
          rows.Put({std::string_view(&altloc, 1)});
          rows.Put(residueName.Value());
          rows.Put(subchain.Value());
          rows.Put(entity.Value());
          rows.Put({labelSeq});
          rows.Put({std::string_view(&insertCode, 1)});
          rows.PutNumber(atom.pos.x);
          rows.PutNumber(atom.pos.y);
          rows.PutNumber(atom.pos.z);
          rows.PutNumber(atom.occ);
          rows.PutNumber(atom.b_iso);
          rows.PutInteger(atom.charge);
          rows.Put({authSeq});
          rows.Put(chain.Value());
          rows.Put(model.Value());
          rows.Put(residueName.Value());
          rows.Put(name);
          rows.EndRow();
        }
      }
    }
  }
}

template <typename Sink>
void QZMMCIFAtomSites::PutDisplacements(long firstId, Sink& rows) const {
  long id = firstId - 1;
  for (const gemmi::Model& model : structure_.models) {
    for (const gemmi::Chain& chain : model.chains) {
      for (const gemmi::Residue& residue : chain.residues) {
        for (const gemmi::Atom& atom : residue.atoms) {
          ++id;
          if (!atom.aniso.nonzero()) continue;
          rows.PutInteger(id);
          rows.Put({atom.element.uname()});
          const gemmi::SMat33<float>& u = atom.aniso;
          for (float value : {u.u11, u.u22, u.u33, u.u12, u.u13, u.u23}) rows.PutNumber(value);
          rows.EndRow();
        }
      }
    }
  }
}

template <typename Sink>
void QZMMCIFAtomSites::PutRows(Table table, long firstId, Sink& rows) const {
  if (table == Table::Sites) {
    PutSites(firstId, rows);
  } else {
    PutDisplacements(firstId, rows);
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
  std::string chunk;
  SiteRowText rows(chunk, out);
  PutRows(table, 1, rows);
  rows.Close();
}

void QZMMCIFAtomSites::WriteSiteRows(QZPlatform::qzostream& out, long& lastId) const {
  std::string chunk;
  SiteRowText rows(chunk, out);
  PutSites(lastId + 1, rows);
  rows.Close();
  lastId += static_cast<long>(sites_);
}

void QZMMCIFAtomSites::AppendDisplacementRows(std::string& text, long lastId) const {
  // Room for the rows at once rather than by the string's doublings, each a copy of the text so
  // far; it grows geometrically still, as later models append to the same text.
  constexpr size_t kTypicalRowBytes = 64;
  const size_t needed = text.size() + displacements_ * kTypicalRowBytes;
  if (text.capacity() < needed) text.reserve(std::max(needed, 2 * text.capacity()));
  SiteRowText rows(text);
  PutDisplacements(lastId + 1, rows);
  rows.Close();
}

gemmi::cif::Loop QZMMCIFAtomSites::Loop(Table table) const {
  gemmi::cif::Loop loop;
  loop.tags = FullTagsOf(table);
  SiteLoopValues rows(loop.values);
  PutRows(table, 1, rows);
  return loop;
}

}  // namespace QZChem

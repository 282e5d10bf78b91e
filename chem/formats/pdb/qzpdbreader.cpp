#include "chem/formats/pdb/qzpdbreader.h"

#include <algorithm>      // for std::max, std::min
#include <cstdint>        // for int64_t, uint64_t
#include <cstring>        // for std::memcmp, std::memcpy
#include <map>            // for std::map
#include <optional>       // for std::optional
#include <string>         // for std::string
#include <string_view>    // for std::string_view
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/formats/pdb/qzpdbcolumns.h"      // for QZChem::QZPDBLine, QZExpandPDBTabs
#include "chem/formats/pdb/qzpdbelementcache.h"  // for QZChem::QZPDBElementCache
#include "chem/formats/pdb/qzpdbflavors.h"      // for QZChem::QZIFlavor::PDB
#include "chem/formats/pdb/qzpdblink.h"         // for QZChem::QZReadPDBLink, QZPDBLinkValues
#include "chem/formats/pdb/qzpdbperception.h"   // for QZChem::QZPDBConectWithoutPartnersFlag
#include "chem/formats/pdb/qzpdbsecondary.h"    // for QZChem::QZPDBResidueRuns, QZPDBResidueKey
#include "chem/formats/qzanisou.h"              // for QZChem::QZSetAnisou
#include "chem/formats/qzinputlines.h"          // for QZChem::QZInputLines
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZAddPDBDataById, QZHasPDBData
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"                // for QZPlatform::qzistream
#include "foundation/qzstringutil.h"            // for QZSystem::QZTrimBlanks
#include "foundation/qztags.h"                  // for QZSystem::QZGetTagFromStdString

namespace QZChem {

namespace {

namespace Flavor = QZIFlavor::PDB;
using QZSystem::QZErrorHandler;
using QZSystem::QZTrimBlanks;

// The values of the fields that an atom record may leave out.
const QZResidue kDefaultResidue;

// The most element decisions the thread keeps between reads.
constexpr size_t kKeptElementDecisions = 4096;

// The most atoms whose room a read reserves before it meets them (AtomRecordsAhead).
constexpr size_t kMostReservedAtoms = size_t{1} << 22;

// The element decisions of this thread's reads, which the models of a file (and the files after
// it) share. A read that leaves more than kKeptElementDecisions drops them all (ReadState), so
// that files of ever new names hold no memory between reads.
QZPDBElementCache& ThreadElementDecisions() {
  thread_local QZPDBElementCache decisions;
  return decisions;
}

struct AnisouEntry {
  QZResidue residue;
  std::string name;
  int u[6] = {};
};

// The atom of each serial number, in two arrays by sign: a serial has five columns, so neither
// array outgrows 10^5 entries, and a file's serials, which mostly count up from 1, fill them
// densely without a hash node per atom. An entry is the atom's position in the read's atoms plus
// one (0: none), half the size of a pointer.
class SerialIndex {
 public:
  explicit SerialIndex(const std::vector<QZAtomBase*>& atoms) : atoms_(atoms) {}

  // The atom of serial, or null.
  QZAtomBase* Find(int serial) const {
    const std::vector<uint32_t>& side = serial < 0 ? negative_ : positive_;
    const size_t index = Index(serial);
    const uint32_t entry = index < side.size() ? side[index] : 0;
    return entry != 0 ? atoms_[entry - 1] : nullptr;
  }
  // Room for the serials of atoms atoms counting up from 1, as most files number them.
  void Reserve(size_t atoms) { positive_.reserve(std::min(atoms, kSerialsOfOneSign) + 1); }
  // Makes the last of the atoms the one of serial, unless serial has one already and the new
  // atom is a hydrogen: a heavy atom takes a serial that it shares with a hydrogen.
  void Offer(int serial, bool hydrogen) {
    std::vector<uint32_t>& side = serial < 0 ? negative_ : positive_;
    const size_t index = Index(serial);
    if (index >= side.size()) {
      // Serials mostly count up by one: the array grows by doubling, not by one entry each time,
      // but within the room reserved no further than it, which the serials then fill.
      size_t grown = std::max(index + 1, 2 * side.size());
      if (index < side.capacity()) grown = std::min(grown, side.capacity());
      side.resize(grown, 0);
    }
    if (side[index] == 0 || !hydrogen) side[index] = static_cast<uint32_t>(atoms_.size());
  }

 private:
  static size_t Index(int serial) {
    return serial < 0 ? static_cast<size_t>(-static_cast<int64_t>(serial))
                      : static_cast<size_t>(serial);
  }

  // Five columns hold the serials of either sign.
  static constexpr size_t kSerialsOfOneSign = 100000;

  const std::vector<QZAtomBase*>& atoms_;
  std::vector<uint32_t> positive_;
  std::vector<uint32_t> negative_;
};

// The tag of the record name of a line (its first six columns, fewer on a shorter line) as last
// stored: header records come in runs of one name (REMARK, SEQRES, ...), and comparing a name,
// its columns read as one number, costs far less than interning it.
class RecordNameTag {
 public:
  uint32_t Of(const QZPDBLine& line) {
    const size_t length = std::min(line.Length(), kNameColumns);
    uint64_t columns = 0;
    std::memcpy(&columns, line.Columns(1, kNameColumns).data(), kNameColumns);
    if (columns != columns_ || length != length_) {
      columns_ = columns;
      length_ = length;
      tag_ = QZSystem::QZGetTagFromStdString(std::string(line.Text().substr(0, length)));
    }
    return tag_;
  }

 private:
  static constexpr size_t kNameColumns = 6;

  uint64_t columns_ = 0;
  size_t length_ = 0;  // none before the first name
  uint32_t tag_ = 0;
};

struct ReadState {
  // atomsAhead: about how many atom records the read may meet, for the room of its lists.
  ReadState(QZMolBase& target, uint32_t bits, QZInputLines& counter, size_t atomsAhead)
      : mol(target),
        flavor(bits),
        lines(counter),
        bySerial(atoms),
        elements(ThreadElementDecisions()) {
    // Lists of 10^5 atoms grown by doubling copy themselves and touch twice their pages; room
    // reserved and not used costs address space only.
    if (atomsAhead > 0) {
      mol.ReserveAtoms(static_cast<uint32_t>(std::min<size_t>(
          size_t{mol.GetMaxAtomIdx()} + atomsAhead, kMostReservedAtoms)));
    }
    atoms.reserve(atomsAhead);
    atomNames.reserve(atomsAhead);
    bySerial.Reserve(atomsAhead);
  }
  ~ReadState() {
    if (elements.Size() > kKeptElementDecisions) elements.Forget();
  }
  ReadState(const ReadState&) = delete;
  ReadState& operator=(const ReadState&) = delete;

  QZMolBase& mol;
  uint32_t flavor;
  QZInputLines& lines;
  std::vector<QZAtomBase*> atoms;  // in molecule order
  // Of each atom, its name (QZPDBPackedAtomName), for the LINK records, and its residue's run,
  // for the HELIX and SHEET records: the steps after the lines read neither from the atoms. The
  // names are kept once a LINK value is known, as the records come before the atoms; those of
  // atoms read before it are taken from the atoms (NamesOfAtomsBeforeTheLinks).
  std::vector<uint32_t> atomNames;
  QZPDBResidueRuns residueRuns;
  SerialIndex bySerial;
  QZPDBElementCache& elements;
  // The record of the atom being read: its texts keep their storage from atom to atom, so that a
  // record is not built anew for each.
  QZResidue residue;
  // The last line read with a tab, expanded (Expanded).
  QZPDBLine expanded;
  std::map<int, AnisouEntry> anisou;
  std::vector<std::string> secondary;
  // The values of the molecule's LINK pairs in data order: those it held before the read, then
  // those stored as they are read, so that the bonds need no pass over every stored record.
  std::vector<std::string> links;
  RecordNameTag recordNames;
  // The alternate location kept at each residue position of the model (chain, number and
  // insertion code, columns 22-27, as ResiduePosition packs them) that names one, and the atoms
  // of other ones left out.
  std::unordered_map<uint64_t, char> keptAltLocs;
  size_t droppedAltLocs = 0;
  bool metAtom = false;
  bool titleSet = false;
  int model = 0;
  int fragment = 1;
  // A MODEL record came and no ENDMDL after it yet; an atom record came since that MODEL.
  bool modelOpen = false;
  bool atomInModel = false;
};

// Whether raw begins with the literal text. Its length fixed at compile time, the comparison is
// made in place rather than by a call for every record.
template <size_t N>
bool RecordBeginsWith(std::string_view raw, const char (&text)[N]) {
  return raw.size() >= N - 1 && std::memcmp(raw.data(), text, N - 1) == 0;
}

// Whether the columns from first on hold the literal text. The first column is compared on its
// own before the rest, which spares most lines the call a long text's comparison makes.
template <size_t N>
bool ColumnsHold(const QZPDBLine& line, size_t first, const char (&text)[N]) {
  return line.At(first) == text[0] &&
         std::memcmp(line.Columns(first, first + N - 2).data(), text, N - 1) == 0;
}

// Consecutive atoms mostly share their residue's texts, which a comparison keeps cheaper than an
// assignment. True when the text changed. The texts are a few characters of fixed length, which
// compared one by one in place cost less than a call. Field is a std::string or a residue's text.
template <class Text>
bool AssignUnlessHeld(Text& field, std::string_view text) {
  const std::string_view old = field;
  bool held = old.size() == text.size();
  for (size_t i = 0; held && i < text.size(); ++i) held = old[i] == text[i];
  if (held) return false;
  field.assign(text.data(), text.size());
  return true;
}

bool Skipped(const QZPDBLine& line) {
  return ColumnsHold(line, 13, " Q") || ColumnsHold(line, 18, "DUM") ||
         ColumnsHold(line, 31, "9999.0009999.0009999.000");
}

// Columns 22-27 (chain, residue number and insertion code) as one number.
uint64_t ResiduePosition(const QZPDBLine& line) {
  uint64_t packed = 0;
  std::memcpy(&packed, line.Columns(22, 27).data(), 6);
  return packed;
}

// Without the flavor bit for all of them, the one alternate location kept at a residue position
// is the first it names, whatever its label (A, or 1 where an entry numbers them) and whatever
// the residue's name: where location A holds one residue and B another (microheterogeneity),
// keeping both would put two residues at one place.
bool OtherAltLoc(ReadState& state, const QZPDBLine& line) {
  const char altloc = line.At(17);
  if (altloc == ' ') return false;
  const char kept = state.keptAltLocs.emplace(ResiduePosition(line), altloc).first->second;
  if (altloc == kept) return false;
  ++state.droppedAltLocs;
  return true;
}

// The three coordinates of columns 31-54; false, with the warning that the record is skipped, when
// the line ends before column 54 or a field holds no number.
bool ReadCoordinates(const ReadState& state, const QZPDBLine& line, bool hetero, float (&xyz)[3]) {
  const char* problem = nullptr;
  if (line.Length() < 54) problem = "is too short for its coordinates";
  // One call for the three fields of eight columns, which the compiler may then expand in place.
  for (size_t i = 0; i < 3 && !problem; ++i) {
    if (!line.FiniteReal(31 + 8 * i, 38 + 8 * i, xyz[i])) {
      problem = "has coordinates that are no numbers";
    }
  }
  if (!problem) return true;
  QZErrorHandler::Warning("PDB %s: %s record %s, skipped: \"%s\"", state.lines.LastLine().c_str(),
                          hetero ? "HETATM" : "ATOM", problem, std::string(line.Text()).c_str());
  return false;
}

// A charge that columns 79-80 state in the convention's form, a digit and its sign ("2+", "1-"),
// is the file's chemistry and is kept even when the flavor does not ask for the columns; any other
// text there (blanks, "0", stray digits) states nothing.
void ReadStatedCharge(const QZPDBLine& line, QZAtomBase& atom) {
  if (line.Length() < 80) return;
  const char digit = line.At(79);
  const char sign = line.At(80);
  if (digit < '1' || digit > '9' || (sign != '+' && sign != '-')) return;
  atom.SetFormalCharge(sign == '-' ? '0' - digit : digit - '0');
}

void ReadAtom(ReadState& state, const QZPDBLine& line, bool hetero) {
  state.metAtom = true;
  state.atomInModel = true;
  if (!(state.flavor & Flavor::ALTLOC) && (Skipped(line) || OtherAltLoc(state, line))) return;
  float coords[3];
  if (!ReadCoordinates(state, line, hetero, coords)) return;
  QZAtomBase* atom = state.mol.NewAtom(0u);
  if (!atom) return;
  state.atoms.push_back(atom);
  state.elements.Assign(line, *atom);
  state.mol.SetCoords(atom, coords);
  // Columns hold no zero byte (the line reader drops control bytes), so the name is all four.
  char name[5] = {};
  line.Columns(13, 16).copy(name, 4);
  atom->SetName(name);
  if (!state.links.empty()) state.atomNames.push_back(QZPDBPackedAtomName(line.Columns(13, 16)));

  QZResidue& residue = state.residue;
  residue.SerialNumber = line.Int(7, 11);
  state.bySerial.Offer(residue.SerialNumber, atom->GetAtomicNum() == QZAtomicNum::Hydrogen);
  residue.Occupancy = kDefaultResidue.Occupancy;
  residue.BFactor = kDefaultResidue.BFactor;
  if (line.Length() >= 60) {
    if (state.flavor & Flavor::OccupancyRadius) {
      atom->SetRadius(line.Real(55, 60));
    } else {
      residue.Occupancy = line.FloatReal(55, 60);
    }
  }
  if (line.Length() >= 66) {
    const float bfactor = line.FloatReal(61, 67);
    if (state.flavor & Flavor::BFactorCharge) {
      atom->SetPartialCharge(bfactor);
    } else {
      residue.BFactor = bfactor;
    }
    if ((state.flavor & Flavor::FormalCharge) && line.Length() >= 79) {
      const char digit = line.At(79);
      int charge = digit >= '0' && digit <= '9' ? digit - '0' : 0;
      if (line.Length() == 80 && line.At(80) == '-') charge = -charge;
      atom->SetFormalCharge(charge);
    }
  }
  if (!(state.flavor & Flavor::FormalCharge)) ReadStatedCharge(line, *atom);
  // Whether a field that ranges name the residue by differs from the atom's before: the texts'
  // comparisons tell it at no cost of their own.
  bool otherResidue = AssignUnlessHeld(residue.Name, line.Columns(18, 20));
  const int number = line.Int(23, 26);
  otherResidue |= number != residue.ResidueNumber;
  residue.ResidueNumber = number;
  residue.SequenceId = residue.ResidueNumber;
  const char chain = line.At(22);
  otherResidue |= AssignUnlessHeld(residue.ChainId, std::string_view(&chain, 1));
  AssignUnlessHeld(residue.SubChainId, residue.ChainId);
  const char insert = line.At(27);
  otherResidue |= insert != residue.InsertCode;
  residue.InsertCode = insert;
  residue.AlternateLocation = line.At(17);
  residue.HetAtom = hetero;
  residue.ModelNumber = state.model;
  residue.FragmentNumber = state.fragment;
  QZSetAtomResidue(*atom, residue);
  if (otherResidue || state.residueRuns.Runs().empty()) {
    state.residueRuns.Start(QZPDBResidueKey(chain, number, insert, line.Columns(18, 20)));
  } else {
    state.residueRuns.Extend();
  }
}

void ReadAnisou(ReadState& state, const QZPDBLine& line) {
  if (!(state.flavor & Flavor::DATA) || line.Length() < 70) return;
  AnisouEntry& entry = state.anisou[line.Int(7, 11)];
  entry.name = line.Columns(13, 16);
  entry.residue = QZResidue();
  entry.residue.Name = line.Columns(18, 20);
  entry.residue.ResidueNumber = line.Int(23, 26);
  entry.residue.SerialNumber = line.Int(7, 11);
  entry.residue.AlternateLocation = line.At(17);
  entry.residue.ChainId = std::string(1, line.At(22));
  entry.residue.InsertCode = line.At(27);
  entry.residue.ModelNumber = state.model;
  entry.residue.FragmentNumber = state.fragment;
  for (size_t i = 0; i < 6; ++i) entry.u[i] = line.Int(29 + 7 * i, 35 + 7 * i);
}

void ApplyAnisou(ReadState& state) {
  for (const auto& [serial, entry] : state.anisou) {
    QZAtomBase* atom = state.bySerial.Find(serial);
    if (!atom || !QZResiduesEqual(QZGetAtomResidue(*atom), entry.residue)) continue;
    QZSetAnisou(*atom, entry.u[0], entry.u[1], entry.u[2], entry.u[3], entry.u[4], entry.u[5]);
  }
}

// A record that names no partner (our writer's, for an atom that distances would join to one it
// is not bonded to) names the atom all the same: outside the polymer residues, the file lists its
// bonds, none here. The perception after the read takes the marks off.
void MarkListedWithoutBonds(ReadState& state, QZAtomBase& atom) {
  static const uint32_t tag = QZSystem::QZGetTag(QZPDBConectWithoutPartnersFlag);
  atom.SetBoolData(tag, true);
  state.mol.SetBoolData(tag, true);
}

void ReadConect(ReadState& state, const QZPDBLine& line) {
  if (line.Length() < 11) return;
  const int own = line.Int(7, 11);
  QZAtomBase* atom = own != 0 ? state.bySerial.Find(own) : nullptr;
  if (!atom) return;
  if (line.Length() < 16 || line.Int(12, 16) == 0) {
    MarkListedWithoutBonds(state, *atom);
    return;
  }
  int previous = 0;
  QZBondBase* previousBond = nullptr;
  int repeats = 0;
  for (size_t first = 12; first <= 37 && line.Length() >= first + 4; first += 5) {
    const int partner = line.Int(first, first + 4);
    if (partner == 0) break;
    if (partner == own) continue;
    if (partner == previous && previousBond) {
      if (repeats < 4) {
        previousBond->SetOrder(previousBond->GetOrder() + 1);
        ++repeats;
      }
      continue;
    }
    QZAtomBase* other = state.bySerial.Find(partner);
    if (!other) continue;
    // A metal's bonds to other residues (a zinc site's cysteines) are bonds the file states,
    // kept as single bonds as a LINK record's are.
    QZBondBase* bond = state.mol.GetBond(atom, other);
    if (!bond) {
      bond = state.mol.NewBond(atom, other, 1);
      if (!bond) continue;
    }
    bond->SetOrder(1);
    previous = partner;
    previousBond = bond;
    repeats = 1;
  }
}

// Whether a word read from text holds its first byte in its lowest byte.
constexpr bool kWordsStartLowest = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The text without its trailing blanks. A padded line has tens of them: they are passed eight at
// a time, and in the last word that is not all blanks its highest byte that is no blank ends the
// text.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  size_t size = text.size();
  if (kWordsStartLowest) {
    for (uint64_t word; size >= sizeof word; size -= sizeof word) {
      std::memcpy(&word, text.data() + size - sizeof word, sizeof word);
      if (const uint64_t differs = word ^ 0x2020202020202020u) {
        return text.substr(0, size - static_cast<size_t>(__builtin_clzll(differs)) / 8);
      }
    }
  }
  while (size > 0 && text[size - 1] == ' ') --size;
  return text.substr(0, size);
}

void StoreRecord(ReadState& state, const QZPDBLine& line) {
  if (!(state.flavor & Flavor::DATA) && !RecordBeginsWith(line.Text(), "CRYST1")) return;
  // The trailing blanks are dropped once for both the test and the value.
  const std::string_view kept = WithoutTrailingBlanks(line.Text());
  // A blank line has no record name to keep it under.
  if (kept.empty()) return;
  const std::string_view value = kept.size() > 6 ? kept.substr(6) : std::string_view();
  if (QZAddPDBDataById(state.mol, state.recordNames.Of(line), std::string(value)) &&
      RecordBeginsWith(line.Text(), "LINK  ")) {
    state.links.emplace_back(value);
  }
}

void ReadCompnd(ReadState& state, const QZPDBLine& line) {
  if (line.Columns(7, 10) == "    " && line.Columns(11, 17) != "MOL_ID:") {
    const std::string_view title = QZTrimBlanks(line.From(11));
    if (!title.empty()) state.mol.SetTitle(std::string(title));
    state.titleSet = true;
  } else if (!state.titleSet && line.Columns(11, 20) == " MOLECULE:") {
    std::string_view title = QZTrimBlanks(line.From(21));
    if (!title.empty() && title.back() == ';') title.remove_suffix(1);
    title = QZTrimBlanks(title);
    if (!title.empty()) state.mol.SetTitle(std::string(title));
    state.titleSet = true;
  }
  StoreRecord(state, line);
}

// Whether the record ends the molecule: its bit is set and an atom record came before it.
// Otherwise the next atoms start a new fragment.
bool EndsMolecule(ReadState& state, uint32_t bit) {
  if (state.flavor & bit) return state.metAtom;
  ++state.fragment;
  return false;
}

bool IsRecord(std::string_view line, std::string_view name) {
  return line.substr(0, name.size()) == name &&
         (line.size() == name.size() || line[name.size()] == ' ');
}

enum class Ending { None, Other, Ter };

// The record as its interpretation sees it: the line as read or, when it has a tab, its copy with
// the tabs expanded.
const QZPDBLine& Expanded(ReadState& state, const QZPDBLine& read) {
  const std::string_view raw = read.Text();
  if (!read.HasTab()) return read;
  state.expanded = QZPDBLine(QZExpandPDBTabs(raw));
  return state.expanded;
}

Ending ReadRecord(ReadState& state, const QZPDBLine& read) {
  const std::string_view raw = read.Text();
  if (RecordBeginsWith(raw, "ATOM") || RecordBeginsWith(raw, "HETA")) {
    ReadAtom(state, Expanded(state, read), raw[0] == 'H');
  } else if (RecordBeginsWith(raw, "ANISOU")) {
    ReadAnisou(state, Expanded(state, read));
  } else if (RecordBeginsWith(raw, "CONE")) {
    ReadConect(state, Expanded(state, read));
  } else if (RecordBeginsWith(raw, "COMPND")) {
    ReadCompnd(state, Expanded(state, read));
  } else if (RecordBeginsWith(raw, "HELIX ") || RecordBeginsWith(raw, "SHEET ")) {
    state.secondary.emplace_back(raw);
    StoreRecord(state, read);
  } else if (RecordBeginsWith(raw, "MODE")) {
    const QZPDBLine& line = Expanded(state, read);
    const int model = line.Length() >= 14 ? line.Int(11, 14) : 0;
    if ((state.flavor & Flavor::ENDM) && state.modelOpen && state.atomInModel) {
      // Models that ENDMDL would have ended stay apart all the same: the molecule ends before
      // this record, and the next call starts in its model.
      QZErrorHandler::Warning("PDB %s: MODEL without ENDMDL? The model before it ends there.",
                              state.lines.LastLine().c_str());
      state.lines.Carry(model);
      return Ending::Other;
    }
    state.model = model;
    // Each model, also one read into the molecule of another, chooses its own locations.
    state.keptAltLocs.clear();
    state.modelOpen = true;
    state.atomInModel = false;
  } else if (RecordBeginsWith(raw, "END")) {
    const QZPDBLine& line = Expanded(state, read);
    if (IsRecord(line.Text(), "END")) {
      return EndsMolecule(state, Flavor::END) ? Ending::Other : Ending::None;
    }
    if (RecordBeginsWith(raw, "ENDM")) {
      state.modelOpen = false;
      return EndsMolecule(state, Flavor::ENDM) ? Ending::Other : Ending::None;
    }
  } else if (RecordBeginsWith(raw, "TER")) {
    if (IsRecord(Expanded(state, read).Text(), "TER")) {
      return EndsMolecule(state, Flavor::TER) ? Ending::Ter : Ending::None;
    }
  } else {
    StoreRecord(state, read);
  }
  return Ending::None;
}

// The names of the atoms read before the first LINK value, which ReadAtom did not keep, put in
// front of those it kept. A rare order (the format has the records before the atoms), so the
// names are read back from the atoms.
void NamesOfAtomsBeforeTheLinks(ReadState& state) {
  const size_t missing = state.atoms.size() - state.atomNames.size();
  if (missing == 0) return;
  std::vector<uint32_t> names;
  names.reserve(state.atoms.size());
  for (size_t i = 0; i < missing; ++i) {
    char four[4] = {' ', ' ', ' ', ' '};
    const std::string_view name = state.atoms[i]->GetName();
    name.substr(0, sizeof four).copy(four, sizeof four);
    names.push_back(QZPDBPackedAtomName(std::string_view(four, sizeof four)));
  }
  names.insert(names.end(), state.atomNames.begin(), state.atomNames.end());
  state.atomNames.swap(names);
}

// For the first read of an input, about the most atom records the input holds: each is a line of
// 80 columns and its end. 0 for the reads after it: in a file of many models or molecules each
// would reserve room for the whole rest of the file. 0 too for a compressed input, whose length
// is known only once it is all decoded, and for one of unknown length.
size_t AtomRecordsAhead(qzmolistream& ims) {
  if (ims.IsGzip() || ims.CurrentPosition() != 0) return 0;
  QZPlatform::qzistream& stream = ims.GetStream();
  const int64_t size = stream.SizeKnown() ? stream.CachedSize() : stream.Size();
  return size > 0 ? std::min(static_cast<size_t>(size / 81), kMostReservedAtoms) : 0;
}

}  // namespace

bool QZReadPDB(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  mol.SetDimension(3);
  return QZReadPDBRecords(ims, mol, flavor);
}

bool QZReadPDBRecords(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  QZInputLines lines(ims.GetStream());
  ReadState state(mol, flavor, lines, AtomRecordsAhead(ims));
  if (QZHasPDBData(mol)) state.links = QZPDBLinkValues(mol);
  if (const std::optional<int64_t> model = lines.Carried()) {
    state.model = static_cast<int>(*model);
    state.modelOpen = true;
    lines.Carry(std::nullopt);
  }
  QZPDBLine line;
  Ending ending = Ending::None;
  while (ending == Ending::None && line.ReadLine(ims.GetStream())) {
    lines.Count();
    ending = ReadRecord(state, line);
  }
  if (!state.metAtom) return false;
  if (state.droppedAltLocs > 0) {
    QZErrorHandler::Warning(
        "PDB %s: %zu atoms of alternate locations other than the first at each residue "
        "position were left out (the input flavor bit 0x8 keeps them)",
        lines.LastLine().c_str(), state.droppedAltLocs);
  }
  ApplyAnisou(state);
  if (ending != Ending::Ter) {
    QZReadPDBSecondaryStructure(mol, state.atoms, state.residueRuns, state.secondary);
    if (!state.links.empty()) {
      NamesOfAtomsBeforeTheLinks(state);
      QZReadPDBLink(mol, state.atoms, state.atomNames, state.links);
    }
  }
  return true;
}

}  // namespace QZChem

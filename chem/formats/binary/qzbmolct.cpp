/*
 * Turns a molecule into one binary record and back: a length-prefixed text of atom tokens, a bond
 * count, then fixed-size bond entries. Reading runs in stages because the later ones need the
 * graph: AtomTextParser makes the atoms, ReadBonds joins them by position and adds up bond orders,
 * and then hydrogens, atom stereo and bond stereo are derived. Writing numbers the atoms in
 * iteration order, builds text and entries in memory and sends the record last. Both directions
 * share SortedNeighbours and StereoReference, and must agree on index width, flag bits and default
 * valences.
 */
#include "chem/formats/binary/qzbmolct.h"

#include <algorithm>  // for std::sort
#include <cctype>     // for std::tolower, std::toupper
#include <vector>     // for std::vector

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBReadDataLength, QZBWriteDataLength
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBScratchStream
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzelements.h"            // for QZChem::QZGetElementSymbol
#include "chem/model/qzmoltags.h"             // for QZChem::QZStereo
#include "chem/model/qzrepeatedbonds.h"       // for QZChem::QZAddFileBond
#include "foundation/qzcharclass.h"           // for QZSystem::QZIsDigit
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZBReturn;
using QZSystem::QZIsDigit;

namespace {

// Element symbols the atom text knows stop at lawrencium; the heavier ones only come as "#n".
constexpr uint32_t kLastSymbolElement = 103;
// Limits the number after "#" in ReadElement and the atomic numbers Write accepts, so a written
// "#n" is within the range the reader takes.
constexpr uint32_t kLastElement = 118;
// Longer digit runs than this are refused rather than overflowing a count.
constexpr int kMaxDigits = 9;

// The element whose symbol is exactly these letters (case as written), or 0.
uint32_t ElementOfSymbol(char first, char second) {
  // A second of '\0' asks for a one-letter symbol: 'C' with '\0' gives 6, 'C' with 'l' gives 17.
  for (uint32_t number = 1; number <= kLastSymbolElement; ++number) {
    const char* symbol = QZGetElementSymbol(number);
    if (!symbol || symbol[0] != first) continue;
    if (second == '\0' ? symbol[1] == '\0' : (symbol[1] == second && symbol[2] == '\0')) {
      return number;
    }
  }
  return 0;
}

// Reads the atom text left to right; every token makes one atom on the molecule.
class AtomTextParser {
 public:
  // Keeps pointers into text and a reference to mol, so both must outlive the parser.
  AtomTextParser(const char* text, size_t size, QZMolBase& mol) : p_(text), end_(text + size), mol_(mol) {}

  // Ends at the end of the buffer, at a NUL, tab or space, or at the first bad bracket; atoms made
  // up to then stay on the molecule.
  void Run() {
    while (p_ < end_ && *p_ != '\0' && *p_ != '\t' && *p_ != ' ') {
      if (*p_ == '[') {
        ++p_;
        if (!ReadBracket()) return;
      } else {
        // Moves p_ by at least one character even when it knows no such atom, which keeps this
        // loop finite.
        ReadPlain();
      }
    }
  }

  // One entry per atom made, in order of creation; 1 marks a bracket token, whose hydrogens are
  // taken as written and must not be derived.
  std::vector<unsigned char> bracket;
  // Parallel to bracket: 0, or the Left or Right code, held back until the bonds exist because
  // stereo is given relative to neighbours.
  std::vector<uint32_t> stereo;

 private:
  // The parser creates its atoms here alone, which keeps both vectors in step with the molecule; a
  // null atom adds no entry.
  QZAtomBase* Make(uint32_t number, bool inBracket) {
    QZAtomBase* atom = mol_.NewAtom(number);
    if (atom) {
      bracket.push_back(inBracket ? 1 : 0);
      stereo.push_back(0);
    }
    return atom;
  }

  bool Next(char a, char b) const { return p_ + 1 < end_ && (p_[1] == a || p_[1] == b); }

  void ReadPlain() {
    const char c = *p_;
    uint32_t number = 0;
    bool aromatic = false;
    uint32_t isotope = 0;
    size_t used = 1;
    // The two-letter forms are tested before settling on B or C, so "CCl" gives 6 and then 17.
    switch (c) {
      case '*': number = 0; break;
      case 'B': case 'b':
        number = 5;
        if (Next('r', 'R')) number = 35, used = 2;
        break;
      case 'C':
        number = 6;
        if (Next('l', 'L')) number = 17, used = 2;
        break;
      case 'N': number = 7; break;
      case 'O': number = 8; break;
      case 'F': number = 9; break;
      case 'P': number = 15; break;
      case 'S': number = 16; break;
      case 'I': number = 53; break;
      case 'H': number = 1; break;
      case 'D': number = 1, isotope = 2; break;
      case 'T': number = 1, isotope = 3; break;
      case 'c': number = 6, aromatic = true; break;
      case 'n': number = 7, aromatic = true; break;
      case 'o': number = 8, aromatic = true; break;
      case 'p': number = 15, aromatic = true; break;
      case 's': number = 16, aromatic = true; break;
      default:
        // An unknown character is skipped without making an atom, so a plain "Na" would read as
        // nitrogen; sodium needs brackets.
        ++p_;
        return;
    }
    p_ += used;
    QZAtomBase* atom = Make(number, false);
    if (!atom) return;
    if (aromatic) atom->SetAromatic(true);
    if (isotope) atom->SetIsotope(isotope);
  }

  // A decimal number of 1 to kMaxDigits digits; false when none or too many.
  bool Digits(uint32_t& value) {
    if (p_ >= end_ || !QZIsDigit(*p_)) return false;
    value = 0;
    int count = 0;
    while (p_ < end_ && QZIsDigit(*p_)) {
      // Nine digits reach at most 999999999, which fits uint32_t. On the tenth, p_ stays inside
      // the number, and the callers answer false by ending the bracket.
      if (++count > kMaxDigits) return false;
      value = value * 10 + static_cast<uint32_t>(*p_ - '0');
      ++p_;
    }
    return true;
  }

  // number 0 with mapIdx 0 stands for "*"; number 0 with a nonzero mapIdx is an R group.
  struct Element {
    uint32_t number = 0;
    bool aromatic = false;
    bool deuterium = false;
    uint32_t mapIdx = 0;
  };

  // Leaves p_ just after the element. Since ReadBracket calls it before Make, a failure here adds
  // no atom.
  bool ReadElement(Element& element) {
    if (p_ >= end_) return false;
    const char first = *p_;
    if (first == '*') {
      ++p_;
      return true;
    }
    if (first == '#') {
      ++p_;
      return Digits(element.number) && element.number <= kLastElement;
    }
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    if (upper < 'A' || upper > 'Z') return false;
    const bool lower = first != upper;
    const char second = p_ + 1 < end_ ? p_[1] : '\0';
    // Two-letter symbols go first, so "[Cl]" is chlorine; in "[nH]" the second letter is a
    // capital, so it falls through to the one-letter lookup.
    if (second >= 'a' && second <= 'z') {
      if (const uint32_t two = ElementOfSymbol(upper, second)) {
        p_ += 2;
        element.number = two;
        element.aromatic = lower && (two == 33 || two == 34 || two == 52);  // as, se, te
        return true;
      }
    }
    ++p_;
    // Comes after the two-letter lookup, so "Ru" is not mistaken for an R group. The first digit
    // must be 1 to 9 because a mapIdx of 0 means none.
    if (upper == 'R') {
      if (p_ >= end_ || *p_ < '1' || *p_ > '9') return false;
      return Digits(element.mapIdx);
    }
    if (upper == 'D') {
      element.number = 1;
      element.deuterium = true;
      return true;
    }
    element.number = ElementOfSymbol(upper, '\0');
    if (element.number == 0) return false;
    element.aromatic = lower && (upper == 'C' || upper == 'N' || upper == 'O' || upper == 'P' ||
                                 upper == 'S');
    return true;
  }

  // A charge written as "+", "++", "+3" (and the same with "-").
  bool Charge(int& charge) {
    // Expects a sign at p_. "+" gives 1, "--" gives -2 and "+3" gives 3; in "++3" the digit is
    // left over and ReadBracket refuses it.
    const char sign = *p_++;
    uint32_t magnitude = 1;
    if (p_ < end_ && QZIsDigit(*p_)) {
      if (!Digits(magnitude)) return false;
    } else {
      while (p_ < end_ && *p_ == sign) ++magnitude, ++p_;
    }
    charge = sign == '+' ? static_cast<int>(magnitude) : -static_cast<int>(magnitude);
    return true;
  }

  // False when the bracket is invalid: reading of the atom text ends there.
  bool ReadBracket() {
    uint32_t isotope = 0;
    if (p_ < end_ && QZIsDigit(*p_) && !Digits(isotope)) return false;
    Element element;
    if (!ReadElement(element)) return false;
    // The atom exists before the rest of the bracket is read, so "[NH4" without its "]" leaves a
    // bare nitrogen that still takes up a position.
    QZAtomBase* atom = Make(element.number, true);
    if (!atom) return false;
    const size_t index = stereo.size() - 1;
    // Deuterium overrides a written isotope: "[3D]" still gets 2.
    if (element.deuterium) isotope = 2;
    uint32_t mapIdx = element.mapIdx;
    int charge = 0;
    uint32_t hydrogens = 0;
    bool stereoSeen = false;
    // Hydrogens, charge and stereo may come in any order; a repeat of one that already has a
    // nonzero value is refused.
    for (;;) {
      if (p_ >= end_) return false;
      const char c = *p_;
      if (c == ']') {
        ++p_;
        break;
      }
      if (c == '+' || c == '-') {
        if (charge != 0 || !Charge(charge)) return false;
      } else if (c == 'H') {
        if (hydrogens != 0) return false;
        ++p_;
        hydrogens = 1;
        if (p_ < end_ && QZIsDigit(*p_) && !Digits(hydrogens)) return false;
      } else if (c == '@') {
        if (stereoSeen) return false;
        stereoSeen = true;
        ++p_;
        stereo[index] = QZStereo::Left;
        if (p_ < end_ && *p_ == '@') stereo[index] = QZStereo::Right, ++p_;
      } else if (c == ':') {
        ++p_;
        // The map number has to be the last item before "]". It replaces the number of an R group,
        // so "[R3:7]" ends with 7.
        if (!Digits(mapIdx) || p_ >= end_ || *p_ != ']') return false;
      } else {
        return false;
      }
    }
    // These values reach the atom after the closing "]" was found; an unfinished bracket leaves
    // them unset.
    if (charge) atom->SetFormalCharge(charge);
    if (element.aromatic) atom->SetAromatic(true);
    if (isotope) atom->SetIsotope(isotope);
    if (mapIdx) atom->SetMapIdx(mapIdx);
    if (hydrogens) atom->SetImplicitHCount(hydrogens);
    return true;
  }

  // The next unread character; it may equal end_ but does not pass it, so reads through it test
  // against end_ first.
  const char* p_;
  const char* end_;
  QZMolBase& mol_;
};

// sum is the total order of the atom's bonds, and 0 means that no hydrogens are added.
// ElementAllowsPlain relies on these same steps, so a change here needs one there too.
uint32_t DefaultValence(const QZAtomBase& atom, uint32_t sum) {
  switch (atom.GetAtomicNum()) {
    case 5: return 3;
    case 6: return 4;
    case 7: case 15:
      // An aromatic nitrogen that carries a hydrogen is written "[nH]", so a plain "n" gets none.
      if (atom.IsAromatic()) return 0;
      // Sum 3 gives valence 3 and no hydrogen; sum 4 moves up to 5 and gives one.
      return sum < 4 ? 3 : 5;
    case 8: return 2;
    case 16:
      if (atom.IsAromatic()) return 2;
      return sum <= 2 ? 2 : sum <= 4 ? 4 : 6;
    case 33: return sum < 4 ? 3 : 5;
    case 9: case 17: case 35: case 53: return 1;
    default: return 0;
  }
}

// The order is stored as a single set bit, so 4 is a triple bond and 8 a quadruple one; patterns
// with no bit or several bits give order 0.
uint32_t OrderOfCode(unsigned code) {
  switch (code) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
  }
}

// The neighbours of atom over its bonds, in ascending atom index order.
std::vector<QZAtomBase*> SortedNeighbours(const QZAtomBase& atom) {
  std::vector<QZAtomBase*> neighbours;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (QZAtomBase* other = bond->GetNbr(&atom)) neighbours.push_back(other);
  }
  // The sort makes the result independent of the order in which bonds are iterated. Stereo marks
  // are both set and queried against this order.
  std::sort(neighbours.begin(), neighbours.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return neighbours;
}

// The lowest-index neighbour of from other than skip, or null: the reference atom of a double
// bond's stereo on that side.
QZAtomBase* StereoReference(const QZAtomBase& from, const QZAtomBase* skip) {
  for (QZAtomBase* atom : SortedNeighbours(from)) {
    if (atom != skip) return atom;
  }
  return nullptr;
}

// Without swap the first byte is the lowest: bytes 01 02 give 513, and with swap 258.
uint32_t Index(const unsigned char* bytes, unsigned width, bool swap) {
  uint32_t value = 0;
  for (unsigned i = 0; i < width; ++i) {
    const unsigned shift = 8 * (swap ? width - 1 - i : i);
    value |= uint32_t{bytes[i]} << shift;
  }
  return value;
}

void DeriveHydrogens(const std::vector<QZAtomBase*>& atoms, const std::vector<unsigned char>& bracket,
                     const std::vector<uint32_t>& sums) {
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (bracket[i]) continue;
    const uint32_t valence = DefaultValence(*atoms[i], sums[i]);
    // The comparison also keeps the unsigned subtraction from wrapping. Oxygen with sum 1 gets one
    // hydrogen; carbon with sum 5 gets none.
    if (sums[i] < valence) atoms[i]->SetImplicitHCount(valence - sums[i]);
  }
}

void ApplyAtomStereo(const std::vector<QZAtomBase*>& atoms, const std::vector<uint32_t>& codes) {
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (!codes[i]) continue;
    const std::vector<QZAtomBase*> neighbours = SortedNeighbours(*atoms[i]);
    // A mark on an atom with fewer than three neighbours is dropped; TetrahedralStereo applies the
    // same limit when writing.
    if (neighbours.size() >= 3) atoms[i]->SetStereo(neighbours, QZStereo::Tetrahedral, codes[i]);
  }
}

// Has to wait for the whole bond list, since a later bond can bring in a neighbour of lower index
// and so change the reference atom. Stereo is dropped when either end has no other neighbour.
void ApplyBondStereo(const std::vector<std::pair<QZBondBase*, uint32_t>>& bonds) {
  for (const auto& [bond, value] : bonds) {
    if (!value) continue;
    QZAtomBase* first = StereoReference(*bond->GetBgn(), bond->GetEnd());
    QZAtomBase* second = StereoReference(*bond->GetEnd(), bond->GetBgn());
    if (first && second) bond->SetStereo({first, second}, QZStereo::CisTrans, value);
  }
}

// A view into a string held by Read, owning nothing. count is what the record announces and may be
// more than size can hold.
struct BondSection {
  const unsigned char* bytes;
  uint64_t size;
  uint64_t count;
};

// Adds the bond entries; the result of the first failing entry, or Success.
QZBReturn ReadBonds(const BondSection& section, const std::vector<QZAtomBase*>& atoms,
                    QZMolBase& mol, std::vector<uint32_t>& sums,
                    std::vector<std::pair<QZBondBase*, uint32_t>>& stereoBonds, bool& complete) {
  // Stays false when the byte order of the entries is refused, in which case no bond has been
  // made.
  complete = false;
  const uint64_t n = atoms.size();
  // The record does not store the width; it follows from the atom count as in Write. 255 atoms
  // take one byte per index, 256 take two.
  const unsigned width = n <= 255 ? 1 : n <= 65535 ? 2 : 4;
  uint64_t offset = 0;
  bool swap = false;
  if (width == 4) {
    // Four-byte entries have the marker in front. An empty section sets swap too, but its first
    // entry then fails the size check.
    swap = section.size < 1 || section.bytes[0] != QZSystem::QZBIntArrayMarker;
    offset = 1;
  } else if (width == 2) {
    // Two-byte entries are 5 bytes long and the marker follows them: with three bonds it sits at
    // offset 15. If it is absent, the indices are read unswapped.
    const uint64_t marker = 5 * section.count;
    if (marker < section.size) {
      if (section.bytes[marker] & 0x80) return QZBReturn::IncorrectSize;
      swap = QZSystem::QZBIntArrayNeedsSwap(section.bytes[marker]);
    }
  }
  complete = true;
  const uint64_t entrySize = 2 * width + 1;
  for (uint64_t k = 0; k < section.count; ++k) {
    // offset is compared first, so the subtraction cannot wrap below zero.
    if (offset > section.size || section.size - offset < entrySize) return QZBReturn::IncorrectSize;
    const unsigned char* entry = section.bytes + offset;
    offset += entrySize;
    const uint32_t a = Index(entry, width, swap);
    const uint32_t b = Index(entry + width, width, swap);
    const unsigned flags = entry[2 * width];
    const uint32_t order = OrderOfCode(flags & 0x0F);
    // Positions run from 0 to n - 1 and must be checked before they index atoms and sums.
    if (a >= n || b >= n) return QZBReturn::IncorrectSize;
    if (a == b) return QZBReturn::CheckFailed;
    const QZFileBond made = QZAddFileBond(mol, atoms[a], atoms[b], order);
    QZBondBase* bond = made.bond;
    if (!bond || bond->GetIdx() >= section.count) return QZBReturn::IncorrectSize;
    // Counting the order of a repeated bond again would raise the sums and take hydrogens from
    // plain atoms.
    if (made.repeated) continue;
    sums[a] += order;
    sums[b] += order;
    // With both stereo bits set, Trans wins.
    const uint32_t value = (flags & 0x20) ? QZStereo::Trans : (flags & 0x10) ? QZStereo::Cis : 0;
    if (value) stereoBonds.emplace_back(bond, value);
    if (flags & 0x40) bond->SetAromatic(true);
    // The atom tokens carry no ring mark, so the ring state of atoms is taken from their bonds.
    if (flags & 0x80) {
      bond->SetInRing(true);
      if (!atoms[a]->IsInRing()) atoms[a]->SetInRing(true);
      if (!atoms[b]->IsInRing()) atoms[b]->SetInRing(true);
    }
  }
  return QZBReturn::Success;
}

}  // namespace

QZBReturn QZMolCTReadFxn::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                               QZSystem::QZBinaryIOHandler&) const {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  // Positions in the record count from zero, so atoms already present would shift them.
  if (mol.GetMaxAtomIdx() != 0) return QZBReturn::IncorrectHandlerType;
  const auto body = payload.OpenStream();
  const uint64_t textSize = QZSystem::QZBReadDataLength(*body);
  if (textSize == 0) return QZBReturn::IncorrectSize;
  std::string text;
  if (body->ReadString(text, textSize) != textSize) return QZBReturn::IncorrectSize;

  AtomTextParser parser(text.data(), text.size(), mol);
  parser.Run();
  std::vector<QZAtomBase*> atoms;
  atoms.reserve(parser.bracket.size());
  // Position i in this list has to be the atom of token i, because the bond entries and the
  // parser's vectors are indexed the same way.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(atom.operator->());
  }
  if (atoms.size() != parser.bracket.size()) return QZBReturn::CheckFailed;

  const uint64_t bondCount = QZSystem::QZBReadDataLength(*body);
  std::string rest;
  body->ReadString(rest, QZSystem::QZBRemaining(*body));
  const BondSection section{reinterpret_cast<const unsigned char*>(rest.data()), rest.size(),
                            bondCount};
  std::vector<uint32_t> sums(atoms.size(), 0);
  std::vector<std::pair<QZBondBase*, uint32_t>> stereoBonds;
  bool complete = false;
  const QZBReturn result = ReadBonds(section, atoms, mol, sums, stereoBonds, complete);
  // A bad entry midway does not stop here: the bonds made before it still get their hydrogens and
  // stereo, and the failure is returned at the end.
  if (!complete) return result;
  DeriveHydrogens(atoms, parser.bracket, sums);
  ApplyAtomStereo(atoms, parser.stereo);
  ApplyBondStereo(stereoBonds);
  return result;
}

namespace {

// Whether the reader's default valence gives this atom back its hydrogens from its bonds alone.
bool ElementAllowsPlain(const QZAtomBase& atom) {
  const uint32_t v = atom.GetValence();
  const uint32_t h = atom.GetTotalHCount();
  switch (atom.GetAtomicNum()) {
    case 0: return h == 0;
    case 1: return atom.GetImplicitHCount() == 0;
    case 5: return v == 3 || (v > 3 && h == 0);
    case 6: return v == 4 || (v > 4 && h == 0);
    case 7: case 15:
      // Pyrrole-type nitrogen (v 3, aromatic, h 1) needs its bracket. So does v 5 with h 2: the
      // bonds add up to 3, for which the reader picks valence 3 and adds no hydrogen.
      return (v == 3 && !atom.IsAromatic()) || (v == 3 && h == 0) || (v == 5 && h <= 1) ||
             (v > 5 && h == 0);
    case 8: return v == 2 || (v > 2 && h == 0);
    // More than one hydrogen at v 4 or 6 would drop the bond sum to the next lower valence: v 4
    // with h 2 leaves 2, read back without hydrogens.
    case 16: return v == 2 || ((v == 4 || v == 6) && h <= 1) || (v > 6 && h == 0);
    case 9: case 17: case 35: case 53: return v == 1 || (v > 1 && h == 0);
    // ReadPlain has no token for the other elements, so they take brackets.
    default: return false;
  }
}

uint32_t TetrahedralStereo(const QZAtomBase& atom) {
  if (!atom.HasStereoSpecified(QZStereo::Tetrahedral)) return 0;
  const std::vector<QZAtomBase*> neighbours = SortedNeighbours(atom);
  if (neighbours.size() < 3) return 0;
  const uint32_t value = atom.GetStereo(neighbours, QZStereo::Tetrahedral);
  return value == QZStereo::Left || value == QZStereo::Right ? value : 0;
}

// The reader knows no symbol beyond kLastSymbolElement ("[Nh]" would read as nitrogen and a
// stray "h"), so the heavier elements are written by number.
std::string Symbol(const QZAtomBase& atom) {
  const uint32_t number = atom.GetAtomicNum();
  if (number > kLastSymbolElement) return "#" + std::to_string(number);
  const char* symbol = QZGetElementSymbol(number);
  std::string text = symbol && *symbol ? symbol : "*";
  // Lowering the first letter is how aromaticity is written: "Se" becomes "se". The "*" has no
  // such form.
  if (atom.IsAromatic() && text != "*") {
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  }
  return text;
}

}  // namespace

std::string QZBAtomToken(const QZAtomBase& atom) {
  const uint32_t stereo = TetrahedralStereo(atom);
  const uint32_t hydrogens = atom.GetImplicitHCount();
  // The R-group token holds only its number: an R group with more to say takes the bracket form,
  // its number as the atom map.
  if (atom.GetAtomicNum() == QZAtomicNum::Dummy && atom.GetMapIdx() != 0 && hydrogens == 0 &&
      atom.GetIsotope() == 0 && atom.GetFormalCharge() == 0 && stereo == 0) {
    return "[R" + std::to_string(atom.GetMapIdx()) + "]";
  }
  const std::string symbol = Symbol(atom);
  // A plain symbol can say nothing beyond element and aromaticity, so an isotope, charge, stereo
  // mark or map number forces the bracket.
  if (atom.GetIsotope() == 0 && atom.GetFormalCharge() == 0 && stereo == 0 &&
      atom.GetMapIdx() == 0 && ElementAllowsPlain(atom)) {
    return symbol;
  }
  std::string token = "[";
  if (atom.GetIsotope()) token += std::to_string(atom.GetIsotope());
  token += symbol;
  if (stereo == QZStereo::Left) token += "@";
  if (stereo == QZStereo::Right) token += "@@";
  if (hydrogens) token += "H";
  // A single hydrogen is written "H" without a count, four as "H4". A bracket without "H" reads
  // back with no hydrogens set.
  if (hydrogens > 1) token += std::to_string(hydrogens);
  const int charge = atom.GetFormalCharge();
  if (charge) token += charge > 0 ? "+" : "-";
  if (charge > 1 || charge < -1) token += std::to_string(charge > 0 ? charge : -charge);
  // Has to come last, since the reader expects "]" straight after the map number.
  if (atom.GetMapIdx()) token += ":" + std::to_string(atom.GetMapIdx());
  token += "]";
  return token;
}

namespace {

// Bond entries hold orders up to quadruple, one bit each.
constexpr uint32_t kLargestOrder = 4;

// The reverse of OrderOfCode: order 3 gives 1 << 2, which is 4. Order 0 gives 0.
unsigned char OrderCode(uint32_t order) {
  return order >= 1 && order <= kLargestOrder ? static_cast<unsigned char>(1u << (order - 1)) : 0;
}

// The low four bits hold the order, then come cis, trans, aromatic and ring. A cis double bond in
// a ring gives 0x02 + 0x10 + 0x80 = 0x92.
unsigned char BondFlags(const QZBondBase& bond) {
  unsigned char flags = OrderCode(bond.GetOrder());
  if (bond.HasStereoSpecified(QZStereo::CisTrans)) {
    QZAtomBase* first = StereoReference(*bond.GetBgn(), bond.GetEnd());
    QZAtomBase* second = StereoReference(*bond.GetEnd(), bond.GetBgn());
    const uint32_t value =
        first && second ? bond.GetStereo({first, second}, QZStereo::CisTrans) : 0;
    if (value == QZStereo::Cis) flags |= 0x10;
    if (value == QZStereo::Trans) flags |= 0x20;
  }
  if (bond.IsAromatic()) flags |= 0x40;
  if (bond.IsInRing()) flags |= 0x80;
  return flags;
}

// Lowest byte first, as Index reads without swap: 300 in two bytes becomes 2C 01.
void AppendIndex(std::string& bytes, uint32_t value, unsigned width) {
  for (unsigned i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

bool QZMolCTWriteFxn::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                            QZSystem::QZBinaryIOHandler&) const {
  // Maps an atom's index to its position in the text, as the indices may have gaps: atoms 0, 2 and
  // 5 get positions 0, 1 and 2.
  std::vector<uint32_t> sequence(mol.GetMaxAtomIdx(), 0);
  std::string text;
  uint32_t n = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() > kLastElement) {
      // "[#119]" would end the atom text for the reader and lose the atoms after it.
      QZSystem::QZErrorHandler::Warning("%s: atom %u has atomic number %u, beyond the last element",
                                        mol.GetTitle(), n + 1, atom->GetAtomicNum());
      return false;
    }
    if (atom->GetIdx() < sequence.size()) sequence[atom->GetIdx()] = n;
    ++n;
    text += QZBAtomToken(*atom.operator->());
  }
  if (n == 0) return true;
  // Must use the same limits as ReadBonds, which works the width out again from the number of
  // atoms.
  const unsigned width = n <= 255 ? 1 : n <= 65535 ? 2 : 4;
  std::string entries;
  uint32_t m = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() > kLargestOrder) {
      // Its entry would hold no order, and the bond would read back as one of order 0.
      QZSystem::QZErrorHandler::Warning(
          "%s: bond %u has order %u, beyond the quadruple bond a bond entry holds",
          mol.GetTitle(), m + 1, bond->GetOrder());
      return false;
    }
    const uint32_t begin = bond->GetBgn()->GetIdx();
    const uint32_t end = bond->GetEnd()->GetIdx();
    // Guards the lookups below against an atom index outside the table.
    if (begin >= sequence.size() || end >= sequence.size()) return false;
    AppendIndex(entries, sequence[begin], width);
    AppendIndex(entries, sequence[end], width);
    entries += static_cast<char>(BondFlags(*bond.operator->()));
    ++m;
  }
  // Checked before the size is narrowed to uint32_t for the length prefix.
  if (text.size() > QZSystem::QZBMaxDataLength) return false;
  // The record is put together here first, so the failures up to this point and the check below
  // leave the output stream untouched.
  const auto payload = QZSystem::QZBScratchStream();
  QZSystem::QZBWriteDataLength(*payload, static_cast<uint32_t>(text.size()));
  payload->WriteString(text);
  QZSystem::QZBWriteDataLength(*payload, m);
  const char marker = static_cast<char>(QZSystem::QZBIntArrayMarker);
  // The marker goes before four-byte entries and after two-byte ones, where ReadBonds looks for
  // it; one-byte indices have no byte order and need none.
  if (width == 4) payload->Write(&marker, 1);
  payload->WriteString(entries);
  if (width == 2) payload->Write(&marker, 1);
  if (payload->Failed()) return false;
  return QZSystem::QZBWriteRecord(stream, TagName(), payload->Str());
}

}  // namespace QZChem

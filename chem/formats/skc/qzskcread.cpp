#include "chem/formats/skc/qzskcread.h"

#include <cstdint>        // for int32_t, uint8_t, uint16_t, uint32_t
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/formats/mdl/qztypicalvalence.h"  // for QZChem::QZGetTypicalImplicitHCount
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZSetAtomComment, QZSetMolComment
#include "chem/formats/skc/qzskcfinish.h"       // for QZChem::QZSplitSKCReaction
#include "chem/formats/skc/qzskcinput.h"        // for QZChem::QZReadSKCUInt16, QZReadSKCFloat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetDefaultIsotopeMass
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZBondOrder
#include "chem/model/qzrepeatedbonds.h"         // for QZChem::QZMergeRepeatedBonds
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzstream.h"                // for QZPlatform::qzistream

namespace QZChem {

namespace {

// Object kinds (the data byte of record 0x03).
namespace Kind {
constexpr int32_t None = -1;     // no object read yet
constexpr int32_t Unknown = -2;  // an object record cut short
constexpr int32_t Line = 0x04;   // a line, which may carry an arrow head
constexpr int32_t Fragment = 0x0C;
constexpr int32_t Arrow = 0x0E;  // an arrow-capable line
constexpr int32_t Bond = 0x20;
constexpr int32_t Atom = 0x21;
}  // namespace Kind

// Record types.
namespace Record {
constexpr uint32_t Object = 0x03;
constexpr uint32_t ArrowPoints = 0x0D;
constexpr uint32_t Open = 0x13;
constexpr uint32_t Close = 0x14;
constexpr uint32_t Position2D = 0x16;
constexpr uint32_t Element = 0x17;
constexpr uint32_t AtomComment = 0x19;
constexpr uint32_t Charge = 0x1B;
constexpr uint32_t Radical = 0x1C;
constexpr uint32_t MassDifference = 0x1D;
constexpr uint32_t Valence = 0x1E;
constexpr uint32_t BondEnds = 0x27;
constexpr uint32_t BondOrder = 0x28;
constexpr uint32_t BondStereo = 0x29;
constexpr uint32_t ArrowDirection = 0x38;
constexpr uint32_t ArrowHead = 0x39;
constexpr uint32_t Title = 0x40;
constexpr uint32_t Comment = 0x41;
constexpr uint32_t Fragment3D = 0x5C;
constexpr uint32_t MapIndex = 0x60;
constexpr uint32_t Position3D = 0xDF;
constexpr uint32_t AtomName = 0xE8;
}  // namespace Record

// The atom's hydrogen rule: 0 or below a correction to the typical count (-1 for a doublet
// radical, -2 for a singlet or triplet), 1 and above a valence, NoHydrogens none at all.
constexpr int32_t kNoHydrogens = 15;
// The element record of a mapped R group: 275, 1, then the map index.
constexpr int32_t kRGroupElement = 275;
constexpr uint32_t kMaxElement = 103;

// One object of a drawing that may be a reaction arrow.
struct ArrowState {
  int32_t points = 0;  // 0 none, 1 read, -1 not an arrow
  bool head = false;
  uint8_t direction = 1;
  QZSKCPoint from{0.0f, 0.0f};
  QZSKCPoint to{0.0f, 0.0f};
};

struct PendingBond {
  QZBondBase* bond;
  int64_t begin;  // a position in the object list, -1 when the end was found
  int64_t end;
};

class SketchReader {
 public:
  SketchReader(qzmolistream& ims, QZMolBase& mol) : ims_(ims), in_(ims.GetStream()), mol_(mol) {}

  bool Read() {
    // Nothing left is the end of the input, no failure.
    if (!in_.Refill()) return false;
    if (!ReadHeader()) return Fail("the header names no byte order");
    mol_.SetDimension(2);
    for (;;) {
      const int64_t start = in_.Tell();
      int type = in_.GetChar();
      if (type < 0) break;
      if (type == 0xFF) {
        const int second = in_.GetChar();
        if (second < 0) return FailRecord("the file ends inside a record type", 0xFF, start);
        type = 255 + second;
      }
      // A type byte without a record after it ends the sketch.
      if (!in_.Refill()) break;
      const int32_t length = QZReadSKCUInt16(in_, little_);
      if (length < 2) return FailRecord("the record has no valid length", type, start);
      if (!Interpret(static_cast<uint32_t>(type), static_cast<uint32_t>(length - 2))) {
        return FailRecord(reason_, type, start);
      }
    }
    return Finish();
  }

 private:
  bool ReadHeader() {
    unsigned char header[4];
    if (in_.Read(header, 4) != 4 || header[0] != 1) return false;
    if (header[1] == 3 && header[2] == 0) {
      little_ = true;
    } else if (header[1] != 0 || header[2] != 3) {
      return false;
    }
    return true;
  }

  bool Fail(const char* reason) {
    QZSystem::QZErrorHandler::Warning("Unable to read the SKC sketch %s: %s",
                                      ims_.GetStreamName().c_str(), reason);
    return false;
  }

  bool FailRecord(const char* reason, int type, int64_t position) {
    QZSystem::QZErrorHandler::Warning(
        "Unable to read the SKC sketch %s: record 0x%02X at position %lld: %s",
        ims_.GetStreamName().c_str(), type, static_cast<long long>(position), reason);
    return false;
  }

  // Sets the reason of a failure; always false.
  bool Refuse(const char* reason) {
    reason_ = reason;
    return false;
  }

  bool Skip(uint32_t size) { return in_.Skip(size) || Refuse("the file ends inside the record"); }

  bool ReadByte(uint8_t& value) {
    const int byte = in_.GetChar();
    if (byte < 0) return Refuse("the file ends inside the record");
    value = static_cast<uint8_t>(byte);
    return true;
  }

  bool ReadUInt16(int32_t& value) {
    value = QZReadSKCUInt16(in_, little_);
    return value >= 0 || Refuse("the file ends inside the record");
  }

  bool ReadFloats(float* values, int count) {
    for (int i = 0; i < count; ++i) {
      if (!QZReadSKCFloat(in_, values[i], !little_)) {
        return Refuse("the file ends inside the record");
      }
    }
    return true;
  }

  // A counted text: n, then n bytes; the record holds exactly them.
  bool ReadText(uint32_t size, std::string& text) {
    uint8_t count = 0;
    if (size < 1) return Refuse("the record is too short for its text");
    if (!ReadByte(count)) return false;
    if (size != 1u + count) return Refuse("the text does not fill the record");
    if (in_.ReadString(text, count) != count) return Refuse("the file ends inside the record");
    return true;
  }

  bool IsArrowKind() const { return kind_ == Kind::Line || kind_ == Kind::Arrow; }

  // The record data of size bytes, interpreted at depth 0 or 1, or skipped deeper down.
  bool Interpret(uint32_t type, uint32_t size) {
    if (type == Record::Open || type == Record::Close) {
      depth_ += type == Record::Open ? 1 : -1;
      return Skip(size);
    }
    // A drawing nested in a drawing object, whose records this reader does not keep.
    if (static_cast<uint32_t>(depth_) >= 2) return Skip(size);
    const auto fits = [&](bool valid, uint32_t expected) {
      if (!valid) return Refuse("the record does not belong to the current object");
      return size == expected || Refuse("the record's length does not fit its type");
    };
    switch (type) {
      case Record::Object:
        return fits(true, 1) && StartObject();
      case Record::ArrowPoints: {
        if (!IsArrowKind()) return Skip(size);
        int32_t values[4] = {0, 0, 0, 0};
        if (!fits(true, 8)) return false;
        for (int32_t& value : values) {
          if (!ReadUInt16(value)) return false;
        }
        arrow_.from = {static_cast<float>(values[0]), static_cast<float>(values[1])};
        arrow_.to = {static_cast<float>(values[2]), static_cast<float>(values[3])};
        if (arrow_.points != -1) arrow_.points = 1;
        return true;
      }
      case Record::ArrowDirection:
      case Record::ArrowHead: {
        if (!IsArrowKind()) return Skip(size);
        uint8_t value = 0;
        if (!fits(true, 1) || !ReadByte(value)) return false;
        if (type == Record::ArrowDirection) {
          arrow_.direction = value;
          if (value != 1 && value != 2) arrow_.points = -1;
        } else {
          arrow_.head = true;
          if (value != 4) arrow_.points = -1;
        }
        return true;
      }
      case Record::Position2D:
      case Record::Position3D: {
        const bool is3D = type == Record::Position3D;
        float values[3] = {0.0f, 0.0f, 0.0f};
        if (!fits(atom_ != nullptr, is3D ? 12 : 8) || !ReadFloats(values, is3D ? 3 : 2)) {
          return false;
        }
        if (is3D) {
          SetDimension3();
        } else {
          values[0] = QZSKCToX(values[0]);
          values[1] = QZSKCToY(values[1]);
        }
        mol_.SetCoords(atom_, values);
        return true;
      }
      case Record::Element:
        return ReadElement(size);
      case Record::AtomComment: {
        std::string text;
        if (!fits(atom_ != nullptr, size) || !ReadText(size, text)) return false;
        QZSetAtomComment(atom_, text);
        return true;
      }
      case Record::Charge:
      case Record::Radical:
      case Record::MassDifference:
      case Record::Valence: {
        uint8_t value = 0;
        if (!fits(atom_ != nullptr, 1) || !ReadByte(value)) return false;
        SetAtomByte(type, value);
        return true;
      }
      case Record::BondEnds:
        return fits(kind_ == Kind::Bond, 4) && ReadBondEnds();
      case Record::BondOrder:
      case Record::BondStereo: {
        uint8_t value = 0;
        if (!fits(bond_ != nullptr, 1) || !ReadByte(value)) return false;
        if (type == Record::BondStereo) {
          bond_->SetIntType(value);
        } else if (value == QZBondOrder::Double || value == QZBondOrder::Triple) {
          bond_->SetOrder(value);
        }
        return true;
      }
      case Record::Title:
      case Record::Comment: {
        std::string text;
        if (!fits(kind_ == Kind::None, size) || !ReadText(size, text)) return false;
        if (type == Record::Title) {
          mol_.SetTitle(text);
        } else {
          QZSetMolComment(mol_, text);
        }
        return true;
      }
      case Record::Fragment3D: {
        uint8_t flag = 0;
        if (!fits(kind_ == Kind::Fragment, 1) || !ReadByte(flag)) return false;
        if (flag != 0) SetDimension3();
        return true;
      }
      case Record::MapIndex: {
        int32_t index = 0;
        if (!fits(atom_ != nullptr, 2) || !ReadUInt16(index)) return false;
        atom_->SetMapIdx(static_cast<uint32_t>(index));
        return true;
      }
      case Record::AtomName: {
        std::string text;
        if (!fits(atom_ != nullptr, size) || !ReadText(size, text)) return false;
        if (atom_->GetAtomicNum() == 0) atom_->SetName(text);
        return true;
      }
      default:
        return Skip(size);
    }
  }

  bool ReadElement(uint32_t size) {
    if (!atom_) return Refuse("the record does not belong to the current object");
    int32_t element = 0;
    if (size == 2) {
      if (!ReadUInt16(element)) return false;
      atom_->SetAtomicNum(element <= static_cast<int32_t>(kMaxElement) ? element : 0);
      return true;
    }
    if (size != 6) return Refuse("the record's length does not fit its type");
    int32_t one = 0;
    int32_t map = 0;
    if (!ReadUInt16(element) || !ReadUInt16(one) || !ReadUInt16(map)) return false;
    if (element != kRGroupElement || one != 1) return Refuse("the R group element is not 275, 1");
    atom_->SetAtomicNum(0);
    atom_->SetMapIdx(static_cast<uint32_t>(map));
    return true;
  }

  void SetAtomByte(uint32_t type, uint8_t value) {
    switch (type) {
      case Record::Charge:
        if (value != 16) atom_->SetFormalCharge(static_cast<int>(value) - 16);
        break;
      case Record::Radical:
        if (value == 1 || value == 3) hydrogenRule_[atom_] = -2;
        if (value == 2) hydrogenRule_[atom_] = -1;
        break;
      case Record::MassDifference: {
        // The difference from the element's default isotope; no mass number below 1.
        const int mass =
            static_cast<int>(QZGetDefaultIsotopeMass(atom_->GetAtomicNum())) + value - 19;
        if (mass > 0) atom_->SetIsotope(static_cast<uint32_t>(mass));
        break;
      }
      default:
        hydrogenRule_[atom_] = value;
        break;
    }
  }

  // The object list entry at a position, or null beyond the list or at a bond's entry.
  QZAtomBase* EntryAt(int64_t position) const {
    return position < static_cast<int64_t>(objects_.size()) ? objects_[position] : nullptr;
  }

  bool ReadBondEnds() {
    int32_t a = 0;
    int32_t b = 0;
    if (!ReadUInt16(a) || !ReadUInt16(b)) return false;
    if (a == b) {
      QZSystem::QZErrorHandler::Warning("SKC file contains a bond to the same atom index!");
      return Refuse("the bond joins an atom to itself");
    }
    const int64_t first = static_cast<int64_t>(base_) + a;
    const int64_t second = static_cast<int64_t>(base_) + b;
    QZAtomBase* begin = EntryAt(first);
    QZAtomBase* end = EntryAt(second);
    bond_ = mol_.NewBond(begin, end, QZBondOrder::Single);
    if (!begin || !end) pending_.push_back({bond_, begin ? -1 : first, end ? -1 : second});
    return true;
  }

  bool StartObject() {
    CloseArrowCandidate();
    atom_ = nullptr;
    bond_ = nullptr;
    arrow_ = ArrowState();
    const int kind = in_.GetChar();
    kind_ = kind < 0 ? Kind::Unknown : kind;
    switch (kind_) {
      case Kind::Atom:
        atom_ = mol_.NewAtom(6);
        objects_.push_back(atom_);
        break;
      case Kind::Bond:
        objects_.push_back(nullptr);
        break;
      case Kind::Fragment:
        base_ = objects_.size();
        break;
      default:
        // Positions of later bond records start after a drawing object.
        objects_.clear();
        if (kind_ == Kind::Arrow && arrowCount_ > 0) arrowCount_ = -1;
        break;
    }
    return true;
  }

  // The object that ends here is a reaction arrow when it has points and a head; only a sketch
  // with exactly one is a reaction.
  void CloseArrowCandidate() {
    if (arrow_.points <= 0 || !arrow_.head) return;
    if (arrowCount_ == 0) {
      saved_ = arrow_;
      arrowCount_ = 1;
    } else {
      arrowCount_ = -1;
    }
  }

  void SetDimension3() {
    if (mol_.GetDimension() != 3) mol_.SetDimension(3);
  }

  bool Finish() {
    CloseArrowCandidate();
    for (const PendingBond& pending : pending_) {
      for (const int64_t position : {pending.begin, pending.end}) {
        if (position < 0) continue;
        QZAtomBase* atom = EntryAt(position);
        if (!atom) return Fail("a bond names an atom object that the sketch does not hold");
        position == pending.begin ? pending.bond->SetBgn(atom) : pending.bond->SetEnd(atom);
      }
    }
    // Only now does every bond know both its atoms.
    QZMergeRepeatedBonds(mol_);
    SetHydrogens();
    if (mol_.NumAtoms() > 0) QZPerceiveSKCBondStereo(mol_);
    if (arrowCount_ == 1) {
      const bool forward = saved_.direction == 1;
      QZSplitSKCReaction(mol_, forward ? saved_.from : saved_.to, forward ? saved_.to : saved_.from);
    }
    return true;
  }

  void SetHydrogens() {
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      const auto rule = hydrogenRule_.find(*atom);
      const int32_t p = rule == hydrogenRule_.end() ? 0 : rule->second;
      if (p == kNoHydrogens) continue;
      const int32_t count =
          p < 1 ? static_cast<int32_t>(QZGetTypicalImplicitHCount(**atom)) + p
                : p - static_cast<int32_t>(atom->GetExplicitValence());
      if (count > 0) atom->SetImplicitHCount(static_cast<uint32_t>(count));
    }
  }

  qzmolistream& ims_;
  QZPlatform::qzistream& in_;
  QZMolBase& mol_;
  bool little_ = false;
  const char* reason_ = "";
  // One entry per atom object (the atom) and per bond object (null), in file order; bond records
  // address atoms by their position here, counted from base_.
  std::vector<QZAtomBase*> objects_;
  size_t base_ = 0;
  int32_t kind_ = Kind::None;
  QZAtomBase* atom_ = nullptr;
  QZBondBase* bond_ = nullptr;
  std::vector<PendingBond> pending_;
  std::unordered_map<QZAtomBase*, int32_t> hydrogenRule_;
  // Nesting of drawing records; below 0 counts as deep (compared as unsigned).
  int32_t depth_ = 0;
  ArrowState arrow_;
  ArrowState saved_;
  int32_t arrowCount_ = 0;  // 0 none, 1 one saved, -1 more than one
};

}  // namespace

bool QZReadSKC(qzmolistream& ims, QZMolBase& mol) {
  SketchReader reader(ims, mol);
  return reader.Read();
}

}  // namespace QZChem

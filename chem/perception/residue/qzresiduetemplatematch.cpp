// The residue template matcher: runs a program of expansions and tests over the unnamed atoms
// around a start atom, and names the matched atoms when the program accepts.
#include "chem/perception/residue/qzresiduetemplatematch.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t, uint64_t

#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/perception/residue/qzresiduework.h"  // for QZChem::QZResidueAtomWork, QZHeavyDegree
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

struct PendingAtom {
  const QZAtomBase* atom;
  const QZAtomBase* from;  // the atom whose expansion queued it; null for none
  uint64_t order;          // atomic number, heavy degree, atom index: the smallest leaves first
};

uint64_t RemovalOrder(const QZAtomBase& atom) {
  return (uint64_t{atom.GetAtomicNum()} << 48) | (uint64_t{QZHeavyDegree(atom)} << 32) |
         atom.GetIdx();
}

class Matcher {
 public:
  Matcher(const QZAtomBase& start, QZResidueAtomWork* work, const QZResidueProgram& program)
      : start_(start),
        work_(work),
        program_(program),
        residueNumber_(work[start.GetIdx()].residueNumber),
        chain_(work[start.GetIdx()].chain),
        current_(&start) {
    matched_[matchedCount_++] = &start;
  }

  uint32_t Run() {
    const size_t size = program_.instructions.size();
    // Along a decision tree every instruction runs at most once before the fallback is taken and
    // once after it; one more step sees the end.
    const size_t stepLimit = 2 * size + 1;
    int32_t next = 0;
    for (size_t step = 0; step < stepLimit; ++step) {
      if (next < 0) {
        if (fallback_ < 0) return 0;
        next = fallback_;
        fallback_ = -1;
      }
      if (static_cast<size_t>(next) >= size) {
        QZErrorHandler::Warning("QZMatchResidueTemplate: continuation %d outside the program of %zu "
                                "instructions",
                                next, size);
        return 0;
      }
      const QZResidueInstruction& instruction = program_.instructions[next];
      if (instruction.op == QZResidueOp::Accept) return Accept(instruction);
      int32_t outcome = 0;
      if (!Execute(instruction, outcome)) {
        QZErrorHandler::Warning("QZMatchResidueTemplate: instruction %d has unknown operation %d",
                                next, instruction.op);
        return 0;
      }
      next = outcome;
    }
    QZErrorHandler::Warning("QZMatchResidueTemplate: the program of %zu instructions does not end",
                            size);
    return 0;
  }

 private:
  // Sets the continuation; false for an unknown operation.
  bool Execute(const QZResidueInstruction& instruction, int32_t& next) {
    bool success = false;
    switch (instruction.op) {
      case QZResidueOp::Expand:
        success = Expand();
        break;
      case QZResidueOp::Count:
        success = lastFound_ == static_cast<uint32_t>(instruction.arg);
        // A pattern ending here also accepts a chain that goes on beyond it by exactly one atom
        // with nothing else left to walk, unless a longer pattern matches later.
        if (!success && instruction.arg == 0 && lastFound_ == 1 && pendingCount_ == 1)
          fallback_ = instruction.onSuccess;
        break;
      case QZResidueOp::Element:
        success = matchedCount_ < QZResidueMatchCapacity && NextPendingIs([&](const QZAtomBase& a) {
                    return a.GetAtomicNum() == static_cast<uint32_t>(instruction.arg);
                  });
        if (success) matched_[matchedCount_++] = TakePending();
        break;
      case QZResidueOp::Ring:
        success = instruction.arg >= 0 && static_cast<size_t>(instruction.arg) < matchedCount_ &&
                  NextPendingIs([&](const QZAtomBase& a) { return &a == matched_[instruction.arg]; });
        if (success) TakePending();
        break;
      case QZResidueOp::Named:
        success = NextPendingIs([&](const QZAtomBase& a) {
          const QZResidueAtomWork& record = work_[a.GetIdx()];
          return record.code == static_cast<uint32_t>(instruction.arg) &&
                 record.residueNumber == residueNumber_ && record.chain == chain_;
        });
        if (success) TakePending();
        break;
      default:
        return false;
    }
    next = success ? instruction.onSuccess : instruction.onFailure;
    return true;
  }

  template <class Test>
  bool NextPendingIs(Test test) const {
    return pendingCount_ != 0 && test(*pending_[pendingCount_ - 1].atom);
  }

  const QZAtomBase* TakePending() {
    const PendingAtom& taken = pending_[--pendingCount_];
    current_ = taken.atom;
    currentFrom_ = taken.from;
    return current_;
  }

  // Queues the current atom's heavy neighbours over bonds of non-zero order, except the atom it
  // was reached from and, around the start atom, the atoms named already (the backbone). False,
  // with nothing queued, when they do not fit.
  bool Expand() {
    const size_t first = pendingCount_;
    for (QZIterHandle<QZBondBase> bond(current_->GetBonds()); bond; ++bond) {
      const QZAtomBase* far = bond->GetNbr(current_);
      if (!far || bond->GetOrder() == 0 || far == currentFrom_ || far->GetAtomicNum() == 1) continue;
      if (current_ == &start_ && work_[far->GetIdx()].code != 0) continue;
      if (pendingCount_ == QZResidueMatchCapacity) {
        pendingCount_ = first;
        return false;
      }
      pending_[pendingCount_++] = {far, current_, RemovalOrder(*far)};
    }
    // The list is taken from its end, so the new entries go largest first.
    for (size_t i = first + 1; i < pendingCount_; ++i) {
      const PendingAtom entry = pending_[i];
      size_t j = i;
      for (; j > first && pending_[j - 1].order < entry.order; --j) pending_[j] = pending_[j - 1];
      pending_[j] = entry;
    }
    lastFound_ = static_cast<uint32_t>(pendingCount_ - first);
    return true;
  }

  uint32_t Accept(const QZResidueInstruction& instruction) {
    const int32_t count = instruction.onSuccess;
    const int32_t offset = instruction.onFailure;
    if (count < 0 || static_cast<size_t>(count) > matchedCount_ || offset < 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(count) > program_.codes.size()) {
      QZErrorHandler::Warning("QZMatchResidueTemplate: accepting instruction names %d atoms from "
                              "code %d, with %zu atoms matched and %zu codes",
                              count, offset, matchedCount_, program_.codes.size());
      return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
      QZResidueAtomWork& record = work_[matched_[i]->GetIdx()];
      QZSetWorkAtomCode(record, program_.codes[offset + i]);
      record.residueNumber = residueNumber_;
      record.chain = chain_;
    }
    return static_cast<uint32_t>(instruction.arg);
  }

  const QZAtomBase& start_;
  QZResidueAtomWork* work_;
  const QZResidueProgram& program_;
  const int32_t residueNumber_;
  const char chain_;
  const QZAtomBase* current_;
  const QZAtomBase* currentFrom_ = nullptr;
  PendingAtom pending_[QZResidueMatchCapacity];
  size_t pendingCount_ = 0;
  const QZAtomBase* matched_[QZResidueMatchCapacity];
  size_t matchedCount_ = 0;
  uint32_t lastFound_ = 0;
  int32_t fallback_ = -1;
};

}  // namespace

uint32_t QZMatchResidueTemplate(const QZAtomBase& start, QZResidueAtomWork* work,
                                const QZResidueProgram& program) {
  return Matcher(start, work, program).Run();
}

uint32_t QZPackResidueName(const char* name) {
  uint32_t packed = 0;
  bool ended = name == nullptr;
  for (int i = 0; i < 3; ++i) {
    ended = ended || name[i] == '\0';
    packed = (packed << 8) | static_cast<unsigned char>(ended ? ' ' : name[i]);
  }
  return packed;
}

std::string QZUnpackResidueName(uint32_t packed) {
  if (packed == 0) return std::string();
  return {static_cast<char>((packed >> 16) & 0xFF), static_cast<char>((packed >> 8) & 0xFF),
          static_cast<char>(packed & 0xFF)};
}

}  // namespace QZChem

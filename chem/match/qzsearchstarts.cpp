/*
 * Hands out the atom from which each connected part of a query is numbered. The constructor sorts
 * the positions of unnumbered atoms into classes by weight and aromaticity, then by charge; Next
 * takes a start from the first class that still has one. The caller reports progress only by
 * marking atoms in the vector held here by reference, and their positions are erased when a
 * look-up meets them.
 */
#include "chem/match/qzsearchstarts.h"

#include <algorithm>  // for std::max
#include <iterator>   // for std::prev

#include "chem/match/qzsearchorder.h"  // for QZChem::QZSearchOrderKeyOf
#include "chem/model/qzqatom.h"        // for QZChem::QZQAtomBase

namespace QZChem {

QZSearchStarts::QZSearchStarts(const std::vector<const QZQAtomBase*>& atoms,
                               const std::vector<uint8_t>& numbered, bool ranked)
    : atoms_(atoms), numbered_(numbered) {
  for (uint32_t position = 0; position < atoms.size(); ++position) {
    if (Numbered(position)) continue;
    // Unranked, all atoms share one default key and so one class and one charge, which makes
    // StartAmong return the first position left.
    const QZSearchOrderKey key = ranked ? QZSearchOrderKeyOf(*atoms[position]) : QZSearchOrderKey{};
    // False sorts before true, so the negation puts aromatic atoms first.
    Positions& positions = classes_[{key.weight, !key.aromatic}][key.charge];
    positions.emplace_hint(positions.end(), position);
  }
}

const QZQAtomBase* QZSearchStarts::Next() {
  while (!classes_.empty()) {
    if (const QZQAtomBase* start = StartAmong(classes_.begin()->second)) return start;
    // A null from StartAmong means the whole class is numbered, so it can be dropped for good.
    classes_.erase(classes_.begin());
  }
  return nullptr;
}

bool QZSearchStarts::Numbered(uint32_t position) const {
  return numbered_[atoms_[position]->GetIdx()] != 0;
}

bool QZSearchStarts::LastLeft(Positions& positions, uint32_t& last) {
  while (!positions.empty() && Numbered(*positions.rbegin())) {
    positions.erase(std::prev(positions.end()));
  }
  if (positions.empty()) return false;
  last = *positions.rbegin();
  return true;
}

const QZQAtomBase* QZSearchStarts::FirstLeft(Positions& positions, Positions::iterator from) {
  while (from != positions.end() && Numbered(*from)) from = positions.erase(from);
  return from == positions.end() ? nullptr : atoms_[*from];
}

const QZQAtomBase* QZSearchStarts::StartAmong(Charges& charges) {
  // The last run of equal charges ends at the last charged atom left ...
  Positions* lastRun = nullptr;
  uint32_t lastCharged = 0;
  // With charges +1, -1, +1, +1 at positions 0 to 3, the last run is that of +1, ending at 3; the
  // last other charge is at 1, so the start is position 2.
  for (auto& [charge, positions] : charges) {
    uint32_t last = 0;
    if (charge != 0 && LastLeft(positions, last) && (!lastRun || last > lastCharged)) {
      lastRun = &positions;
      lastCharged = last;
    }
  }
  if (!lastRun) {
    const auto uncharged = charges.find(0);
    if (uncharged == charges.end()) return nullptr;
    return FirstLeft(uncharged->second, uncharged->second.begin());
  }
  // ... and begins after the last charged atom of another charge (LastLeft has left each
  // charge's last position one not yet numbered).
  bool otherCharge = false;
  uint32_t lastOther = 0;
  for (auto& [charge, positions] : charges) {
    // Uncharged atoms do not break a run.
    if (charge == 0 || &positions == lastRun || positions.empty()) continue;
    lastOther = otherCharge ? std::max(lastOther, *positions.rbegin()) : *positions.rbegin();
    otherCharge = true;
  }
  return FirstLeft(*lastRun, otherCharge ? lastRun->upper_bound(lastOther) : lastRun->begin());
}

}  // namespace QZChem

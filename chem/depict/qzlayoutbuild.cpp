#include "chem/depict/qzlayoutbuild.h"

#include <cmath>     // for std::cos, std::sin
#include <optional>  // for std::optional

#include "chem/depict/qzlayoutwork.h"  // for QZChem::QZLayoutWork
#include "chem/model/qzmolbase.h"      // for QZChem::QZMolBase

namespace QZChem {

namespace {

struct Frame {
  QZLayoutFrame at;
  uint32_t atom;  // at.atom, where the depth-first walk looks for it
  uint32_t nextSlot;
};

}  // namespace

QZLayoutFrame QZPlaceLayoutNeighbour(QZLayoutWork& work, const QZLayoutFrame& from, uint32_t k) {
  const uint32_t nbr = work.Nbr(from.atom, k);
  const QZLayoutAtom& at = work.atoms[from.atom];
  const double theta = work.Slot(from.atom, k);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  const double dx = from.mirror ? from.refX * c + from.refY * s : from.refX * c - from.refY * s;
  const double dy = from.mirror ? -from.refX * s + from.refY * c : from.refX * s + from.refY * c;
  const QZLayoutBond& bond = work.bonds[work.NbrBond(from.atom, k)];
  QZLayoutAtom& placed = work.atoms[nbr];
  placed.x = static_cast<float>(at.x + bond.lengthFactor * dx);
  placed.y = static_cast<float>(at.y + bond.lengthFactor * dy);
  const bool mirror = bond.flipped ? !from.mirror : from.mirror;
  // The neighbour's reference is chosen so that its own slot for this atom points back here.
  // The way back is the bond's own direction, not the difference of the two stored points:
  // those are floats, exact to about a ten-thousandth a thousand bonds from the root, and
  // the rounding of each step, fed into the next, turned the drawing of a large ring so far
  // that the ring no longer closed.
  const double bx = bond.lengthFactor > 0.0f ? -dx : 0.0;
  const double by = bond.lengthFactor > 0.0f ? -dy : 0.0;
  const int32_t backSlot = work.NeighbourSlot(nbr, from.atom);
  const double back = backSlot >= 0 ? work.Slot(nbr, backSlot) : 0.0;
  const double cb = std::cos(back);
  const double sb = std::sin(back);
  const double rx = mirror ? bx * cb - by * sb : bx * cb + by * sb;
  const double ry = mirror ? bx * sb + by * cb : -bx * sb + by * cb;
  return QZLayoutFrame{nbr, rx, ry, mirror};
}

QZLayoutFrame QZRootLayoutFrame(const QZLayoutWork& work) {
  return QZLayoutFrame{work.root, work.refX, work.refY, true};
}

void QZBuildLayoutCoordinates(QZLayoutWork& work) {
  if (work.AtomOrder().empty()) return;
  for (QZLayoutAtom& atom : work.atoms) atom.flag = 0;
  work.atoms[work.root].flag = 1;
  // Depth first, as the drawing is defined: a neighbour's own neighbours are placed before the
  // atom's next neighbour.
  QZWalkLayoutDepthFirst(work, Frame{QZRootLayoutFrame(work), work.root, 0},
                         [&work](const Frame& top, uint32_t k) -> std::optional<Frame> {
                           const uint32_t nbr = work.Nbr(top.atom, k);
                           if (work.atoms[nbr].flag) return {};
                           work.atoms[nbr].flag = 1;
                           return Frame{QZPlaceLayoutNeighbour(work, top.at, k), nbr, 0};
                         });
}

void QZStoreLayoutCoordinates(QZLayoutWork& work) {
  for (const uint32_t idx : work.AtomOrder()) {
    const float xyz[3] = {work.atoms[idx].x, work.atoms[idx].y, 0.0f};
    work.Mol().SetCoords(work.Atom(idx), xyz);
  }
}

}  // namespace QZChem

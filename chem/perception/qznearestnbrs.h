// Neighbour search on one molecule: QZNearestNbrs (atoms within a distance of a point, an atom or
// every atom of another molecule), QZGetNbrPairs (the close pairs inside a molecule) and
// QZGetNbrPairsBetween (the close pairs between two molecules, optionally nearest first).
#ifndef QZ_CHEM_PERCEPTION_QZNEARESTNBRS_H
#define QZ_CHEM_PERCEPTION_QZNEARESTNBRS_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/perception/qznbrs.h"  // for QZChem::QZNbrs
#include "foundation/qziter.h"       // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class QZNearestNbrsImpl;

// The search strategy argument; any value above 2 is the hash.
namespace QZNbrsStrategy {
constexpr uint32_t ByAtomCount = 0;  // all-by-all up to 12 atoms, z sort up to 100, else the hash
constexpr uint32_t AllByAll = 1;
constexpr uint32_t ZCoordSort = 2;
constexpr uint32_t LocalHash = 3;
}  // namespace QZNbrsStrategy

// Distances are in angstroms; a hit is strictly closer than maxdist. Coordinates are copied when
// the structure is built: the molecule must not change while the structure or any result is in
// use, and must outlive them, since hits point at its atoms. Every result is a new iterator that
// the caller owns.
class QZNearestNbrs {
 public:
  // With no atoms, maxdist not above 0 (or NaN) or a non-finite coordinate, a warning says why and
  // every query then warns "No QZNbrs to return" and returns an empty iterator. A molecule that
  // cannot give its coordinates is searched as if all were 0, after a warning. ByAtomCount uses
  // the hash for a single atom.
  QZNearestNbrs(const QZMolBase& mol, double maxdist, uint32_t strategy);
  ~QZNearestNbrs();
  QZNearestNbrs(const QZNearestNbrs&) = delete;
  QZNearestNbrs& operator=(const QZNearestNbrs&) = delete;

  // Hits (found atom, null, dist2).
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(float x, float y, float z) const;
  // Hits (found atom, atom, dist2); the atom may belong to any molecule.
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZAtomBase& atom) const;
  // Hits (found atom, atom of other, dist2) for the atoms of other in its order; null when other
  // cannot give its coordinates.
  QZSystem::QZIterBase<QZNbrs>* GetNbrs(const QZMolBase& other) const;

 private:
  std::unique_ptr<QZNearestNbrsImpl> impl_;
};

// Every unordered pair of atoms of mol closer than maxdist, once. Null when mol cannot give its
// coordinates; an empty iterator, silently, for fewer than two atoms or maxdist not above 0, and
// after a warning for a non-finite coordinate.
QZSystem::QZIterBase<QZNbrs>* QZGetNbrPairs(const QZMolBase& mol, double maxdist,
                                            uint32_t strategy);
// The same with the caller's coordinates, three floats per atom index (null: a null result).
QZSystem::QZIterBase<QZNbrs>* QZGetNbrPairs(const QZMolBase& mol, const float* coords,
                                            double maxdist, uint32_t strategy);

// The pairs of QZGetNbrPairs (mol, maxdist, strategy) whose two atoms are both among atoms (atoms
// of mol, in its atom order), in its order: where it would hash the whole molecule, only those
// atoms are hashed, which for a few kinds of atom of a large molecule costs a fraction of it.
QZSystem::QZIterBase<QZNbrs>* QZGetNbrPairsAmong(const QZMolBase& mol,
                                                 const std::vector<QZAtomBase*>& atoms,
                                                 double maxdist, uint32_t strategy);
// The molecule query of other on a search built on mol; with sortByDistance the hits are in
// ascending dist2, equal distances in the query's order.
QZSystem::QZIterBase<QZNbrs>* QZGetNbrPairsBetween(const QZMolBase& mol, const QZMolBase& other,
                                                   double maxdist, uint32_t strategy,
                                                   bool sortByDistance);

}  // namespace QZChem

#endif

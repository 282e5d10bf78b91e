// The symmetric images of a ring template: its points may be laid onto a ring system through any
// automorphism of the ring system (by element and degree). A substituted ring system takes the
// image whose atom marks weigh its substituents highest, so that they land where the drawing has
// room and the picture takes its preferred orientation; a ring system with cis/trans double
// bonds takes an image that draws each of them as specified, which the plain template order need
// not do (the order breaks ties between symmetric atoms without looking at stereo).
#ifndef QZ_CHEM_DEPICT_QZRINGTEMPLATEIMAGE_H
#define QZ_CHEM_DEPICT_QZRINGTEMPLATEIMAGE_H

#include <cstdint>  // for int8_t, uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;

// An image: by atom index of the ring system, the template position whose point the atom takes.
using QZRingTemplateImage = std::vector<uint32_t>;

// The position of each atom, by atom index, in the molecule's atom order: for a ring system in
// template order, the plain image.
QZRingTemplateImage QZAtomOrderPositions(const QZMolBase& mol);

// ringSystem holds its atoms in template order; marks has one per template position, and
// substituents, by atom index, the number of bonds each atom has outside the ring system. The
// first of the highest-scoring automorphisms, scored as the sum over atoms of mark weight times
// substituents; the plain image when the search finds none.
QZRingTemplateImage QZChooseRingTemplateImage(const QZMolBase& ringSystem, const int8_t* marks,
                                              const std::vector<uint32_t>& substituents);

// ringSystem holds its atoms in template order, and points the template's x, y by position. The
// plain image if it draws every cis/trans bond of the ring system as specified, else the first
// automorphism (bond orders kept) that does; empty when none does.
QZRingTemplateImage QZFindStereoRingTemplateImage(const QZMolBase& ringSystem, const float* points);

}  // namespace QZChem

#endif

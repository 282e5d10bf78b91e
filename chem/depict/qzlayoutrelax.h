// Clash removal lengthens bonds to move a branch out of the way. The relaxation here brings such
// bonds back to their designed lengths afterwards, and lets bond angles give way instead, while
// atoms of different layout groups are kept as far apart as the clash score asks.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTRELAX_H
#define QZ_CHEM_DEPICT_QZLAYOUTRELAX_H

#include <vector>  // for std::vector

namespace QZChem {

class QZLayoutWork;

// designed holds every bond's lengthFactor (by bond index) from before the clash removal. Does
// nothing when no bond was lengthened; otherwise the atom records get the relaxed drawing when its
// clash score is no higher than that of the drawing they held.
void QZRelaxStretchedLayoutBonds(QZLayoutWork& work, const std::vector<float>& designed);

}  // namespace QZChem

#endif

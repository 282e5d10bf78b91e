// Finding and applying a built-in ring template: the probe sequence that writes ever more generic
// skeleton keys for a ring system (stereo double bonds of large rings, then element groups, then
// nitrogen as carbon, then all carbon), and laying a found template onto the ring system's atoms.
#ifndef QZ_CHEM_DEPICT_QZRINGTEMPLATELOOKUP_H
#define QZ_CHEM_DEPICT_QZRINGTEMPLATELOOKUP_H

#include <cstdint>     // for int32_t, uint8_t
#include <functional>  // for std::function
#include <string>      // for std::string
#include <vector>      // for std::vector

namespace QZChem {

class QZMapIndexScope;
class QZMolBase;

// Generalises the ring-system molecule step by step and hands each probe key to probe, with the
// molecule as generalised for that key, until probe answers true (then true) or the probes run
// out (false). key holds the last key written. The first probe, made only when a cis/trans bond of
// a ring larger than 7 is kept, is written with the thread's warnings muted.
bool QZProbeRingTemplateKeys(QZMolBase& ringSystem, std::string& key,
                             const std::function<bool(const std::string&)>& probe);

// The built-in entry that fits the ring system (generalised in place; hand it a copy), -1 if
// none; key receives the last key searched.
int32_t QZLookupBuiltinRingTemplate(QZMolBase& ringSystem, std::string& key);

// Reorders the ring system's atoms into template order and gives each a template point (z = 0):
// the k-th atom the k-th point, unless the template has atom marks and components (which names
// the component atom of each ring-system atom) shows substituents leaving the ring system; then
// the points come from the symmetric image of the template that places them best
// (QZChooseRingTemplateImage). A ring system with cis/trans double bonds takes an image that
// draws them as specified (QZFindStereoRingTemplateImage). aims, when given, receives by atom
// index of the reordered ring system 1 for each atom whose free substituents should aim into the
// smaller angle between its first and last ring neighbours, else 0. False, with the coordinates
// unchanged, when the template's atom count differs, no image draws the stereo, or one of the
// ring system's bonds would not be drawn about one bond long.
bool QZApplyRingTemplate(QZMolBase& ringSystem, int32_t entry,
                         const QZMapIndexScope* components = nullptr,
                         std::vector<uint8_t>* aims = nullptr);

}  // namespace QZChem

#endif

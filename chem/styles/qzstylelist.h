// The display-style list a molecule keeps under "QZStyleList2" and the style id each atom and
// conformer keeps under "QZStyleAtomID": element 0 of the list is the base style, every further
// element how its atoms or conformers differ from it. Style maps name atoms and conformers by
// their position in the molecule's atom and conformer order.
#ifndef QZ_CHEM_STYLES_QZSTYLELIST_H
#define QZ_CHEM_STYLES_QZSTYLELIST_H

#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "chem/model/qzatombase.h"     // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"      // for QZChem::QZMolBase
#include "chem/styles/qz3dmolstyle.h"  // for QZChem::QZ3DMolStyle
#include "foundation/qzbase.h"         // for QZSystem::QZBase
#include "foundation/qzjsonwriter.h"   // for QZSystem::QZJSONWriter

namespace QZChem {

uint32_t QZStyleListTag();
uint32_t QZStyleAtomIDTag();

// No base style given to QZAddStyleToList.
inline constexpr uint32_t QZNoBaseStyle = 0xFFFFFFFFu;

bool QZHasStyleList(const QZSystem::QZBase& object);
// The stored list, or a shared empty one when there is none (or the datum has another type, which
// is reported).
const std::vector<QZ3DMolStyle>& QZGetStyleList(const QZSystem::QZBase& object);
// A list of one style with nothing set clears all style information instead of being stored.
void QZSetStyleList(QZSystem::QZBase& object, const std::vector<QZ3DMolStyle>& styles);
// Removes the list only; style ids stay.
void QZDeleteStyleList(QZSystem::QZBase& object);
// On a conformer its style id; on a molecule the list and the ids of its conformers and atoms.
void QZClearStyles(QZSystem::QZBase& object);

// The style id of an atom or conformer; 0 (the base style) when it has none.
uint32_t QZGetStyleID(const QZSystem::QZBase& object);
void QZSetStyleID(QZSystem::QZBase& object, uint32_t id);

// Adds the difference of style (over the list's style at baseIndex, when given) from the base
// style and returns its id: 0 when nothing differs, an existing equal element's id, or the new one.
uint32_t QZAddStyleToList(QZMolBase& mol, const QZ3DMolStyle& style,
                          uint32_t baseIndex = QZNoBaseStyle);
// Adds the source's styles to the target and gives the copied atoms (atomMap: source atom index ->
// target atom) their styles; then compacts the target's list.
void QZMergeStyleLists(QZMolBase& target, const QZMolBase& source, QZAtomBase* const* atomMap);
// Drops the styles no atom or conformer refers to and renumbers the ids densely in list order.
void QZCompactStyleList(QZMolBase& mol);

// {"atomstylemap", "confstylemap", "stylelist"}; nothing without a list.
void QZStyleListToJSON(const QZMolBase& mol, QZSystem::QZJSONWriter& writer);
// Reads a list object; false with a warning when it is not a valid list. Styles with invalid values
// are dropped (with a warning) and the others kept.
bool QZStyleListFromJSON(QZMolBase& mol, const rapidjson::Value& object);
// The list object as compact JSON text; empty without a list.
std::string QZStyleListToJSONText(const QZMolBase& mol);
// Parses and reads a list text; after a failed read the molecule carries no style information.
bool QZStyleListFromJSONText(QZMolBase& mol, std::string_view text, bool clearFirst);

}  // namespace QZChem

#endif

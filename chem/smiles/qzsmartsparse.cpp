// The SMARTS entry point: one parser per call (and per nested "$(...)"), then the flag passes,
// and the data names the parser writes.
#include "chem/smiles/qzsmartsparse.h"

#include <new>  // for std::bad_alloc

#include "chem/model/qzexpr.h"           // for QZChem::QZQuerySourceTagName
#include "chem/model/qzmolfactory.h"     // for QZChem::QZNewQMolBase
#include "chem/model/qzqmolbase.h"       // for QZChem::QZQMolBase
#include "chem/query/qzexproptimize.h"   // for QZChem::QZOptimizeQueryExpressions
#include "chem/smiles/qzsmartsparser.h"  // for QZChem::QZSmartsParser
#include "foundation/qztags.h"           // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// The origin code of queries read from SMARTS under "__query_source".
constexpr unsigned SmartsQuerySource = 3;

uint32_t QuerySourceTag() {
  static const uint32_t tag = QZSystem::QZGetTag(QZQuerySourceTagName());
  return tag;
}

}  // namespace

bool QZParseSmartsNested(QZQMolBase& query, const char* text, unsigned flags, uint32_t depth) {
  if (!text || *text == '\0') return true;
  bool parsed = false;
  try {
    QZSmartsParser parser(flags, depth);
    parsed = parser.ParseLoop(query, text);
  } catch (const std::bad_alloc&) {
    // Refused silently: there may be no memory left to format a report.
    parsed = false;
  }
  if (parsed && (flags & QZSmartsFlag::RingPostPass)) QZSmartsPostPass(query, false);
  if (parsed && (flags & QZSmartsFlag::Optimize)) QZOptimizeQueryExpressions(query);
  query.SetUIntData(QuerySourceTag(), SmartsQuerySource);
  return parsed;
}

bool QZParseSmarts(QZQMolBase& query, const char* text, unsigned flags) {
  return QZParseSmartsNested(query, text, flags, 0);
}

void QZNewQMolHolder(std::unique_ptr<QZQMolBase>& holder, unsigned code) {
  holder.reset(QZNewQMolBase(code));
}

uint32_t QZGetSmartsExprTag() {
  static const uint32_t tag = QZSystem::QZGetTag("SMARTSExpr");
  return tag;
}

const char* QZGetLeavingGroupTagName() { return "LeavingGroup"; }

}  // namespace QZChem

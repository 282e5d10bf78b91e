// Written by scripts/make-ring-templates; do not edit.
#include "chem/depict/qzbuiltinringtemplates.h"

namespace QZChem {

const float QZBuiltinRingTemplateCoords[] = {
    0.0f, -1.0051f, -0.8674f, -0.5075f, 0.8674f, -0.5075f, -0.8674f, 0.4976f, 0.8674f, 0.4976f, 0.0f, 1.0051f,
};

const QZBuiltinRingTemplate QZBuiltinRingTemplateEntries[] = {
    {0, 6, "C1CCCCC1"},
};

const uint32_t QZBuiltinRingTemplateCount = 1;

}  // namespace QZChem

#include "chem/formats/cdx/qzcdxread.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint16_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/cdx/qzcdxfinish.h"       // for QZChem::QZFinishCDXDocument
#include "chem/formats/cdx/qzcdxinput.h"        // for QZChem::QZCDXInput, QZCDXPropertyData
#include "chem/formats/cdx/qzcdxreadcontext.h"  // for QZChem::QZCDXReadContext
#include "chem/formats/cdx/qzcdxtags.h"         // for QZChem::QZCDXTag
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"                // for QZPlatform::qzistream

namespace QZChem {

namespace {

// Deeper nesting than any drawing program writes; each level costs a few stack frames.
constexpr uint32_t kMaxNesting = 200;

// The items of an object up to its end tag: nested objects go to readNested, properties to
// readProperty (tag, length), which skips those it does not take.
template <class ReadNested, class ReadProperty>
bool ReadObjectItems(QZCDXReadContext& context, ReadNested readNested,
                     ReadProperty readProperty) {
  int32_t id = 0;
  if (!context.in.ReadInt32(id)) return false;
  for (;;) {
    uint16_t tag = 0;
    if (!context.in.ReadUInt16(tag)) return false;
    if (tag == QZCDXTag::EndObject) return true;
    if (tag & QZCDXTag::ObjectBit) {
      if (!readNested(tag)) return false;
      continue;
    }
    uint32_t length = 0;
    if (!context.in.ReadLength(length) || !readProperty(tag, length)) return false;
  }
}

bool SkipProperty(QZCDXReadContext& context, uint16_t, uint32_t length) {
  return context.in.Skip(length);
}

// The nodes and bonds of a fragment or a text object.
bool ReadFragmentObject(QZCDXReadContext& context, uint16_t tag) {
  switch (tag) {
    case QZCDXTag::Node:
      return QZReadCDXNode(context);
    case QZCDXTag::Bond:
      return QZReadCDXBond(context);
    default:
      return QZSkipCDXObject(context.in);
  }
}

}  // namespace

QZCDXNesting::QZCDXNesting(QZCDXReadContext& context)
    : context_(context), allowed_(++context.depth <= kMaxNesting) {
  if (!allowed_) {
    QZSystem::QZErrorHandler::Warning(
        "CDX objects nested deeper than %u levels at position %lld reading %s", kMaxNesting,
        static_cast<long long>(context.in.Stream().Tell()), context.in.Name().c_str());
  }
}

QZAtomBase* QZCDXReadContext::NewAtom(uint32_t element) {
  QZAtomBase* atom = mol.NewAtom(element);
  made.push_back(atom);
  return atom;
}

bool QZReadCDXContainer(QZCDXReadContext& context) {
  const QZCDXNesting nesting(context);
  if (!nesting.Allowed()) return false;
  return ReadObjectItems(
      context,
      [&](uint16_t tag) {
        switch (tag) {
          case QZCDXTag::Document:
          case QZCDXTag::Page:
          case QZCDXTag::Group:
            return QZReadCDXContainer(context);
          case QZCDXTag::Fragment:
            return QZReadCDXFragment(context);
          default:
            return QZSkipCDXObject(context.in);
        }
      },
      [&](uint16_t tag, uint32_t length) { return SkipProperty(context, tag, length); });
}

bool QZReadCDXFragment(QZCDXReadContext& context) {
  const QZCDXNesting nesting(context);
  if (!nesting.Allowed()) return false;
  // The fragment of the node on top of the stack is the one read now: nodes nested deeper have
  // taken their own entries off again before a property of this fragment follows.
  const size_t owner = context.nodeStack.size();
  return ReadObjectItems(
      context, [&](uint16_t tag) { return ReadFragmentObject(context, tag); },
      [&](uint16_t tag, uint32_t length) {
        if (tag != QZCDXTag::FragConnectionOrder || owner == 0) {
          return SkipProperty(context, tag, length);
        }
        QZCDXPropertyData data(context.in, tag, length);
        return data.ReadInt32List(context.nodeStack[owner - 1].pointOrder) != QZCDXValue::Failed;
      });
}

bool QZReadCDXText(QZCDXReadContext& context, std::string& label) {
  const QZCDXNesting nesting(context);
  if (!nesting.Allowed()) return false;
  return ReadObjectItems(
      context, [&](uint16_t tag) { return ReadFragmentObject(context, tag); },
      [&](uint16_t tag, uint32_t length) {
        if (tag != QZCDXTag::TextString || !label.empty()) {
          return SkipProperty(context, tag, length);
        }
        QZCDXPropertyData data(context.in, tag, length);
        return data.ReadString(label) != QZCDXValue::Failed;
      });
}

bool QZReadCDXDocument(QZCDXInput& in, QZMolBase& mol, uint32_t flavor) {
  if (!QZCheckCDXHeader(in)) return false;
  QZCDXReadContext context(in, mol, flavor);
  for (;;) {
    uint16_t tag = 0;
    if (!in.ReadUInt16(tag)) {
      // The document's last end tag is missing: the drawing may lack any part of its objects.
      QZSystem::QZErrorHandler::Warning("CDX document without its end reading %s",
                                        in.Name().c_str());
      return false;
    }
    if (tag == QZCDXTag::EndObject) break;
    if (tag == QZCDXTag::Document) {
      // Its content is taken at document level.
      int32_t id = 0;
      if (!in.ReadInt32(id)) return false;
    } else if (tag & QZCDXTag::ObjectBit) {
      if (!QZReadCDXContainer(context)) return false;
    } else {
      uint32_t length = 0;
      if (!in.ReadLength(length)) return false;
      QZCDXPropertyData data(in, tag, length);
      if (tag != QZCDXTag::Name) {
        if (!data.Skip()) return false;
        continue;
      }
      std::string title;
      const QZCDXValue value = data.ReadString(title);
      if (value == QZCDXValue::Failed) return false;
      if (value == QZCDXValue::Read) mol.SetTitle(title);
    }
  }
  QZFinishCDXDocument(context);
  return true;
}

bool QZReadCDX(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  if (ims.GetFormat() == QZFormat::UNDEFINED || !ims.IsReadable()) return false;
  QZCDXInput in(ims.GetStream(), ims.GetStreamName());
  return QZReadCDXDocument(in, mol, flavor);
}

}  // namespace QZChem

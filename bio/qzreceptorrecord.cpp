/*
 * Turns a receptor into one tagged record and back, as a run of sections that each carry a kind
 * and a length. When writing, WriteSection builds a section in a scratch stream and appends it to
 * a payload, which reaches the real stream in one final call, so an earlier failure leaves that
 * stream untouched. When reading, the whole payload is loaded first and cut into sections, and
 * ReadSection passes their values on to the receptor. Errors are carried in the state of the
 * marked writers and readers.
 */
#include "bio/qzreceptorrecord.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "bio/qzmarkedvalue.h"                 // for QZBio::QZMarkedReader, QZMarkedWriter
#include "bio/qzreceptorconstrainttext.h"      // for QZBio::WriteReceptorConstraints
#include "bio/qzreceptorsections.h"            // for QZBio::QZReceptorSection
#include "chem/formats/binary/qzbrecordio.h"   // for QZSystem::QZBPayload, QZBScratchStream
#include "foundation/qzerrorhandler.h"         // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"              // for QZPlatform::qzisstream, qzosstream

namespace QZBio {

namespace {

using QZSystem::QZBReturn;
using Grid = QZReceptorPvt::Grid;

// Writes one section: its kind, the length of what content writes, and those bytes.
template <class Content>
void WriteSection(QZMarkedWriter& out, QZReceptorSection kind, Content content) {
  // Once one section has failed, later calls do nothing, so Write can list its sections without
  // testing each and look at the state once at the end.
  if (!out.Ok()) return;
  const auto scratch = QZSystem::QZBScratchStream();
  QZMarkedWriter section(*scratch);
  content(section);
  // The scratch stream can have failed while the section writer still reports success; that case
  // is passed on as ShortStream, otherwise the writer's own status is kept.
  if (!section.Ok() || scratch->Failed()) {
    out.Fail(section.Ok() ? QZMarkedStatus::ShortStream : section.Status());
    return;
  }
  // A section's length is a 32-bit value.
  if (section.Written() > 0xFFFFFFFFull) {
    out.Fail(QZMarkedStatus::TooLong);
    return;
  }
  const std::string bytes = scratch->Str();
  out(static_cast<int32_t>(kind))(static_cast<uint32_t>(bytes.size()));
  out.WriteRaw(bytes.data(), bytes.size());
}

std::string ConstraintText(const QZReceptorPvt& receptor, bool& written) {
  const auto text = QZSystem::QZBScratchStream();
  written = WriteReceptorConstraints(*text, receptor.GetFeatureList()) && !text->Failed();
  return text->Str();
}

std::unique_ptr<QZPlatform::qzisstream> OpenBytes(const std::string& bytes) {
  auto in = std::make_unique<QZPlatform::qzisstream>();
  in->OpenBuffer(bytes.data(), bytes.size(), false);
  return in;
}

void ReadSection(QZReceptorSection kind, QZMarkedReader& in, QZReceptorPvt& receptor) {
  // There is no default case: an unknown kind matches nothing, its reader stays good, and Read
  // moves on to the next section. The enum has a fixed underlying type, so casting an arbitrary
  // 32-bit kind to it is well defined.
  switch (kind) {
    case QZReceptorSection::Grid: {
      Grid grid;
      QZReadReceptorGrid(in, grid, nullptr);
      // The block is read into a local grid, which reaches the receptor only when complete; a
      // truncated one leaves the receptor's grid alone.
      if (in.Ok()) receptor.SetGrid(grid);
      break;
    }
    case QZReceptorSection::InnerContour:
    case QZReceptorSection::OuterContour: {
      float level = -1.0f;
      in(level);
      if (kind == QZReceptorSection::InnerContour) {
        receptor.SetInnerContourLevel(level);
      } else {
        receptor.SetOuterContourLevel(level);
      }
      break;
    }
    case QZReceptorSection::CustomConstraints: {
      std::string text;
      in(text);
      if (!in.Ok()) break;
      std::vector<QZReceptorConstraintFeature> features;
      ReadReceptorConstraints(*OpenBytes(text), features);
      receptor.SetFeatures(features);
      break;
    }
    case QZReceptorSection::LegacyProteinConstraints:
      QZSystem::QZErrorHandler::Warning("Ignored invalid protein constraints");
      // The section already sits in its own buffer, so this walk is not what finds the next one;
      // it makes a malformed old list end the read with CheckFailed.
      QZSkipLegacyProteinConstraints(in);
      break;
    case QZReceptorSection::ReceptorNumber: {
      int32_t number = 0;
      in(number);
      receptor.SetReceptorNumber(number);
      break;
    }
    case QZReceptorSection::NamedGrid: {
      Grid grid;
      std::string name;
      QZReadReceptorGrid(in, grid, &name);
      if (in.Ok()) receptor.SetNamedGrid(name, grid);
      break;
    }
    case QZReceptorSection::ProteinConstraints:
      QZReadProteinConstraintSection(in, receptor);
      break;
    case QZReceptorSection::PredicateText: {
      std::string text;
      in(text);
      if (in.Ok()) receptor.SetPredicateText(text);
      break;
    }
  }
}

}  // namespace

bool QZWriteReceptorFxn::Write(QZPlatform::qzostream& stream, const QZReceptorPvt& receptor,
                               QZSystem::QZBinaryIOHandler&) const {
  if (!receptor.IsValid()) return true;
  const auto payload = QZSystem::QZBScratchStream();
  QZMarkedWriter out(*payload);
  WriteSection(out, QZReceptorSection::Grid,
               [&](QZMarkedWriter& w) { QZWriteReceptorGrid(w, receptor.GetGrid(), nullptr); });
  WriteSection(out, QZReceptorSection::InnerContour,
               [&](QZMarkedWriter& w) { w(receptor.GetInnerContourLevel()); });
  WriteSection(out, QZReceptorSection::OuterContour,
               [&](QZMarkedWriter& w) { w(receptor.GetOuterContourLevel()); });
  if (receptor.GetReceptorNumber() != 0) {
    WriteSection(out, QZReceptorSection::ReceptorNumber,
                 [&](QZMarkedWriter& w) { w(receptor.GetReceptorNumber()); });
  }
  if (!receptor.GetPredicateText().empty()) {
    WriteSection(out, QZReceptorSection::PredicateText,
                 [&](QZMarkedWriter& w) { w(receptor.GetPredicateText()); });
  }
  // The false asks for disabled features as well. A failure to produce the text is returned here,
  // since the section writer would see only an ordinary string.
  if (receptor.HasFeatures(false)) {
    bool written = false;
    const std::string text = ConstraintText(receptor, written);
    if (!written) return false;
    WriteSection(out, QZReceptorSection::CustomConstraints, [&](QZMarkedWriter& w) { w(text); });
  }
  if (receptor.HasProteinConstraints(false)) {
    WriteSection(out, QZReceptorSection::ProteinConstraints,
                 [&](QZMarkedWriter& w) { QZWriteProteinConstraintSection(w, receptor); });
  }
  for (QZSystem::QZIterHandle<std::string> name(receptor.GetNamedGridNames()); name; ++name) {
    const std::string& gridName = **name;
    Grid grid;
    receptor.GetNamedGrid(gridName, grid);
    WriteSection(out, QZReceptorSection::NamedGrid,
                 [&](QZMarkedWriter& w) { QZWriteReceptorGrid(w, grid, &gridName); });
  }
  if (!out.Ok() || payload->Failed()) return false;
  return QZSystem::QZBWriteRecord(stream, TagName(), payload->Str());
}

QZBReturn QZReadReceptorFxn::Read(QZPlatform::qzistream& stream, QZReceptorPvt& receptor,
                                  uint64_t length, QZSystem::QZBinaryIOHandler&) const {
  receptor.Clear();
  if (length == 0) return QZBReturn::Success;
  return QZSystem::QZBReadWithoutThrowing([&] {
    QZSystem::QZBPayload payload;
    // The limit is tested first, so an oversized length is neither read nor narrowed to 32 bits
    // for the reader below.
    if (length > QZMarkedUnlimited || !payload.Read(stream, length)) {
      return QZBReturn::IncorrectSize;
    }
    const auto in = payload.OpenStream();
    QZMarkedReader record(*in, static_cast<uint32_t>(length));
    while (record.Budget() > 0) {
      int32_t kind = 0;
      uint32_t size = 0;
      record(kind)(size);
      if (!record.Ok()) return QZBReturn::CheckFailed;
      // In a corrupt record size can be anything up to 4294967295; holding it against the
      // remaining budget before the string is allocated keeps the allocation within the record's
      // own length.
      if (size > record.Budget()) {
        QZSystem::QZErrorHandler::Warning("Error reading receptor data");
        return QZBReturn::IncorrectSize;
      }
      std::string content(size, '\0');
      record.ReadRaw(content.data(), size);
      const auto bytes = OpenBytes(content);
      // The section gets a reader with a budget of its own size, so a value that runs past the
      // section's end fails instead of taking bytes of the next one. Bytes left unread vanish with
      // the buffer.
      QZMarkedReader section(*bytes, size);
      ReadSection(static_cast<QZReceptorSection>(kind), section, receptor);
      if (!section.Ok()) return QZBReturn::CheckFailed;
    }
    return QZBReturn::Success;
  });
}

}  // namespace QZBio

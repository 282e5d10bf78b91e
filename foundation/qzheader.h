// QZHeader: the header record of a file or data set, a QZContainer of generic data under its own
// name.
#ifndef QZ_FOUNDATION_QZHEADER_H
#define QZ_FOUNDATION_QZHEADER_H

#include "foundation/qzcontainer.h"  // for QZSystem::QZContainer

namespace QZSystem {

// Adds nothing to QZContainer: it reports QZContainer's identifier, and CreateCopy (inherited)
// makes a QZContainer holding copies of the generic data. Its name text is its own all the same,
// so that the QZB registry keeps the header's records apart from the container's (a reader or
// writer of QZHeader, a header held as generic data).
class QZHeader : public QZContainer {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZHeader");

  QZHeader() = default;
  QZHeader(const QZHeader&) = default;
  QZHeader& operator=(const QZHeader&) = default;
  ~QZHeader() override;
};

}  // namespace QZSystem

#endif

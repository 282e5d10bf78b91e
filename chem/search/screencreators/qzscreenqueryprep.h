// Query preparation shared by the screen creators, whose counters and certain pattern matches read
// a query graph's own atoms and bonds: the element and bond order an expression certainly fixes,
// written onto the graph.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYPREP_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYPREP_H

namespace QZChem {

class QZQMolBase;

// Every atom whose expression certainly fixes an element gets that atomic number, every bond whose
// expression certainly fixes an order gets that order; atoms and bonds left open get 0, whatever
// they held before.
void QZScreenSetFixedElementsAndOrders(QZQMolBase& query);

}  // namespace QZChem

#endif

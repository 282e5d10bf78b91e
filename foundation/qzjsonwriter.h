// QZJSONWriter: the compact JSON writer over a growing text buffer that every JSON writer of the
// toolkit uses, so that handlers of nested values can write into their caller's output.
#ifndef QZ_FOUNDATION_QZJSONWRITER_H
#define QZ_FOUNDATION_QZJSONWRITER_H

#include <rapidjson/stringbuffer.h>  // for rapidjson::StringBuffer
#include <rapidjson/writer.h>        // for rapidjson::Writer, rapidjson::kWriteNanAndInfFlag

namespace QZSystem {

// No white space; doubles in the shortest text that reads back to the same value, written without
// the process locale; non-finite doubles as NaN, Infinity and -Infinity.
using QZJSONWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                       rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

}  // namespace QZSystem

#endif

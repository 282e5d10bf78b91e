// AddressSanitizer options of the foundation test program: malloc and realloc return null when
// memory runs out, as they do without the sanitizer, so the tests of failed allocations can run.
#include "tests/qzsanitizerbuild.h"

#ifdef QZ_ADDRESS_SANITIZER_BUILD
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

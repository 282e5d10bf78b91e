// maeparser 1.3.0 leaks the parts of a table it was building when one of the table's values does
// not parse and getIndexedBlock throws (a program of maeparser alone shows it). The Debian package
// is used as it is, so LeakSanitizer, when the tests are built with it, is told to pass over
// allocations made inside that library; it reads this hook at start-up.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }

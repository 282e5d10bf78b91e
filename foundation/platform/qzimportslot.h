// The import slots of a loaded shared library: where its calls to a function of another library go.
// Pointing one slot elsewhere changes what that library calls, and nothing else in the process.
#ifndef QZ_FOUNDATION_PLATFORM_QZIMPORTSLOT_H
#define QZ_FOUNDATION_PLATFORM_QZIMPORTSLOT_H

namespace QZPlatform {

// Points the slots through which the loaded shared library holding `inside` (the address of any
// of its functions or data) calls the function named `import` to `replacement`, which must take the
// same arguments and give the same kind of result. True when some slot now holds it. False, with
// nothing changed, where the system keeps no such slots (it is not ELF), the library calls no
// such function, or its slots are read-only once loaded (a library linked for full relocation
// read-only). Safe while other threads call the library: each slot changes in one store, and a
// call goes either way. replacement must stay loaded while the library may call it: a caller
// that can be unloaded before the library points the slots back first.
bool QZRedirectLibraryImport(const void* inside, const char* import, void* replacement);

}  // namespace QZPlatform

#endif

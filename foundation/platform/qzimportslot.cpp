// The slots are found from the library's dynamic section: its relocations name the functions it
// imports, and each relocation's offset from the library's load address is the slot.
#include "foundation/platform/qzimportslot.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uintptr_t
#include <cstring>  // for std::strcmp

#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
#include <elf.h>   // for Elf64_Dyn, Elf64_Rela, Elf64_Sym, ELF64_R_SYM, ELF64_R_TYPE
#include <link.h>  // for dl_iterate_phdr, dl_phdr_info
#define QZ_IMPORT_SLOTS 1
#endif

namespace QZPlatform {

#if defined(QZ_IMPORT_SLOTS)

namespace {

#if defined(__x86_64__)
constexpr unsigned kJumpSlot = R_X86_64_JUMP_SLOT;
constexpr unsigned kGlobalData = R_X86_64_GLOB_DAT;
#else
constexpr unsigned kJumpSlot = R_AARCH64_JUMP_SLOT;
constexpr unsigned kGlobalData = R_AARCH64_GLOB_DAT;
#endif

struct Request {
  uintptr_t inside;
  const char* import;
  void* replacement;
  bool found = false;  // the library holding `inside`
  bool redirected = false;
};

bool Contains(const dl_phdr_info& library, uintptr_t address, uint32_t type, uint32_t flags) {
  for (int i = 0; i < library.dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = library.dlpi_phdr[i];
    const uintptr_t start = library.dlpi_addr + segment.p_vaddr;
    if (segment.p_type == type && (segment.p_flags & flags) == flags && address >= start &&
        address - start < segment.p_memsz) {
      return true;
    }
  }
  return false;
}

// The loader has usually turned the addresses of the dynamic section into absolute ones; a value
// below the load address is still an offset from it.
uintptr_t Absolute(const dl_phdr_info& library, uintptr_t value) {
  return value < library.dlpi_addr ? library.dlpi_addr + value : value;
}

struct DynamicTables {
  const Elf64_Sym* symbols = nullptr;
  const char* names = nullptr;
  const Elf64_Rela* relocations[2] = {nullptr, nullptr};  // the calls', the data's
  size_t bytes[2] = {0, 0};
};

bool ReadDynamic(const dl_phdr_info& library, DynamicTables& tables) {
  const Elf64_Dyn* dynamic = nullptr;
  for (int i = 0; i < library.dlpi_phnum; ++i) {
    if (library.dlpi_phdr[i].p_type == PT_DYNAMIC) {
      dynamic = reinterpret_cast<const Elf64_Dyn*>(library.dlpi_addr + library.dlpi_phdr[i].p_vaddr);
    }
  }
  if (!dynamic) return false;
  bool rela = true;
  for (const Elf64_Dyn* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
    const uintptr_t value = entry->d_un.d_ptr;
    switch (entry->d_tag) {
      case DT_SYMTAB:
        tables.symbols = reinterpret_cast<const Elf64_Sym*>(Absolute(library, value));
        break;
      case DT_STRTAB:
        tables.names = reinterpret_cast<const char*>(Absolute(library, value));
        break;
      case DT_JMPREL:
        tables.relocations[0] = reinterpret_cast<const Elf64_Rela*>(Absolute(library, value));
        break;
      case DT_PLTRELSZ:
        tables.bytes[0] = entry->d_un.d_val;
        break;
      case DT_PLTREL:
        rela = entry->d_un.d_val == DT_RELA;
        break;
      case DT_RELA:
        tables.relocations[1] = reinterpret_cast<const Elf64_Rela*>(Absolute(library, value));
        break;
      case DT_RELASZ:
        tables.bytes[1] = entry->d_un.d_val;
        break;
      default:
        break;
    }
  }
  return rela && tables.symbols && tables.names;
}

// Slots in memory that stays writable after loading: not in a segment that the loader makes
// read-only once it has relocated it.
bool Writable(const dl_phdr_info& library, uintptr_t slot) {
  return Contains(library, slot, PT_LOAD, PF_W) && !Contains(library, slot, PT_GNU_RELRO, 0);
}

void Redirect(const dl_phdr_info& library, Request& request) {
  DynamicTables tables;
  if (!ReadDynamic(library, tables)) return;
  for (int table = 0; table < 2; ++table) {
    const size_t count = tables.bytes[table] / sizeof(Elf64_Rela);
    for (size_t i = 0; tables.relocations[table] && i < count; ++i) {
      const Elf64_Rela& relocation = tables.relocations[table][i];
      const unsigned type = ELF64_R_TYPE(relocation.r_info);
      const size_t symbol = ELF64_R_SYM(relocation.r_info);
      if ((type != kJumpSlot && type != kGlobalData) || symbol == 0) continue;
      if (std::strcmp(tables.names + tables.symbols[symbol].st_name, request.import) != 0) continue;
      const uintptr_t slot = library.dlpi_addr + relocation.r_offset;
      if (!Writable(library, slot)) continue;
      __atomic_store_n(reinterpret_cast<void**>(slot), request.replacement, __ATOMIC_RELEASE);
      request.redirected = true;
    }
  }
}

// The program itself (the object without a name) is no library: an address of a library's
// function may lie in the program when the program calls the function and was not linked to be
// loaded anywhere.
int VisitLibrary(dl_phdr_info* library, size_t, void* data) {
  auto& request = *static_cast<Request*>(data);
  if (request.found || !library->dlpi_name || !*library->dlpi_name ||
      !Contains(*library, request.inside, PT_LOAD, 0)) {
    return 0;
  }
  request.found = true;
  Redirect(*library, request);
  return 1;
}

}  // namespace

bool QZRedirectLibraryImport(const void* inside, const char* import, void* replacement) {
  Request request{reinterpret_cast<uintptr_t>(inside), import, replacement};
  dl_iterate_phdr(VisitLibrary, &request);
  return request.redirected;
}

#else

bool QZRedirectLibraryImport(const void*, const char*, void*) { return false; }

#endif

}  // namespace QZPlatform

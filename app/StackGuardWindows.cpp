// The stack protector's guard and its failure for the Windows program, in
// place of mingw-w64's libssp. libssp takes the guard from the CryptoAPI
// (CryptAcquireContext, CryptGenRandom), which starts a cryptographic
// provider at every start of the program: under Wine it loads bcrypt,
// crypt32 and rsaenh and reads their registry keys, a tenth of what a bare
// window's start costs. RtlGenRandom, the system generator that the C
// runtime's rand_s draws on, gives the same random bytes without them.
// Defining the three symbols of libssp's ssp.o keeps that object out of the
// link; its fortified string functions still come from libssp and fail here.

#include "winview/Win32.h"

// RtlGenRandom's own name, which ntsecapi.h gives it by a macro.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

extern "C" {

// Never zero, so that even a guard read before it is set stops a string
// overflow (a zero byte) and a line read over it (the line feed), as
// libssp's fallback does.
void* __stack_chk_guard = reinterpret_cast<void*>(0xff0a000000000000ULL);

// Windows' own way out for a smashed stack: no handler runs, and the report
// names the cause (STATUS_STACK_BUFFER_OVERRUN). A Windows too old to know
// the interrupt raises an exception instead, and the process is ended after.
[[noreturn]] void __stack_chk_fail() {
  __asm__ volatile("int $0x29" : : "c"(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE) : "memory");
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_STACK_BUFFER_OVERRUN));
  __builtin_unreachable();
}

// A fortified copy that would have overrun its buffer.
[[noreturn]] void __chk_fail() {
  __stack_chk_fail();
}

}  // extern "C"

namespace {

// Run before every other constructor (101 is the first priority a program
// may take), from the C runtime's start, which has no guarded frame; a
// guarded function that began before the guard changed would fail on
// return. Itself unguarded: it changes the guard.
__attribute__((constructor(101), no_stack_protector)) void SetStackGuard() {
  void* guard = nullptr;
  if (SystemFunction036(&guard, sizeof guard) && guard != nullptr) __stack_chk_guard = guard;
}

}  // namespace

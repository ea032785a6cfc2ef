#pragma once

namespace vcl {

// The widest vector instructions that the word file's scans use. The
// program is built for the processor family's baseline (SSE2 alone on
// x86-64), and the wider paths are chosen when it runs, on a processor that
// has them. VELMOR_VECTORS=sse2 or =ssse3 holds the program to a narrower
// set: the tests and the fuzz harnesses run so, so that every path a
// processor can take runs on this one too.
enum class Vectors {
  kBaseline,  // SSE2 on x86-64; the plain paths elsewhere
  kSsse3,     // and byte shuffles (in a browser: WebAssembly's 128-bit vectors)
  kAvx2,      // and 32-byte vectors, with the bit instructions of their time
};

Vectors VectorsInUse();

}  // namespace vcl

// Set-up of the whole process, made at the start of main before the
// application and any thread (the benchmarks and the 3-D test make it too,
// so that their heap behaves as the program's).
#pragma once

namespace vesk {

// One malloc arena for the whole process (glibc; nothing elsewhere). The
// chart window readies OpenGL on a worker thread; with an arena per thread,
// what the driver and its shader compiler allocate there stays in the
// worker's arena, and the GUI thread then makes the 3-D view in fresh heap
// pages beside it. With one arena the view is made in the heap the warm-up
// freed. The program runs on one thread but for that worker and the helpers
// of Qt and of the OpenGL driver, which one arena costs nothing. Measured
// against an arena per thread: nothing on the start, the openings or the
// calculations; 15-33 MB less for a process that keeps the 3-D view
// (bench/README.md, "Memory of the 3-D view").
void arenaMallocUnica();

} // namespace vesk

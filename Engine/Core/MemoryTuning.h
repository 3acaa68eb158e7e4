#pragma once

namespace engine {

// Saves, scene files and pictures pass through buffers of a few hundred
// kilobytes, made and dropped again each time. By default the C library hands
// such blocks to the kernel on free, so the next one faults in and zeroes its
// pages afresh; keeping them in the heap makes the second save as cheap as
// the bytes it copies. Called once per process by the first engine.
void KeepLargeBuffersInTheHeap();

}  // namespace engine

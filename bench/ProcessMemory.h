#pragma once

#include <cstddef>

// The resident memory of this process as Linux reports it, for the memory figures of the benchmarks.
namespace ProcessMemory {

// Resident bytes now (from /proc/self/statm).
[[nodiscard]] std::size_t Resident();
// Hands memory that the allocator holds free back to the system, so that Resident() counts what is in use.
void ReleaseFree();
// Restarts the high-water mark of resident memory at the current size; false when the system does not allow
// it.
[[nodiscard]] bool ResetPeak();
// The high-water mark of resident bytes since the last ResetPeak() (VmHWM of /proc/self/status).
[[nodiscard]] std::size_t Peak();

} // namespace ProcessMemory

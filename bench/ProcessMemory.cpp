/*
 * Reads the process's resident memory from Linux proc files, and frees memory through glibc's
 * malloc_trim. ResetPeak starts the window that Peak reports.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace ProcessMemory {

std::size_t Resident()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    // statm gives sizes in pages, the second figure being the resident size. A failed read leaves
    // zero.
    statm >> totalPages >> residentPages;
    return residentPages * std::size_t(sysconf(_SC_PAGESIZE));
}

void ReleaseFree()
{
    malloc_trim(0);
}

bool ResetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    // Writing 5 to clear_refs resets VmHWM to the current resident size.
    clearRefs << "5";
    clearRefs.flush();
    return bool(clearRefs);
}

std::size_t Peak()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 tests the prefix. With no VmHWM line, Peak returns 0.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024; // reported in kB
    }
    return 0;
}

} // namespace ProcessMemory

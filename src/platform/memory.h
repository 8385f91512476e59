#pragma once
// How the process's heap treats memory it frees.

namespace zen::platform {

// Keeps freed memory in the process for the next allocation, in place of
// handing it back to the system at once: a project read again, or another
// opened after it, then takes the memory the last one left instead of having
// every page of it cleared and mapped anew, and opening stays in step with
// the file's size. The program's high-water mark is what the process keeps.
// Called once, first thing in a process.
void keep_freed_memory();

}  // namespace zen::platform

// Gives the heap's free pages back to the system. Decoded pictures and their textures are blocks
// of megabytes that come and go with each scene; once freed, they stay resident as holes in the
// heap until someone asks for them to be returned.
#pragma once

namespace platform {

// Cheap enough for a frame that let pictures go; not meant for every frame.
void returnFreeHeapPages();

// One heap for every thread. Pictures decoded on worker threads would otherwise be freed into
// the workers' own heaps, whose free tops returnFreeHeapPages() cannot give back. Call once, from
// the process's entry point, before threads start.
void shareOneHeapAcrossThreads();

}  // namespace platform

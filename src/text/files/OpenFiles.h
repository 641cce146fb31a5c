#pragma once

#include <sys/types.h>

namespace probe {

class LineInput;
class OutputFile;

// Every file that is open in this run, the console included, so that an
// ending can write out and close them all and an opening can refuse a file
// that is open already.
namespace openFiles {

void add(OutputFile& file);
void add(LineInput& file);
void remove(const OutputFile& file);
void remove(const LineInput& file);

// True when a file with this device and inode is open in this run.
bool contains(dev_t device, ino_t inode);

// Writes out every output file, the console's included.
void flushAll();

// Writes out and closes every output file; the console stays open and is
// only written out. Input files are left to the end of the process, which
// closes them: there is nothing to write out, and a thread may still be
// reading one.
void closeAll();

}  // namespace openFiles
}  // namespace probe

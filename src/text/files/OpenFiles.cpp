/*
 * Keeps two fixed tables of pointers, one for outputs and one for inputs, in which a free slot is
 * null; add and remove fill and clear the slots, and the lookup and the bulk flush and close walk
 * them. The tables own nothing, so a file must be removed before it is destroyed.
 */
#include "text/files/OpenFiles.h"

#include <sys/stat.h>

#include <array>

#include "text/files/LineInput.h"
#include "text/files/OutputFile.h"

namespace probe::openFiles {
namespace {

// A run opens at most eight files (the console included); the table is plain
// data so that it outlives every file at the end of the process.
constexpr std::size_t capacity = 16;
constinit std::array<OutputFile*, capacity> outputs{};
constinit std::array<LineInput*, capacity> inputs{};

template <typename File>
void insert(std::array<File*, capacity>& table, File& file) {
  for (auto& slot : table) {
    if (slot == nullptr) {
      slot = &file;
      return;
    }
  }
}

template <typename File>
void erase(std::array<File*, capacity>& table, const File& file) {
  for (auto& slot : table) {
    if (slot == &file) slot = nullptr;
  }
}

// Device and inode together identify a file, whatever path or link it was opened by; a closed
// descriptor (-1) never matches.
bool sameFile(int fd, dev_t device, ino_t inode) {
  struct stat st {};
  return fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

}  // namespace

void add(OutputFile& file) { insert(outputs, file); }
void add(LineInput& file) { insert(inputs, file); }
void remove(const OutputFile& file) { erase(outputs, file); }
void remove(const LineInput& file) { erase(inputs, file); }

bool contains(dev_t device, ino_t inode) {
  for (const OutputFile* f : outputs) {
    if (f != nullptr && sameFile(f->descriptor(), device, inode)) return true;
  }
  for (const LineInput* f : inputs) {
    if (f != nullptr && sameFile(f->descriptor(), device, inode)) return true;
  }
  return false;
}

void flushAll() {
  for (OutputFile* f : outputs) {
    if (f != nullptr) f->flush();
  }
}

void closeAll() {
  for (OutputFile* f : outputs) {
    // Closing a file other than the console removes it from the table during this walk; that only
    // nulls its slot, so the loop stays valid.
    if (f != nullptr) f->close();
  }
}

}  // namespace probe::openFiles

/*
 * Gathers a line's first stampExtent characters, however the pieces split them, so that the stamp
 * is cleaned in one go before the digest takes in any of the line.
 */
#include "log/LongRecordDigest.h"

#include <algorithm>

#include "log/StampCleaning.h"

namespace probe {

void LongRecordDigest::start() {
  stamp_.clear();
  stampCleaned_ = false;
  digest_.start();
}

void LongRecordDigest::add(std::string_view piece) {
  if (!stampCleaned_) {
    const std::size_t taken = std::min(piece.size(), stampExtent - stamp_.size());
    stamp_.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    // The whole piece went into the stamp, so nothing is left to digest yet.
    if (stamp_.size() < stampExtent) return;
    cleanStamp();
  }
  digest_.add(piece);
}

void LongRecordDigest::cleanStamp() {
  clean(stamp_, cleaned_);
  digest_.add(cleaned_);
  stampCleaned_ = true;
}

std::string_view LongRecordDigest::record() {
  // A line shorter than the stamp is cleaned whole.
  if (!stampCleaned_) cleanStamp();
  return digest_.text();
}

}  // namespace probe

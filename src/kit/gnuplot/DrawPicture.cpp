/*
 * Runs gnuplot processes that write straight into the descriptor of an AtomicFile, which is
 * committed only after an exit status of zero. Drawings queue in the order they were started:
 * draw() ends the oldest ones when the queue is full, and finish() ends the rest, so a picture may
 * stay uncommitted until then.
 */
#include "kit/gnuplot/DrawPicture.h"

#include <algorithm>
#include <utility>

#include "kit/gnuplot/StartGnuplot.h"
#include "text/files/CommandError.h"

namespace probe {

void drawPicture(const std::filesystem::path& folder, std::string_view picture,
                 std::string_view script, const std::string& gnuplot) {
  PictureDrawings one(gnuplot, 1);
  one.draw(folder, picture, script);
  one.finish();
}

// At least one: with a limit of zero, the loop in draw() would call front() on an empty queue.
PictureDrawings::PictureDrawings(std::string gnuplot, std::size_t atOnce)
    : gnuplot_(std::move(gnuplot)), atOnce_(std::max<std::size_t>(atOnce, 1)) {}

PictureDrawings::~PictureDrawings() = default;

void PictureDrawings::draw(const std::filesystem::path& folder, std::string_view picture,
                           std::string_view script) {
  while (drawings_.size() >= atOnce_) {
    end(drawings_.front());
    drawings_.pop_front();
  }
  Drawing drawing{std::string(picture), std::make_unique<AtomicFile>(folder / picture), nullptr};
  drawing.gnuplot = startGnuplot(gnuplot_, folder.string(), drawing.svg->descriptor());
  if (!drawing.gnuplot->started()) {
    throw CommandError(drawing.picture + " not drawn: cannot start gnuplot (" +
                       drawing.gnuplot->failure() + ")");
  }
  // A gnuplot that stops reading early tells why by its exit status.
  drawing.gnuplot->writeInput(script);
  // The end of its input is what lets gnuplot exit, and end() waits for that exit.
  drawing.gnuplot->closeInput();
  drawings_.push_back(std::move(drawing));
}

void PictureDrawings::finish() {
  while (!drawings_.empty()) {
    end(drawings_.front());
    drawings_.pop_front();
  }
}

void PictureDrawings::end(Drawing& drawing) {
  const int status = drawing.gnuplot->wait();
  if (status != 0) {
    throw CommandError(drawing.picture + " not drawn: gnuplot ended with status " +
                       std::to_string(status));
  }
  drawing.svg->commit();
}

}  // namespace probe

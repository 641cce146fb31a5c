#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "text/files/AtomicFile.h"
#include "text/process/ChildProcess.h"

namespace probe {

// Has gnuplot run `script`, which draws one picture on its standard output
// (a terminal set, "set output" without a name), into `folder`/`picture`,
// replacing an older picture whole once gnuplot has succeeded. No name of
// ours is ever in a file name gnuplot opens. Throws CommandError when
// gnuplot cannot start or fails. `gnuplot` is the command, as found.
void drawPicture(const std::filesystem::path& folder, std::string_view picture,
                 std::string_view script, const std::string& gnuplot = "gnuplot");

// Pictures drawn as drawPicture draws one, up to `atOnce` gnuplots at a
// time: each gnuplot is handed its whole script and draws while the next
// one is handed its own, so that the drawing of a command's several
// pictures spreads over the cores.
class PictureDrawings {
 public:
  PictureDrawings(std::string gnuplot, std::size_t atOnce);
  // Stops the gnuplots still drawing; their pictures are left as they were.
  ~PictureDrawings();
  PictureDrawings(const PictureDrawings&) = delete;
  PictureDrawings& operator=(const PictureDrawings&) = delete;

  // Starts drawing the picture, after waiting for the oldest drawing when
  // `atOnce` are under way. Throws CommandError when gnuplot cannot start,
  // or when a drawing waited for failed.
  void draw(const std::filesystem::path& folder, std::string_view picture,
            std::string_view script);
  // Waits for every drawing; throws CommandError for the first that failed.
  void finish();

 private:
  struct Drawing {
    std::string picture;
    std::unique_ptr<AtomicFile> svg;
    std::unique_ptr<ChildProcess> gnuplot;  // ends before its picture's scratch file goes
  };
  void end(Drawing& drawing);

  std::string gnuplot_;
  std::size_t atOnce_;
  std::deque<Drawing> drawings_;
};

}  // namespace probe

#include "kit/gnuplot/DrawPicture.h"

#include "kit/gnuplot/StartGnuplot.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"

namespace probe {

void drawPicture(const std::filesystem::path& folder, std::string_view picture,
                 std::string_view script, const std::string& gnuplot) {
  AtomicFile svg(folder / picture);
  const std::unique_ptr<ChildProcess> drawing =
      startGnuplot(gnuplot, folder.string(), svg.descriptor());
  if (!drawing->started()) {
    throw CommandError(std::string(picture) + " not drawn: cannot start gnuplot (" +
                       drawing->failure() + ")");
  }
  // A gnuplot that stops reading early tells why by its exit status.
  drawing->writeInput(script);
  const int status = drawing->wait();
  if (status != 0) {
    throw CommandError(std::string(picture) + " not drawn: gnuplot ended with status " +
                       std::to_string(status));
  }
  svg.commit();
}

}  // namespace probe

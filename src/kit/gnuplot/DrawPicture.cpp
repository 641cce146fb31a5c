#include "kit/gnuplot/DrawPicture.h"

#include "text/files/AtomicFile.h"
#include "text/files/ChildProcess.h"
#include "text/files/CommandError.h"

namespace probe {

void drawPicture(const std::filesystem::path& folder, std::string_view picture,
                 std::string_view script) {
  AtomicFile svg(folder / picture);
  ChildProcess::Streams streams{"", "", "", true};
  streams.outputDescriptor = svg.descriptor();
  ChildProcess gnuplot({"gnuplot"}, streams, folder.string());
  if (!gnuplot.started()) {
    throw CommandError(std::string(picture) + " not drawn: cannot start gnuplot (" +
                       gnuplot.failure() + ")");
  }
  // A gnuplot that stops reading early tells why by its exit status.
  gnuplot.writeInput(script);
  const int status = gnuplot.wait();
  if (status != 0) {
    throw CommandError(std::string(picture) + " not drawn: gnuplot ended with status " +
                       std::to_string(status));
  }
  svg.commit();
}

}  // namespace probe

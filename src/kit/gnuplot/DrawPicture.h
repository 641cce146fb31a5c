#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace probe {

// Has gnuplot run `script`, which draws one picture on its standard output
// (a terminal set, "set output" without a name), into `folder`/`picture`,
// replacing an older picture whole once gnuplot has succeeded. No name of
// ours is ever in a file name gnuplot opens. Throws CommandError when
// gnuplot cannot start or fails. `gnuplot` is the command, as found.
void drawPicture(const std::filesystem::path& folder, std::string_view picture,
                 std::string_view script, const std::string& gnuplot = "gnuplot");

}  // namespace probe

/*
 * Puts the size into a fixed gnuplot command: 960 and 540 give "size 960,540".
 */
#include "kit/gnuplot/SvgTerminal.h"

namespace probe {

std::string svgTerminal(int width, int height) {
  return "set terminal svg size " + std::to_string(width) + "," + std::to_string(height) +
         " dynamic noenhanced font \"sans-serif,13\" background \"#ffffff\"\n";
}

}  // namespace probe

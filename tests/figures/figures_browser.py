#!/usr/bin/env python3
"""The page of a run's figures as a real browser shows it.

Headless Chromium opens figures/index.html from the file system. From its
own rendering the tests check that the table has one row per measured
switch, that every image loaded (a test-only copy of the page carries a
small script that marks each image; the page itself has none), that the
log's name is shown as text, and that the screenshot is not blank.

  figures_browser.py --probe PROGRAM --figures PROGRAM --source REPO [unittest arguments]
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures_support as support  # noqa: E402

# Marks every image once the page has loaded: its natural width is 0 when
# the browser could not load or decode it.
IMAGE_CHECK = """<script>
window.addEventListener("load", () => {
  for (const image of document.images)
    image.setAttribute("data-load", image.complete && image.naturalWidth > 0 ? "loaded" : "broken");
  document.body.setAttribute("data-images-checked", "yes");
});
</script>"""

# Marks where the browser broke the heading's name into lines: the
# character before each break, in order.
LINE_BREAKS = """<script>
window.addEventListener("load", () => {
  let breaks = "", lastTop = null, previous = null;
  for (const name of document.querySelectorAll("h1 .name")) {
    const walker = document.createTreeWalker(name, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const node = walker.currentNode;
      for (let i = 0; i < node.length; ++i) {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const rects = range.getClientRects();
        if (!rects.length) continue;
        if (lastTop !== null && rects[0].top > lastTop + 2) breaks += previous;
        lastTop = rects[0].top;
        previous = node.data[i];
      }
    }
  }
  document.body.setAttribute("data-breaks", breaks);
});
</script>"""


def chromium(arguments):
    """Runs headless Chromium with a profile of its own; its standard output."""
    with tempfile.TemporaryDirectory(prefix="figures-browser-") as profile:
        result = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--hide-scrollbars", f"--user-data-dir={profile}",
             "--virtual-time-budget=5000"] + arguments,
            stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace",
            timeout=180)
    if result.returncode != 0:
        raise AssertionError(f"chromium failed ({result.returncode}): {result.stderr[-2000:]}")
    return result.stdout


def png_pixels(path):
    """Width, height and the RGB(A) rows of an 8-bit PNG as Chromium writes it."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG kind"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def ink(path):
    """The share of the screenshot's pixels that are not white."""
    width, height, channels, rows = png_pixels(path)
    inked = 0
    for row in rows:
        for x in range(0, width * channels, channels):
            if min(row[x], row[x + 1], row[x + 2]) < 235:
                inked += 1
    return inked / (width * height)


class InTheBrowser(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        support.require_tool("gnuplot")
        support.require_tool("chromium")

    CASES = [
        # case, fixture log, log's name, analysis arguments, least share of inked pixels
        ("example", "example", "position.dat", [], 0.02),
        ("hostile name, cut-short last switch", "cut", support.HOSTILE_NAME, [], 0.02),
        ("no switches", "still", "position.dat", [], 0.005),
    ]

    def test_the_browser_shows_every_switch_and_every_image(self):
        for case, scenario, log_name, arguments, least_ink in self.CASES:
            with self.subTest(case), support.run_folder() as folder:
                support.analyse(folder, scenario, log_name, arguments)
                result = support.figures(folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                switches = support.RunFiles(folder).switches
                figures = os.path.join(folder, "figures")

                with open(os.path.join(figures, "index.html"), encoding="utf-8") as f:
                    page = f.read()
                self.assertEqual(page.count("</body>"), 1)
                check = os.path.join(figures, "browser-check.html")
                with open(check, "w", encoding="utf-8") as f:
                    f.write(page.replace("</body>", IMAGE_CHECK + "</body>"))
                dom = support.HtmlPage.from_text(chromium(["--dump-dom", "file://" + check]))
                os.remove(check)

                self.assertEqual(dom.body.get("data-images-checked"), "yes",
                                 "the browser did not finish loading the page")
                shown_rows = [int(row_id[len("switch-"):]) for row_id, _, _ in support.switch_rows(dom)]
                self.assertEqual([n for n in switches if n not in shown_rows], [],
                                 "switches missing from the table the browser shows")
                self.assertEqual(len(shown_rows), len(switches), "extra rows in the table")
                broken = [image.get("src") for image in dom.images if image.get("data-load") != "loaded"]
                self.assertEqual(broken, [], "images the browser did not load")
                # The summary chart, the histogram of settle times, the step
                # responses and, when the dwells gave a segment, the spectrum.
                with open(os.path.join(figures, "spectrum-bands.csv"), encoding="utf-8") as f:
                    segments = int(f.read().split("\n")[1].split(",")[0])
                self.assertEqual(len(dom.images),
                                 (3 + (segments > 0)) if switches else 0)
                self.assertIn(support.shown(log_name), dom.h1, "the log's name is not shown")
                self.assertNotIn("b", dom.tags, "markup from the log's name became part of the page")

                screenshot = os.path.join(folder, "page.png")
                chromium(["--screenshot=" + screenshot, "--window-size=1200,2000",
                          "file://" + os.path.join(figures, "index.html")])
                self.assertTrue(os.path.exists(screenshot), "the browser took no screenshot")
                share = ink(screenshot)
                self.assertGreater(share, least_ink, f"the page looks blank ({share:.2%} inked)")

    def test_a_long_path_wraps_only_after_a_slash(self):
        title = ("nightly/2026-03-01/antenna north west with a long name/"
                 "position of the night.dat (2026-03-01)")
        with support.run_folder() as folder:
            support.analyse(folder, "example", "position.dat", [])
            result = support.figures(folder, ["--title", title])
            self.assertEqual(result.returncode, 0, result.stderr)
            figures = os.path.join(folder, "figures")
            with open(os.path.join(figures, "index.html"), encoding="utf-8") as f:
                page = f.read()
            check = os.path.join(figures, "browser-check.html")
            with open(check, "w", encoding="utf-8") as f:
                f.write(page.replace("</body>", LINE_BREAKS + "</body>"))
            dom = support.HtmlPage.from_text(
                chromium(["--window-size=420,1000", "--dump-dom", "file://" + check]))
            self.assertIn(title, dom.h1)
            breaks = dom.body.get("data-breaks")
            # Too narrow for the whole path: it wraps, and only after a "/".
            self.assertIsNotNone(breaks, "the browser did not run the check")
            self.assertGreaterEqual(len(breaks), 2, "the path did not wrap")
            self.assertEqual(set(breaks), {"/"}, f"broken after {breaks!r}")


if __name__ == "__main__":
    support.main()

#pragma once

// The house fonts are Windows fonts ("맑은 고딕", "굴림", "굴림체"). Where a
// family is not installed, Korean fonts that are (Nanum) stand in for it, so
// that every text keeps its size and renders Hangul. The stand-ins are the
// installed fonts whose widths come closest to the originals'. On Windows the
// program's own copies (a fonts folder beside it) are loaded first when a
// house font is missing.
void installFontSubstitutes();

// Before a GUI application without a display is created (the PDF writer):
// on Windows the offscreen platform reads fonts from one folder only, so the
// program's own fonts folder becomes that folder. Elsewhere nothing changes.
void prepareFontsWithoutDisplay();

#pragma once

#include <QByteArray>

// The PDF writer embeds font subsets and tags their descriptors' names
// ("QTAAAA+Font") but not the fonts' own /BaseFont names, so readers report
// the fonts as embedded whole. This gives each /BaseFont its descriptor's
// tagged name and moves the cross-reference offsets after it. A file of
// another shape is returned unchanged.
namespace PdfFontNames {

QByteArray tagSubsets(const QByteArray &pdf);

} // namespace PdfFontNames

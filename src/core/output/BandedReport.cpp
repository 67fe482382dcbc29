#include "BandedReport.h"

BandedReport::BandedReport(const QString &title, QSizeF paperMm, double marginMm)
    : paperMm_(paperMm), margin_(marginMm)
{
    layout_.title = title;
    layout_.paperMm = paperMm;
}

void BandedReport::newPage()
{
    if (!layout_.pages.isEmpty())
        place(footer_, footerTop(), layout_.pages.last());
    layout_.pages.append(ReportPage());
    cursor_ = margin_;
}

void BandedReport::place(const ReportBand &band, double topMm, ReportPage &page)
{
    for (ReportItem item : band.items) {
        item.mm.translate(margin_, topMm);
        page.items << item;
    }
    page.bands << band.name;
}

void BandedReport::add(const ReportBand &band)
{
    // Comparing in hundredths of a millimetre keeps rounding from moving a band that fits.
    if (layout_.pages.isEmpty() || qRound((cursor_ + band.heightMm) * 100) > qRound(footerTop() * 100))
        newPage();
    place(band, cursor_, layout_.pages.last());
    cursor_ += band.heightMm;
}

ReportLayout BandedReport::finish()
{
    if (layout_.pages.isEmpty())
        newPage();
    place(footer_, footerTop(), layout_.pages.last());
    ReportLayout done = layout_;
    layout_.pages.clear();
    return done;
}

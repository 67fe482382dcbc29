/*
 * Stacks bands down pages. add opens a page lazily at the top margin, and endPage closes it with
 * the current footer at footerTop, recording that top. finish closes the last page and stamps each
 * page at its recorded footer top.
 */
#include "BandedReport.h"

BandedReport::BandedReport(const QString &title, QSizeF paperMm, double marginMm) : paperMm_(paperMm), margin_(marginMm)
{
    layout_.title = title;
    layout_.paperMm = paperMm;
}

void BandedReport::endPage()
{
    if (!pageOpen_)
        return;
    // The footer in force when the page closes is the one used.
    place(footer_, footerTop(), layout_.pages.last());
    footerTops_ << footerTop();
    pageOpen_ = false;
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
    if (pageOpen_ && qRound((cursor_ + band.heightMm) * 100) > qRound(footerTop() * 100))
        endPage();
    if (!pageOpen_) {
        layout_.pages.append(ReportPage());
        cursor_ = margin_;
        pageOpen_ = true;
    }
    place(band, cursor_, layout_.pages.last());
    cursor_ += band.heightMm;
}

ReportLayout BandedReport::finish()
{
    // A report with no band still gets one page with its footer.
    if (layout_.pages.isEmpty()) {
        layout_.pages.append(ReportPage());
        pageOpen_ = true;
    }
    endPage();
    if (stamp_) {
        const int pages = int(layout_.pages.size());
        for (int i = 0; i < pages; ++i) {
            for (ReportItem item : stamp_(i + 1, pages)) {
                item.mm.translate(margin_, footerTops_.at(i));
                layout_.pages[i].items << item;
            }
        }
    }
    // Pages are cleared after the copy, so a later finish starts empty.
    ReportLayout done = layout_;
    layout_.pages.clear();
    footerTops_.clear();
    return done;
}

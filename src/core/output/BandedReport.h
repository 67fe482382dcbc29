#pragma once

#include "ReportLayout.h"

#include <functional>

// A band of a report: a strip of the page's printable width, its items
// placed relative to its top-left corner.
struct ReportBand {
    QString name;
    double heightMm = 0;
    QList<ReportItem> items;
};

// Places bands one under another on pages: a band that does not fit above
// the page footer moves to a new page, and every page ends with the footer.
class BandedReport {
public:
    // Items that depend on the page's number (from 1) and the report's page
    // count, placed relative to the footer band's top-left corner.
    using PageStamp = std::function<QList<ReportItem>(int page, int pages)>;

    BandedReport(const QString &title, QSizeF paperMm = {210, 297}, double marginMm = 10);

    double bandWidthMm() const { return paperMm_.width() - 2 * margin_; }
    // The footer of the page being filled and of those that follow.
    void setPageFooter(const ReportBand &footer) { footer_ = footer; }
    void setPageStamp(PageStamp stamp) { stamp_ = std::move(stamp); }
    // Ends the page being filled (with its footer); the next band starts a new page.
    void endPage();
    void add(const ReportBand &band);
    ReportLayout finish();

private:
    void place(const ReportBand &band, double topMm, ReportPage &page);
    double footerTop() const { return paperMm_.height() - margin_ - footer_.heightMm; }

    ReportLayout layout_;
    QSizeF paperMm_;
    double margin_;
    ReportBand footer_;
    PageStamp stamp_;
    QList<double> footerTops_; // per page, where its footer went
    bool pageOpen_ = false;
    double cursor_ = 0; // where the next band goes, mm from the paper's top
};

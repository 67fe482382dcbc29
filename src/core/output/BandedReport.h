#pragma once

#include "ReportLayout.h"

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
    BandedReport(const QString &title, QSizeF paperMm = {210, 297}, double marginMm = 10);

    double bandWidthMm() const { return paperMm_.width() - 2 * margin_; }
    void setPageFooter(const ReportBand &footer) { footer_ = footer; }
    void add(const ReportBand &band);
    ReportLayout finish();

private:
    void newPage();
    void place(const ReportBand &band, double topMm, ReportPage &page);
    double footerTop() const { return paperMm_.height() - margin_ - footer_.heightMm; }

    ReportLayout layout_;
    QSizeF paperMm_;
    double margin_;
    ReportBand footer_;
    double cursor_ = 0; // where the next band goes, mm from the paper's top
};

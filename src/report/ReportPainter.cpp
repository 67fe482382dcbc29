/*
 * Renders a ReportLayout, whose item geometry is in millimetres, onto any paged device, and makes
 * PDFs from it. paint steps through the pages, and paintPage converts each item to device units
 * with the device's DPI. pdf paints into an in-memory buffer at 300 dpi and passes the bytes
 * through PdfFontNames::tagSubsets. writePdf hands those bytes to SafeFile.
 */
#include "ReportPainter.h"

#include "AppError.h"

#include "FittedText.h"
#include "PdfFontNames.h"
#include "output/SafeFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ReportPainter {

void paintPage(QPainter &p, const ReportLayout &layout, int page, double dpiX, double dpiY)
{
    // Example: at 300 dpi, 25.4 mm becomes 300 device units.
    auto toDevice = [&](const QRectF &mm) {
        return QRectF(mm.left() * dpiX / 25.4, mm.top() * dpiY / 25.4, mm.width() * dpiX / 25.4,
                      mm.height() * dpiY / 25.4);
    };
    QPen thin(Qt::black);
    // At 300 dpi this is about 1.18 units; at 96 dpi it stays at the 1-unit floor.
    thin.setWidthF(qMax(1.0, dpiX / 254.0)); // about 0.1 mm
    for (const ReportItem &item : layout.pages.at(page).items) {
        const QRectF r = toDevice(item.mm);
        // Rectangles are drawn as outlines only, with no fill.
        if (item.kind == ReportItem::Kind::Rectangle) {
            p.setPen(thin);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            continue;
        }
        if (item.text.isEmpty())
            continue;
        QFont font(item.font.family);
        font.setPointSizeF(item.font.points);
        font.setBold(item.font.bold);
        p.setFont(font);
        const FittedText fitted = FittedText::fit(item.text, font, r, item.wrap, p.device());
        if (!item.transparent)
            p.fillRect(fitted.box(r, item.alignment), Qt::white);
        p.setPen(Qt::black);
        fitted.draw(p, r, item.alignment);
    }
}

void paint(QPagedPaintDevice &device, const ReportLayout &layout)
{
    QPainter p(&device);
    if (!p.isActive())
        throw AppError(QStringLiteral("인쇄를 시작할 수 없습니다."));
    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    for (int page = 0; page < layout.pages.size(); ++page) {
        // newPage comes before every page except the first, so no blank page is left at the end.
        if (page > 0)
            device.newPage();
        paintPage(p, layout, page, dpiX, dpiY);
    }
}

QByteArray pdf(const ReportLayout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("faxorders"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(layout.paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // The painter in paint is destroyed when paint returns, which ends the painting and completes
    // the PDF in the buffer before its data is read.
    paint(writer, layout);
    return PdfFontNames::tagSubsets(buffer.data());
}

void writePdf(const ReportLayout &layout, const QString &path)
{
    // Laid out in memory first, then written whole or not at all.
    SafeFile::write(path, pdf(layout));
}

} // namespace ReportPainter

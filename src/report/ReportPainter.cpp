#include "ReportPainter.h"

#include "AppError.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ReportPainter {

void paintPage(QPainter &p, const ReportLayout &layout, int page, double dpiX, double dpiY)
{
    auto toDevice = [&](const QRectF &mm) {
        return QRectF(mm.left() * dpiX / 25.4, mm.top() * dpiY / 25.4, mm.width() * dpiX / 25.4,
                      mm.height() * dpiY / 25.4);
    };
    QPen thin(Qt::black);
    thin.setWidthF(qMax(1.0, dpiX / 254.0)); // about 0.1 mm
    for (const ReportItem &item : layout.pages.at(page).items) {
        const QRectF r = toDevice(item.mm);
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
        const int flags = int(item.alignment) | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        if (!item.transparent) {
            const QRectF used = p.boundingRect(r, flags, item.text);
            p.fillRect(used, Qt::white);
        }
        p.setPen(Qt::black);
        p.drawText(r, flags, item.text);
    }
}

void paint(QPagedPaintDevice &device, const ReportLayout &layout)
{
    QPainter p(&device);
    if (!p.isActive())
        throw AppError(QStringLiteral("인쇄를 시작할 수 없습니다."));
    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    for (int page = 0; page < layout.pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(p, layout, page, dpiX, dpiY);
    }
}

void writePdf(const ReportLayout &layout, const QString &path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("PDF 파일을 쓸 수 없습니다: %1").arg(path));
    }
    QPdfWriter writer(path);
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("faxorders"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(layout.paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    paint(writer, layout);
}

} // namespace ReportPainter

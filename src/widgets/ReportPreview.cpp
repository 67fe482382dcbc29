/*
 * Opens a modal, maximised print preview of a report layout. The printer's page takes the layout's
 * paper size in millimetres, portrait, with no margins.
 */
#include "ReportPreview.h"

#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ReportPreview {

void show(QWidget *parent, const ReportLayout &layout)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true); // positions are from the paper's corner
    printer.setPageLayout(QPageLayout(QPageSize(layout.paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(layout.title);
    printer.setCopyCount(1);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(layout.title);
    // The layout is captured by reference, which holds because exec blocks until the dialog
    // closes. Each paint request passes the preview's printer to ReportPainter::paint.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&layout](QPrinter *device) { ReportPainter::paint(*device, layout); });
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

} // namespace ReportPreview

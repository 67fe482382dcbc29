// Qt's own texts in Korean (message box buttons, the print preview's tools)
// and the Korean locale for dates.
#include "widgets/KoreanLocale.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestKoreanLocale : public QObject {
    Q_OBJECT
private slots:
    // Every check below depends on the Korean translations loading, so without them the test stops
    // here with a message naming what to install.
    void initTestCase() { QVERIFY2(useKorean(qApp), "Qt's Korean translations (qt6-translations-l10n) are missing"); }

    void qtTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("korean");
        // Each row gives a context and source text exactly as Qt's own classes register them; with
        // a wrong context, translate hands back the English text and the row fails.
        QTest::newRow("OK") << "QPlatformTheme"
                            << "OK"
                            << "확인";
        QTest::newRow("Cancel") << "QPlatformTheme"
                                << "Cancel"
                                << "취소";
        QTest::newRow("preview: print") << "QPrintPreviewDialog"
                                        << "Print"
                                        << "인쇄";
    }
    void qtTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        QFETCH(QString, korean);
        // toLatin1 is enough because the contexts and source texts are ASCII; the Korean side is
        // compared as a QString.
        QCOMPARE(QCoreApplication::translate(context.toLatin1(), text.toLatin1()), korean);
    }

    void messageBoxButtonsInKorean()
    {
        // The same OK and Cancel texts as the QPlatformTheme rows, this time checked on the
        // buttons of a real message box.
        QMessageBox box(QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("확인"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("취소"));
    }

    void calendarInKorean()
    {
        QDateEdit edit;
        edit.setCalendarPopup(true);
        // The popup calendar must carry the Korean locale as well; dayName(1) is Monday in
        // QLocale's numbering, and its short Korean form is checked.
        QCOMPARE(edit.calendarWidget()->locale().language(), QLocale::Korean);
        QCOMPARE(edit.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("월"));
    }
};

QTEST_MAIN(TestKoreanLocale)
#include "tst_koreanlocale.moc"

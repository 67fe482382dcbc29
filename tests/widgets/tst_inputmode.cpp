// The input-mode switch through the Windows input method, in a real window
// under Wine: the window's input context is read back with the system's own
// function.
#include "widgets/InputMode.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <windows.h>
#include <imm.h>

class TestInputMode : public QObject {
    Q_OBJECT
private slots:
    // Every row reads the same window, so it is shown, focused and confirmed active once here; if
    // it never becomes active, the test stops before any row runs.
    void initTestCase()
    {
        window_.setLayout(new QVBoxLayout);
        window_.layout()->addWidget(edit_ = new QLineEdit);
        window_.show();
        window_.activateWindow();
        edit_->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void conversionAndSentenceModes_data()
    {
        QTest::addColumn<bool>("hangul");
        QTest::addColumn<bool>("before");
        QTest::addColumn<quint32>("conversion");
        QTest::addColumn<quint32>("sentence");
        QTest::newRow("Hangul from alphanumeric") << true << false << quint32(IME_CMODE_NATIVE) << 1u;
        QTest::newRow("alphanumeric from Hangul") << false << true << quint32(IME_CMODE_ALPHANUMERIC) << 0u;
        QTest::newRow("Hangul twice") << true << true << quint32(IME_CMODE_NATIVE) << 1u;
        QTest::newRow("alphanumeric twice") << false << false << quint32(IME_CMODE_ALPHANUMERIC) << 0u;
    }
    void conversionAndSentenceModes()
    {
        QFETCH(bool, hangul);
        QFETCH(bool, before);
        QFETCH(quint32, conversion);
        QFETCH(quint32, sentence);
        // Setting `before` first gives each row a known starting mode, so the four rows cover both
        // switches and both repeats; "Hangul twice" checks that a second switch to Hangul leaves
        // native conversion in place.
        setInputMode(before);
        setInputMode(hangul);
        const HWND handle = reinterpret_cast<HWND>(window_.winId());
        HIMC context = ImmGetContext(handle);
        QVERIFY(context);
        // Both outputs start at a value that differs from every expected one, so a call that
        // succeeds without writing them still fails the comparisons.
        DWORD gotConversion = 0xffff, gotSentence = 0xffff;
        QVERIFY(ImmGetConversionStatus(context, &gotConversion, &gotSentence));
        // The context is released before comparing, because a failing QCOMPARE returns from the
        // function and would skip the release.
        ImmReleaseContext(handle, context);
        QCOMPARE(quint32(gotConversion), conversion);
        QCOMPARE(quint32(gotSentence), sentence);
    }

private:
    // Owned by the test object, so one window and its input context serve every data row.
    QWidget window_;
    QLineEdit *edit_ = nullptr;
};

QTEST_MAIN(TestInputMode)
#include "tst_inputmode.moc"

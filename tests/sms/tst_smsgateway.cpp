// The SMS gateway client against a fake service on loopback.
#include "AppError.h"
#include "sms/SmsGateway.h"
#include "support/FakeSoapService.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Points the client at the fake's own loopback endpoint with a 3000 ms timeout; tests that need
// another URL or bound change their own copy.
SmsSettings settingsFor(const FakeSoapService &service)
{
    SmsSettings s;
    s.url = service.endpoint();
    s.timeoutMs = 3000;
    return s;
}

// The contents hold square brackets and double quotes, so XML escaping of the envelope is
// exercised; the remaining fields stay default-constructed.
const SmsMessage kMessage{{}, "01012345678", "[벨모라]본인확인 인증번호[1234]입니다.\"타인 노출 금지\"", {}, {}};

} // namespace

class TestSmsGateway : public QObject {
    Q_OBJECT
private slots:
    // One send against an answering fake. The client first fetches the description with a GET,
    // then posts exactly one SendMessage whose body equals what envelope() builds for the same
    // message. It returns the SendMessageResult text from the fake's answer.
    void sendsTheNineParametersInOrder()
    {
        FakeSoapService service;
        const SmsGatewayProxy proxy = createSmsGatewayProxy(true, {}, settingsFor(service));
        QCOMPARE(proxy.description().endpoint.toString(), service.endpoint());
        QCOMPARE(proxy.description().targetNamespace, QStringLiteral("http://ws.baroservice.com/"));
        QCOMPARE(proxy.sendMessage(kMessage), QStringLiteral("20261212-0001"));

        // requests keeps every request in arrival order, so the first one is the description
        // fetch.
        QCOMPARE(service.requests.first().method, QByteArray("GET"));
        QCOMPARE(service.requests.first().path, QByteArray("/SMS.asmx?wsdl"));
        QCOMPARE(service.posts().size(), 1);
        const FakeSoapService::Request post = service.posts().first();
        QCOMPARE(post.path, QByteArray("/SMS.asmx"));
        QCOMPARE(post.headers.value("soapaction"), QByteArray("\"http://ws.baroservice.com/SendMessage\""));
        QCOMPARE(post.headers.value("content-type"), QByteArray("text/xml; charset=utf-8"));
        // Comparing against envelope() ties the bytes on the wire to the proxy's own builder; the
        // checks below then read that one envelope.
        QCOMPARE(post.body, proxy.envelope(kMessage));

        // Once the SendMessage element opens, each later start element's name and text are
        // collected in document order.
        QXmlStreamReader r(post.body);
        QStringList names, values;
        bool inCall = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("SendMessage")) {
                inCall = true;
                QCOMPARE(r.namespaceUri().toString(), QStringLiteral("http://ws.baroservice.com/"));
            } else if (inCall && r.isStartElement()) {
                names << r.name().toString();
                values << r.readElementText();
            }
        }
        // Nine parameters in exactly this order; ToName, SendDT and RefKey are present but empty.
        QCOMPARE(names, (QStringList{"CERTKEY", "CorpNum", "SenderID", "FromNumber", "ToName", "ToNumber", "Contents",
                                     "SendDT", "RefKey"}));
        QCOMPARE(values, (QStringList{"7A2E4D10-9B3C-4E8A-A6D2-5F01B7C39E44", "3849207716", "velmora", "023386655", "",
                                      "01012345678", kMessage.contents, "", ""}));
        QVERIFY(post.body.contains("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"));
        // The contents may travel with double quotes as &quot; or raw, since both are valid XML
        // text, so either form is accepted.
        QVERIFY(post.body.contains(kMessage.contents.toUtf8().replace("\"", "&quot;"))
                || post.body.contains(kMessage.contents.toUtf8()));
    }

    // Each row pairs a fake mode with a piece of text that the thrown AppError's message must
    // contain.
    void failuresAreReported_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("fault") << int(FakeSoapService::Mode::Fault) << "Invalid CERTKEY";
        QTest::newRow("no description") << int(FakeSoapService::Mode::NoDescription) << "WSDL";
        QTest::newRow("no answer") << int(FakeSoapService::Mode::Silent) << "응답하지 않았습니다";
    }
    // Every failing mode must end in an AppError within 10 s that names the cause and leaves out
    // the key.
    void failuresAreReported()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        FakeSoapService service;
        service.mode = FakeSoapService::Mode(mode);
        QElapsedTimer clock;
        clock.start();
        SmsSettings settings = settingsFor(service);
        // A silent service is given up on after the bound: a short one here.
        if (service.mode == FakeSoapService::Mode::Silent)
            settings.timeoutMs = 300;
        try {
            createSmsGatewayProxy(true, {}, settings).sendMessage(kMessage);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY(!e.message().contains("7A2E4D10")); // the key is never shown
        }
        // The silent row also meets this bound because its timeout was cut to 300 ms.
        QVERIFY(clock.elapsed() < 10000);
    }

    // The certification key goes to the configured service only, over https
    // (plain http only on this machine): never where a fetched description
    // or a redirect points. `other` stands for anywhere else.
    void keyStaysWithTheConfiguredService_data()
    {
        QTest::addColumn<QString>("trap");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain http to another machine") << "http"
                                                       << "https 가 아니어서 보내지 않았습니다";
        QTest::newRow("description names another port") << "port"
                                                        << "설정된 서비스";
        QTest::newRow("description names another host") << "host"
                                                        << "설정된 서비스";
        QTest::newRow("description names plain http elsewhere") << "describedHttp"
                                                                << "https 가 아니어서";
        QTest::newRow("description names https elsewhere") << "describedHttps"
                                                           << "설정된 서비스";
        QTest::newRow("the send is redirected") << "redirect"
                                                << "HTTP 307";
    }
    // Sets one trap per row, then requires the send to fail with the row's text and the second
    // fake, other, to receive no request at all.
    void keyStaysWithTheConfiguredService()
    {
        QFETCH(QString, trap);
        QFETCH(QString, message);
        FakeSoapService service, other;
        SmsSettings settings = settingsFor(service);
        const QString otherPort = QUrl(other.endpoint()).toString().section(':', 2).section('/', 0, 0);
        // In the http row the configured URL itself is plain http to a non-loopback host, so even
        // the description fetch must not be made.
        if (trap == "http")
            settings.url = "http://sms.example.com/SMS.asmx";
        else if (trap == "port")
            service.describedEndpoint = other.endpoint();
        else if (trap == "host")
            service.describedEndpoint = "http://127.0.0.2:" + otherPort + "/SMS.asmx";
        else if (trap == "describedHttp")
            service.describedEndpoint = "http://sms.example.com/SMS.asmx";
        else if (trap == "describedHttps")
            service.describedEndpoint = "https://sms.example.com/SMS.asmx";
        else
            service.redirectPostsTo = other.endpoint();
        try {
            createSmsGatewayProxy(true, {}, settings).sendMessage(kMessage);
            QFAIL("sent");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY(!e.message().contains("7A2E4D10"));
        }
        // other sees nothing, not even a description fetch.
        QCOMPARE(other.requests.size(), 0);
        // Only a redirect's first step reached the configured service with the key.
        QCOMPARE(service.posts().size(), trap == "redirect" ? 1 : 0);
    }

    // The error is expected while the proxy is being created, before any message is sent.
    void serviceDown()
    {
        SmsSettings s;
        s.url = "http://127.0.0.1:1/SMS.asmx";
        QVERIFY_THROWS_EXCEPTION(AppError, createSmsGatewayProxy(true, {}, s));
    }

    // Parsing on its own: the endpoint comes from the port's soap:address and the namespace from
    // targetNamespace. Malformed XML and a document without a service both throw.
    void descriptionChoosesServiceAndPort()
    {
        const QByteArray wsdl =
            "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
            " targetNamespace=\"urn:x/\"><wsdl:service name=\"BaroService_SMS\"><wsdl:port "
            "name=\"BaroService_SMSSoap\">"
            "<soap:address location=\"https://sms.example/SMS.asmx\"/></wsdl:port></wsdl:service></wsdl:definitions>";
        const SmsServiceDescription d = parseSmsDescription(wsdl);
        QCOMPARE(d.endpoint, QUrl("https://sms.example/SMS.asmx"));
        QCOMPARE(d.targetNamespace, QStringLiteral("urn:x/"));
        const QByteArray broken = "<not-xml";
        const QByteArray withoutService =
            "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" targetNamespace=\"u\"/>";
        QVERIFY_THROWS_EXCEPTION(AppError, parseSmsDescription(broken));
        QVERIFY_THROWS_EXCEPTION(AppError, parseSmsDescription(withoutService));
    }
};

// Runs under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSmsGateway)
#include "tst_smsgateway.moc"

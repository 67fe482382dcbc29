/*
 * Turns a DbError::Failure into Korean text for the user. advice picks a template that names the
 * server and says what to check, shortText gives a status-bar phrase, and forUser joins the advice
 * with an optional note and the server's own detail. No error code is read here; DbError::failure
 * has already chosen the case.
 */
#include "FailureMessages.h"

namespace FailureMessages {

using Failure = DbError::Failure;

QString advice(Failure failure, const QString &server)
{
    // The shared closing sentence, saying whom to contact. It is appended where trying again may
    // help; the configuration cases carry their own contact wording instead.
    const QString help = QStringLiteral("계속되면 벨모라(02-338-6655)에 문의해 주세요.");
    QString text;
    // Every enum value has its own case and there is no default, so each Failure yields a
    // template. Each template holds exactly one %1, which is filled with the server below.
    switch (failure) {
    case Failure::CannotConnect:
        text = QStringLiteral("데이터베이스 서버 %1 에 연결할 수 없습니다. 인터넷 연결과 설정 파일의 서버 주소(host)와 "
                              "포트(port)를 확인하고 잠시 후 다시 시도해 주세요. ")
               + help;
        break;
    case Failure::ConnectionLost:
        text = QStringLiteral("데이터베이스 서버 %1 와(과)의 연결이 끊어졌습니다. 잠시 후 다시 시도해 주세요. ") + help;
        break;
    case Failure::TimedOut:
        text =
            QStringLiteral("데이터베이스 서버 %1 이(가) 제때 응답하지 않았습니다. 인터넷 연결을 확인하고 잠시 후 다시 "
                           "시도해 주세요. ")
            + help;
        break;
    case Failure::AccessDenied:
        text = QStringLiteral(
            "데이터베이스 서버 %1 이(가) 접속을 거부했습니다. 설정 파일의 사용자 이름(user)과 "
            "비밀번호(password), 데이터베이스 이름(name)을 확인하거나 벨모라(02-338-6655)에 문의해 주세요.");
        break;
    case Failure::UnknownDatabase:
        text = QStringLiteral("데이터베이스 서버 %1 에 설정된 데이터베이스가 없습니다. 설정 파일의 데이터베이스 "
                              "이름(name)을 확인하거나 벨모라(02-338-6655)에 문의해 주세요.");
        break;
    case Failure::TlsRefused:
        text =
            QStringLiteral("데이터베이스 서버 %1 와(과) 암호화된 연결을 맺을 수 없어 연결하지 않았습니다. 설정 파일의 "
                           "TLS 설정(tls, tls_ca)과 인증서를 확인하거나 벨모라(02-338-6655)에 문의해 주세요.");
        break;
    case Failure::DiskFull:
        text = QStringLiteral("데이터베이스 서버 %1 의 저장 공간이 부족해 저장하지 못했습니다. 벨모라(02-338-6655)에 "
                              "문의해 주세요.");
        break;
    case Failure::Other:
        text = QStringLiteral("데이터베이스 서버 %1 이(가) 요청을 처리하지 못했습니다. 잠시 후 다시 시도해 주세요. ")
               + help;
        break;
    }
    // For example, advice(Failure::ConnectionLost, server) with a "host:port" string puts that
    // string in place of %1 and ends with the contact sentence.
    return text.arg(server);
}

QString shortText(Failure failure)
{
    switch (failure) {
    case Failure::CannotConnect: return QStringLiteral("서버에 연결할 수 없음");
    case Failure::ConnectionLost: return QStringLiteral("서버와의 연결 끊김");
    case Failure::TimedOut: return QStringLiteral("서버 응답 시간 초과");
    case Failure::AccessDenied: return QStringLiteral("서버가 접속 거부");
    case Failure::UnknownDatabase: return QStringLiteral("데이터베이스 이름 오류");
    case Failure::TlsRefused: return QStringLiteral("암호화 연결 실패");
    case Failure::DiskFull: return QStringLiteral("서버 저장 공간 부족");
    // Other has no short phrase; it falls through to the empty string, so a status bar shows
    // nothing specific.
    case Failure::Other: break;
    }
    return {};
}

QString forUser(Failure failure, const QString &server, const QString &detail, const QString &note)
{
    QString text = advice(failure, server);
    // The note, such as outcomeUnknownNote for a write whose answer was lost, joins the advice in
    // the same paragraph. The detail comes after a blank line, behind a label.
    if (!note.isEmpty())
        text += QLatin1Char(' ') + note;
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n자세한 내용: ") + detail;
    return text;
}

} // namespace FailureMessages

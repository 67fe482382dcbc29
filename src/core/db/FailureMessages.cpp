#include "FailureMessages.h"

namespace FailureMessages {

using Failure = DbError::Failure;

QString advice(Failure failure)
{
    switch (failure) {
    case Failure::CannotConnect:
        return QStringLiteral("데이터베이스 서버에 연결할 수 없습니다. 인터넷 연결을 확인하고 잠시 후 다시 시도해 주세요. "
                              "계속되면 벨모라(02-338-6655)에 문의해 주세요.");
    case Failure::ConnectionLost:
        return QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다. 잠시 후 다시 시도해 주세요.");
    case Failure::TimedOut:
        return QStringLiteral("데이터베이스 서버가 제때 응답하지 않았습니다. 인터넷 연결을 확인하고 잠시 후 다시 시도해 주세요.");
    case Failure::AccessDenied:
        return QStringLiteral("데이터베이스 서버가 접속을 거부했습니다. 설정 파일의 사용자 이름과 비밀번호를 확인하거나 "
                              "벨모라(02-338-6655)에 문의해 주세요.");
    case Failure::TlsRefused:
        return QStringLiteral("데이터베이스 서버와 암호화된 연결을 맺을 수 없어 연결하지 않았습니다. 설정 파일의 TLS 설정과 "
                              "인증서를 확인하거나 벨모라(02-338-6655)에 문의해 주세요.");
    case Failure::DiskFull:
        return QStringLiteral("데이터베이스 서버의 저장 공간이 부족해 저장하지 못했습니다. 벨모라(02-338-6655)에 문의해 주세요.");
    case Failure::Other:
        break;
    }
    return {};
}

QString shortText(Failure failure)
{
    switch (failure) {
    case Failure::CannotConnect: return QStringLiteral("서버에 연결할 수 없음");
    case Failure::ConnectionLost: return QStringLiteral("서버와의 연결 끊김");
    case Failure::TimedOut: return QStringLiteral("서버 응답 시간 초과");
    case Failure::AccessDenied: return QStringLiteral("서버가 접속 거부");
    case Failure::TlsRefused: return QStringLiteral("암호화 연결 실패");
    case Failure::DiskFull: return QStringLiteral("서버 저장 공간 부족");
    case Failure::Other: break;
    }
    return {};
}

QString forUser(const DbError &error)
{
    const QString text = advice(error.failure());
    if (text.isEmpty())
        return error.message();
    return text + QStringLiteral("\n\n자세한 내용: ") + error.message();
}

} // namespace FailureMessages

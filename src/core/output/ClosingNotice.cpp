/*
 * Holds the notice text, built once and returned by reference.
 */
#include "ClosingNotice.h"

const QString &closingNotice()
{
    static const QString n = QStringLiteral("E-Mail 주문 받기 원하시면 벨모라에 문의하여 주십시오.(02-338-6655)");
    return n;
}

/*
 * Turns a one-character state code into its display label.
 */
#include "ReceiptState.h"

namespace ReceiptState {

QString label(const QString &code)
{
    static const char16_t *const labels[] = {
        u"대기", u"1차실패", u"2차실패", u"3차실패", u"성공", u"수신확인", u"수신대기", u"실패", u"실패확인",
    };
    // Only '0' to '8' pass; anything else gives empty.
    if (code.size() != 1 || code.at(0) < u'0' || code.at(0) > u'8')
        return {};
    // '6' minus '0' is index 6.
    return QString::fromUtf16(labels[code.at(0).unicode() - u'0']);
}

} // namespace ReceiptState

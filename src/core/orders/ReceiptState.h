#pragma once

#include <QString>

// The one-character order state in jufax.jend.
namespace ReceiptState {

inline constexpr char16_t Delivered = u'4';
inline constexpr char16_t AwaitingClient = u'6'; // waits to be taken in by this client

// The list's label of a state ("수신대기" for "6"); empty for an unknown code.
QString label(const QString &code);

} // namespace ReceiptState
